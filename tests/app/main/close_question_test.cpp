// The question before unsaved work goes, naming the document, and the name
// of an untitled one (the program's string table compiled in, English).
#include "app/main/close_question.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring text_of(const zevo::String& s) {
  return std::wstring(s.c_str(), s.length());
}

TEST(CloseQuestion, NamesTheFileOrTheUntitledDocument) {
  const struct {
    const wchar_t* name;
    const wchar_t* question;
  } cases[] = {
      {L"a.txt", L"Save changes to a.txt?"},
      // A name with what a format would take for its own.
      {L"100% done %d.txt", L"Save changes to 100% done %d.txt?"},
      {nullptr, L"Save changes to Untitled?"},
      {L"", L"Save changes to Untitled?"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text_of(lumora::close_question_text(c.name)), c.question);
  }
  EXPECT_EQ(text_of(lumora::untitled_name()), L"Untitled");
}

}  // namespace
