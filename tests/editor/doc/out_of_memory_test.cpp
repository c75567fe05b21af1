// A file that does not fit in memory: the load reports failure and the
// document keeps exactly what it held, whatever the load had added when the
// memory ran out. The address space is really used up (reserved, which costs
// no memory), so every allocation of the loader meets a real failure.
#include "tests/editor/doc/doc_test_util.h"

#include "base/text/charset_id.h"
#include "base/text/text_file_r.h"
#include "tests/support/address_space_hog.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace doc_test;
using Lines = std::vector<std::wstring>;

// 48 MB of lines: about 150 MB as a document, more than twice what is left.
std::string big_text() {
  std::string text;
  const std::string line(99, 'x');
  while (text.size() < (48u << 20))
    text += line + "\n";
  return text;
}

TEST(Document, ALoadThatDoesNotFitLeavesTheDocumentAsItWas) {
  lumora_test::TempDir dir;
  ASSERT_TRUE(dir.write_file(L"big.txt", big_text()));
  const std::wstring name = dir / L"big.txt";
  // A first line of the file continues the document's line 0, and the rest
  // follows: both must be undone.
  Document kept;
  insert(kept, DPos(0, 0), L"keep\nthis");
  Document fresh;
  Recorder heard;
  kept.add_handler(&heard);
  fresh.add_handler(&heard);
  {
    lumora_test::AddressSpaceHog hog(48u << 20);
    for (Document* d : {&kept, &fresh}) {
      auto reader = std::make_unique<zevo::TextFileR>(zevo::kCsLatin1);
      ASSERT_TRUE(reader->open(name.c_str()));
      EXPECT_FALSE(d->open_file(std::move(reader)).text_in);
      EXPECT_EQ(reader, nullptr);  // taken and destroyed as after a load
    }
  }
  EXPECT_EQ(lines(kept), (Lines{L"keep", L"this"}));
  EXPECT_EQ(lines(fresh), (Lines{L""}));
  EXPECT_TRUE(heard.text.empty());  // nothing was shown to anybody

  // With the memory back, the same file loads whole.
  auto reader = std::make_unique<zevo::TextFileR>(zevo::kCsLatin1);
  ASSERT_TRUE(reader->open(name.c_str()));
  EXPECT_TRUE(fresh.open_file(std::move(reader)).text_in);
  EXPECT_EQ(fresh.line_count(), 48u * 1024 * 1024 / 100 + 2);
  EXPECT_EQ(line(fresh, 0), std::wstring(99, L'x'));
}

}  // namespace
