// How the document's load and its checked saves ended, for the caller that
// tells the user.
#pragma once

#include "base/text/text_file_r.h"

namespace scrivel {
namespace doc {

// What a load brought: whether the reader's text is in the document, and
// what the reader found beside it (exactness, the first bad sequence, the
// line ends by kind, why the character set), taken from the reader before
// the document deleted it.
struct LoadResult {
  // False when the text did not fit in memory: the document then holds what
  // it held before, and nobody was told.
  bool text_in = false;
  zevo::ReadFindings findings;
};

// How a save that refuses to lose characters ended.
enum class SaveResult {
  kSaved,       // the whole text is in the file, which is marked as saved
  kLost,        // characters would have been lost: nothing was written
  kNotCreated,  // no file could be made for the target
  kNotWritten,  // the text did not all reach the disk; the target is untouched
  kStopped,     // the writer's observer stopped it: the target is untouched
};

}  // namespace doc
}  // namespace scrivel
