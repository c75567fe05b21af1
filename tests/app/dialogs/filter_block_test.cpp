// The filter block of the file dialogs, and the bounded copy of their initial
// file name.
#include "app/dialogs/file_dialog_run.h"
#include "app/dialogs/filter_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

TEST(FilterBlock, EachTextEndsWithItsZeroAndTheBlockWithOneMore) {
  struct Case {
    std::vector<const wchar_t*> texts;
    std::wstring block;  // with every zero unit, the last one included
  } cases[] = {
      {{}, L"\0"s},
      {{L"All Files(*.*)", L"*.*"}, L"All Files(*.*)\0*.*\0\0"s},
      {{L"Text Files", L"*.txt;*.md", L"All Files(*.*)", L"*.*"},
       L"Text Files\0*.txt;*.md\0All Files(*.*)\0*.*\0\0"s},
      {{L"テキスト形式のファイル", L"*.txt"}, L"テキスト形式のファイル\0*.txt\0\0"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texts.size());
    zevo::String block =
        lumora::make_filter_block(c.texts.data(), static_cast<int>(c.texts.size()));
    EXPECT_EQ(std::wstring(block.c_str(), block.length() + 1), c.block);
  }
}

TEST(InitialName, IsCopiedWhenItFitsTheBufferAndOtherwiseLeavesItEmpty) {
  constexpr int kCanary = 8;  // units past the buffer that must stay as they are
  struct Case {
    const wchar_t* name;
    int length;  // of a generated name when name is null and length > 0
    bool copied;
  } cases[] = {
      {nullptr, 0, false},
      {L"", 0, true},
      {L"C:\\notes\\a.txt", 0, true},
      {nullptr, lumora::kFileNameUnits - 1, true},  // the zero unit still fits
      {nullptr, lumora::kFileNameUnits, false},
      {nullptr, 300, false},
  };
  for (const Case& c : cases) {
    std::wstring generated(c.length, L'n');
    const wchar_t* name = c.name ? c.name : (c.length > 0 ? generated.c_str() : nullptr);
    SCOPED_TRACE(name ? std::wstring(name).size() : -1);
    std::wstring buffer(lumora::kFileNameUnits + kCanary, L'X');
    EXPECT_EQ(lumora::set_initial_name(&buffer[0], name), c.copied);
    EXPECT_EQ(std::wstring(buffer.c_str()), c.copied ? std::wstring(name) : std::wstring());
    EXPECT_EQ(buffer.substr(lumora::kFileNameUnits), std::wstring(kCanary, L'X'));
  }
}

}  // namespace
