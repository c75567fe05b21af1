// Helpers of the layout tests: layouts compared field by field, and layout
// file bytes from text.
#pragma once

#include "app/config/layout_file.h"

#include <gtest/gtest.h>

#include <string>

namespace lumora_test {

// Equal in every field; the message names the first that differs.
testing::AssertionResult same_layout(const lumora::Layout& a, const lumora::Layout& b);

// The bytes of a UTF-16 LE file holding the units, with the byte-order mark
// first when bom is true.
std::string utf16le(const std::wstring& units, bool bom = true);

}  // namespace lumora_test
