// What the long commands show in the status bar, in both languages: the
// progress formats and the quiet notes after a stop.
#include "app/res/resource_ids.h"
#include "tests/app/res/language_resources.h"

#include <gtest/gtest.h>

namespace lumora_test {
namespace {

TEST(LongWorkTexts, EveryTextIsWrittenInBothLanguages) {
  const TextInBothLanguages cases[] = {
      {IDS_WORK_REPLACING, L"Replacing... %d%%", L"置換しています... %d%%"},
      {IDS_WORK_SAVING, L"Saving... %d%%", L"保存しています... %d%%"},
      {IDS_WORK_SEARCHING, L"Searching... %d%%", L"検索しています... %d%%"},
      {IDS_REPLACE_STOPPED, L"Replace All stopped. Nothing was replaced.",
       L"すべて置換を中止しました。何も置換されていません。"},
      {IDS_SAVE_STOPPED, L"Save stopped. The file was not changed.",
       L"保存を中止しました。ファイルは変更されていません。"},
      {IDS_SEARCH_STOPPED, L"Search stopped.", L"検索を中止しました。"},
  };
  expect_texts(cases);
}

}  // namespace
}  // namespace lumora_test
