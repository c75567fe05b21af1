// The messages of an editing command that did not fit in memory, in both
// languages.
#include "app/res/resource_ids.h"
#include "tests/app/res/language_resources.h"

#include <gtest/gtest.h>

namespace lumora_test {
namespace {

// These messages are complete sentences without a placeholder such as %d, so the table's text is
// compared in full. Adjacent literals are joined by the compiler without anything between them, so
// a space at a break has to be inside one of the quoted pieces.
TEST(OutOfMemoryTexts, EveryMessageIsWrittenInBothLanguages) {
  const TextInBothLanguages cases[] = {
      {IDS_EDIT_NO_MEMORY,
       L"There is not enough memory for this change. The document has not been changed.",
       L"メモリが不足しているため、この変更を行えません。文書は変更されていません。"},
      {IDS_UNDO_NO_MEMORY,
       L"There is not enough memory to undo the last change. The document has not been changed; "
       L"you can undo again when more memory is free.",
       L"メモリが不足しているため、元に戻せません。文書は変更されていません。メモリに空きができてか"
       L"ら、もう一度元に戻してください。"},
      {IDS_REDO_NO_MEMORY,
       L"There is not enough memory to redo the change. The document has not been changed; you "
       L"can redo again when more memory is free.",
       L"メモリが不足しているため、やり直せません。文書は変更されていません。メモリに空きができてか"
       L"ら、もう一度やり直してください。"},
      {IDS_CLIPBOARD_NO_MEMORY,
       L"There is not enough memory to read the text on the clipboard. Nothing has been pasted.",
       L"メモリが不足しているため、クリップボードのテキストを読み込めません。何も貼り付けられてい"
       L"ません。"},
  };
  // The array overload takes the count from the array itself, so a new row needs no other change.
  // An entry missing in a language ends the loop at that row, while a wrong text is reported and
  // the rows after it are still checked.
  expect_texts(cases);
}

}  // namespace
}  // namespace lumora_test
