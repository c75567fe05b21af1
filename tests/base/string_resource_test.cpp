// String-table entries read through the kernel alone give what LoadStringW
// gives, for every id of the test program's table (entries of 1 to 1000
// units at 101 to 1100, the empty ones between them, blocks that do not
// exist) and for ids whose high bits LoadStringW ignores.
#include "base/string_resource.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

std::wstring through_user32(unsigned id) {
  // LoadStringW with a zero size hands out a pointer to the entry in place.
  const wchar_t* text = nullptr;
  const int n = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&text), 0);
  return n > 0 && text ? std::wstring(text, static_cast<size_t>(n)) : std::wstring();
}

std::wstring through_kernel(unsigned id) {
  const zevo::StringResource entry = zevo::find_string_resource(GetModuleHandleW(nullptr), id);
  return entry.text ? std::wstring(entry.text, static_cast<size_t>(entry.length)) : std::wstring();
}

TEST(StringResource, EveryEntryAsLoadStringWGivesIt) {
  int found = 0;
  for (unsigned id = 0; id < 1300; ++id) {
    const std::wstring expected = through_user32(id);
    ASSERT_EQ(through_kernel(id), expected) << "id " << id;
    if (!expected.empty()) ++found;
  }
  EXPECT_EQ(found, 11) << "the entries of test_strings.rc";
  for (unsigned id : {0x10000u + 101, 0xFFFF0000u + 300, 0xFFFFu})
    EXPECT_EQ(through_kernel(id), through_user32(id)) << "id " << id;
  EXPECT_EQ(through_kernel(0x10000u + 101).size(), 1u);  // the low 16 bits: entry 101
}

}  // namespace
