// The dialog templates in both languages: the same dialogs with the same
// controls, each dialog's frame, controls and texts as designed, and the
// user's language choosing which template a dialog is made from.
#include "app/res/resource_ids.h"
#include "tests/app/res/dialog_template.h"
#include "tests/app/res/language_resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace lumora_test {
namespace {

DialogTemplate dialog_in(WORD language, UINT id) {
  DialogTemplate dialog;
  EXPECT_TRUE(load_dialog_in(language, id, &dialog))
      << "dialog " << id << ", language " << language;
  return dialog;
}

// The controls of a dialog as (id, class), in id order: what the code finds
// in it, whatever the order or the texts.
std::vector<std::pair<int, std::wstring>> control_kinds(const DialogTemplate& dialog) {
  std::vector<std::pair<int, std::wstring>> kinds;
  for (const DialogControl& control : dialog.controls)
    kinds.emplace_back(control.id, control.class_name);
  std::sort(kinds.begin(), kinds.end());
  return kinds;
}

// The position of the control with id (or, for -1, the label with text) in
// the template, or -1.
int find(const DialogTemplate& dialog, int id, const std::wstring& text) {
  for (size_t i = 0; i < dialog.controls.size(); ++i) {
    const DialogControl& control = dialog.controls[i];
    if (control.id == id && (id != -1 || control.text == text)) return static_cast<int>(i);
  }
  return -1;
}

TEST(Dialogs, BothLanguagesDefineTheSameDialogsWithTheSameControls) {
  std::map<WORD, std::set<UINT>> dialogs = dialogs_by_language();
  std::set<UINT> every;
  for (const auto& language : dialogs)
    every.insert(language.second.begin(), language.second.end());
  for (UINT id : {IDD_OPEN_EXTENSION, IDD_SAVE_EXTENSION, IDD_REOPEN, IDD_JUMP})
    EXPECT_EQ(every.count(id), 1u) << "dialog " << id;
  // Only the two languages, each with every dialog.
  EXPECT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[kEnglish], every);
  EXPECT_EQ(dialogs[kJapanese], every);
  for (UINT id : every) {
    SCOPED_TRACE(id);
    std::vector<std::pair<int, std::wstring>> english = control_kinds(dialog_in(kEnglish, id));
    EXPECT_FALSE(english.empty());
    EXPECT_EQ(control_kinds(dialog_in(kJapanese, id)), english);
  }
}

TEST(Dialogs, FramesAreAsDesigned) {
  struct Case {
    UINT id;
    short cx, cy;
    bool child;  // an extension of a platform dialog, or a dialog of its own
    const wchar_t* english_caption;
    const wchar_t* japanese_caption;
  } cases[] = {
      {IDD_OPEN_EXTENSION, 187, 34, true, L"", L""},
      {IDD_SAVE_EXTENSION, 187, 55, true, L"", L""},
      // Taller than the first design by the row that says why the file was
      // read as it was.
      {IDD_REOPEN, 187, 66, false, L"ReOpen File", L"開き直す"},
      // A row below the field for Go and Cancel.
      {IDD_JUMP, 151, 52, false, L"Jump To", L"指定行へジャンプ"},
  };
  for (const Case& c : cases) {
    for (WORD language : {kEnglish, kJapanese}) {
      SCOPED_TRACE(testing::Message() << "dialog " << c.id << ", language " << language);
      DialogTemplate dialog = dialog_in(language, c.id);
      EXPECT_EQ(dialog.cx, c.cx);
      EXPECT_EQ(dialog.cy, c.cy);
      DWORD child = WS_CHILD | DS_CONTROL | WS_CLIPSIBLINGS;
      EXPECT_EQ(dialog.style & child, c.child ? child : 0);
      EXPECT_EQ(dialog.style & WS_POPUP, c.child ? 0u : static_cast<DWORD>(WS_POPUP));
      EXPECT_EQ(dialog.caption, language == kEnglish ? c.english_caption : c.japanese_caption);
      EXPECT_EQ(dialog.font, language == kEnglish ? L"MS Shell Dlg" : L"MS UI Gothic");
      EXPECT_EQ(dialog.font_size, language == kEnglish ? 8 : 9);
    }
  }
}

TEST(Dialogs, ControlsAndTextsAreAsDesigned) {
  constexpr DWORD kDropDownList = CBS_DROPDOWNLIST, kComboKind = 3;
  struct Case {
    UINT dialog;
    int id;  // -1: the label with the text
    const wchar_t* class_name;
    const wchar_t* english;
    const wchar_t* japanese;
    DWORD style_mask, style;             // bits that must be as given
    short x = 0, y = 0, cx = 0, cy = 0;  // cx 0: placed freely
  } cases[] = {
      {IDD_OPEN_EXTENSION, IDC_FILE_DIALOG_CONTROLS, L"Static", L"", L"", 0, 0, 0, 0, 187, 13},
      {IDD_OPEN_EXTENSION, -1, L"Static", L"&Character Encoding:", L"文字コード(&C):", 0, 0},
      {IDD_OPEN_EXTENSION, IDC_CHARSET, L"ComboBox", L"", L"", kComboKind | CBS_SORT, kDropDownList,
       78, 16, 99, 103},
      {IDD_SAVE_EXTENSION, IDC_FILE_DIALOG_CONTROLS, L"Static", L"", L"", 0, 0, 0, 0, 187, 13},
      {IDD_SAVE_EXTENSION, -1, L"Static", L"&Character Encoding:", L"文字コード(&C):", 0, 0},
      {IDD_SAVE_EXTENSION, IDC_CHARSET, L"ComboBox", L"", L"", kComboKind | CBS_SORT,
       kDropDownList},
      {IDD_SAVE_EXTENSION, -1, L"Static", L"&Line-end:", L"改行コード(&L):", 0, 0},
      {IDD_SAVE_EXTENSION, IDC_LINE_END, L"ComboBox", L"", L"", kComboKind | CBS_SORT,
       kDropDownList},
      {IDD_REOPEN, -1, L"Static", L"&Character Encoding:", L"文字コード(&C):", 0, 0},
      {IDD_REOPEN, IDC_CHARSET, L"ComboBox", L"", L"", kComboKind | CBS_SORT, kDropDownList},
      {IDD_REOPEN, IDC_REOPEN_REASON, L"Static", L"", L"", SS_NOPREFIX | SS_ENDELLIPSIS,
       SS_NOPREFIX | SS_ENDELLIPSIS, 7, 26, 173, 8},
      {IDD_REOPEN, IDOK, L"Button", L"OK", L"OK", 0xF, BS_DEFPUSHBUTTON},
      {IDD_REOPEN, IDCANCEL, L"Button", L"Cancel", L"キャンセル", 0xF, BS_PUSHBUTTON},
      {IDD_JUMP, IDOK, L"Button", L"&Go!", L"ジャンプ(&G)", 0xF, BS_DEFPUSHBUTTON},
      {IDD_JUMP, IDCANCEL, L"Button", L"Cancel", L"キャンセル", 0xF, BS_PUSHBUTTON},
      {IDD_JUMP, IDC_JUMP_LINE, L"Edit", L"", L"", ES_NUMBER, ES_NUMBER},
  };
  for (const Case& c : cases) {
    for (WORD language : {kEnglish, kJapanese}) {
      const std::wstring text = language == kEnglish ? c.english : c.japanese;
      SCOPED_TRACE(testing::Message() << "dialog " << c.dialog << ", control " << c.id << " "
                                      << testing::PrintToString(text) << ", language " << language);
      DialogTemplate dialog = dialog_in(language, c.dialog);
      int at = find(dialog, c.id, text);
      ASSERT_GE(at, 0);
      const DialogControl& control = dialog.controls[at];
      EXPECT_EQ(control.class_name, c.class_name);
      EXPECT_EQ(control.text, text);
      EXPECT_EQ(control.style & c.style_mask, c.style);
      EXPECT_TRUE(control.style & WS_VISIBLE);
      if (c.cx == 0) continue;
      EXPECT_EQ(std::vector<short>({control.x, control.y, control.cx, control.cy}),
                std::vector<short>({c.x, c.y, c.cx, c.cy}));
    }
  }
}

// Japanese dialogs write katakana full width ("キャンセル"), as the
// platform's own do; the half-width forms (U+FF61 to U+FF9F) are a relic
// of single-byte code page 932.
TEST(Dialogs, NoJapaneseTextIsWrittenInHalfWidthKatakana) {
  std::map<WORD, std::set<UINT>> dialogs = dialogs_by_language();
  ASSERT_FALSE(dialogs[kJapanese].empty());
  auto half_width = [](const std::wstring& text) {
    for (wchar_t c : text) {
      if (c >= 0xFF61 && c <= 0xFF9F) return true;
    }
    return false;
  };
  for (UINT id : dialogs[kJapanese]) {
    DialogTemplate dialog = dialog_in(kJapanese, id);
    EXPECT_FALSE(half_width(dialog.caption)) << "dialog " << id;
    for (const DialogControl& control : dialog.controls) {
      EXPECT_FALSE(half_width(control.text)) << "dialog " << id << ", control " << control.id;
    }
  }
}

// English reads "Line <number>", and the label's mnemonic reaches the field
// after it; Japanese reads "<number> 行目へ".
TEST(Dialogs, TheJumpLabelStandsBeforeTheFieldInEnglishAndAfterItInJapanese) {
  struct Case {
    WORD language;
    const wchar_t* label;
    bool before;
  } cases[] = {{kEnglish, L"&Line", true}, {kJapanese, L"行目へ", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    DialogTemplate dialog = dialog_in(c.language, IDD_JUMP);
    int label = find(dialog, -1, c.label), field = find(dialog, IDC_JUMP_LINE, L"");
    ASSERT_GE(label, 0);
    ASSERT_GE(field, 0);
    EXPECT_EQ(label < field, c.before);
    EXPECT_EQ(dialog.controls[label].x < dialog.controls[field].x, c.before);
  }
}

INT_PTR CALLBACK plain_dialog(HWND, UINT, WPARAM, LPARAM) {
  return FALSE;
}

// The dialog the platform makes is the one of the user's language.
TEST(Dialogs, TheUsersLanguageDecidesWhichTemplateADialogIsMadeFrom) {
  HWND dialog = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_REOPEN), nullptr,
                                   &plain_dialog, 0);
  ASSERT_NE(dialog, nullptr);
  wchar_t caption[64] = {}, cancel[64] = {};
  GetWindowTextW(dialog, caption, ARRAYSIZE(caption));
  GetDlgItemTextW(dialog, IDCANCEL, cancel, ARRAYSIZE(cancel));
  DestroyWindow(dialog);
  EXPECT_STREQ(caption, japanese_locale() ? L"開き直す" : L"ReOpen File");
  EXPECT_STREQ(cancel, japanese_locale() ? L"キャンセル" : L"Cancel");
}

TEST(Dialogs, ADialogOfAnotherLanguageIsNotThere) {
  DialogTemplate dialog;
  EXPECT_FALSE(load_dialog_in(MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH), IDD_REOPEN, &dialog));
  EXPECT_FALSE(load_dialog_in(kEnglish, 999, &dialog));
}

}  // namespace
}  // namespace lumora_test
