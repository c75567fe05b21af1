// Why a save failed, told from the system's error: each cause a user can act
// on by its own text, naming the file, the rest by the system's text and
// number, every one offering Save As; and the read-only question. The
// string table is the program's, compiled in (English here).
#include "app/main/save_error_text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

using lumora::read_only_text;
using lumora::save_error_text;
using lumora::save_failure;
using lumora::SaveFailure;
using lumora::system_error_text;

const wchar_t kName[] = L"C:\\notes\\a.txt";
const std::wstring kOffer = L"\n\nYour changes are kept. Save them under another name?";

std::wstring text_of(const zevo::String& s) {
  return std::wstring(s.c_str(), s.length());
}

TEST(SaveErrorText, EachCauseHasItsTextAndEveryOneOffersSaveAs) {
  const struct {
    DWORD error;
    SaveFailure failure;
    const wchar_t* text;
  } cases[] = {
      {ERROR_ACCESS_DENIED, SaveFailure::kAccessDenied,
       L"Could not save \"C:\\notes\\a.txt\": access is denied. You may not write this file or "
       L"its folder."},
      {ERROR_WRITE_PROTECT, SaveFailure::kAccessDenied, nullptr},
      {ERROR_DISK_FULL, SaveFailure::kDiskFull,
       L"Could not save \"C:\\notes\\a.txt\": the disk is full."},
      {ERROR_HANDLE_DISK_FULL, SaveFailure::kDiskFull, nullptr},
      {ERROR_PATH_NOT_FOUND, SaveFailure::kFolderGone,
       L"Could not save \"C:\\notes\\a.txt\": its folder no longer exists."},
      {ERROR_FILE_NOT_FOUND, SaveFailure::kFolderGone, nullptr},
      {ERROR_DIRECTORY, SaveFailure::kFolderGone, nullptr},
      {ERROR_INVALID_DRIVE, SaveFailure::kFolderGone, nullptr},
      {ERROR_SHARING_VIOLATION, SaveFailure::kLocked,
       L"Could not save \"C:\\notes\\a.txt\": the file is locked by another program."},
      {ERROR_LOCK_VIOLATION, SaveFailure::kLocked, nullptr},
      {ERROR_UNABLE_TO_REMOVE_REPLACED, SaveFailure::kLocked, nullptr},
      {ERROR_SUCCESS, SaveFailure::kUnknown, L"Could not save the file."},
  };
  std::wstring last;
  for (const auto& c : cases) {
    EXPECT_EQ(c.failure, save_failure(c.error)) << c.error;
    const std::wstring text = text_of(save_error_text(c.error, kName));
    // The others of a cause say what its first says.
    if (c.text) last = c.text + kOffer;
    EXPECT_EQ(last, text) << c.error;
  }
}

TEST(SaveErrorText, AnyOtherErrorGivesTheSystemsTextAndItsNumber) {
  // "Data error (cyclic redundancy check)": the system has a text for it.
  const std::wstring system = text_of(system_error_text(ERROR_CRC));
  ASSERT_FALSE(system.empty());
  EXPECT_NE(L'\n', system.back());
  EXPECT_EQ(SaveFailure::kOther, save_failure(ERROR_CRC));
  EXPECT_EQ(L"Could not save \"C:\\notes\\a.txt\": " + system + L" (error 23)" + kOffer,
            text_of(save_error_text(ERROR_CRC, kName)));
  // An error the system has no text for still shows its number.
  const DWORD unknown = 0x2000BEEF;
  ASSERT_TRUE(system_error_text(unknown).length() == 0);
  EXPECT_EQ(L"Could not save \"C:\\notes\\a.txt\" (error 536919791)." + kOffer,
            text_of(save_error_text(unknown, kName)));
}

TEST(SaveErrorText, TheReadOnlyQuestionNamesTheFileAndOffersSaveAs) {
  EXPECT_EQ(
      L"The file \"C:\\notes\\a.txt\" is read-only, so it cannot be saved under its name.\n\n"
      L"Save your changes under another name?",
      text_of(read_only_text(kName)));
}

}  // namespace
