// The find/replace dialog in both languages: the same controls with the same
// ids, kinds and access keys, the English texts as written, and every text
// fitting its control inside the dialog.
#include "app/res/resource_ids.h"
#include "tests/app/res/language_resources.h"
#include "tests/support/window_steps.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <set>
#include <string>
#include <vector>

namespace lumora_test {
namespace {

INT_PTR CALLBACK quiet_proc(HWND, UINT, WPARAM, LPARAM) {
  return FALSE;
}

// One child window of a dialog as created from its template.
struct Control {
  HWND wnd;
  int id;
  std::wstring kind;  // "Edit", "Static", or the button style: "push", "default", "check", "group"
  std::wstring text;
};

std::vector<Control> controls_of(HWND dialog) {
  std::vector<Control> controls;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    wchar_t text[256] = {};
    GetWindowTextW(c, text, 256);
    controls.push_back({c, GetDlgCtrlID(c), control_kind(c), text});
  }
  return controls;
}

// The access key of a text ("&F" gives F), 0 when it has none.
wchar_t access_key(const std::wstring& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != L'&') continue;
    if (text[i + 1] != L'&') return static_cast<wchar_t>(std::towupper(text[i + 1]));
    ++i;
  }
  return 0;
}

// The dialog of one language, created hidden from its own template.
class LanguageDialog {
 public:
  explicit LanguageDialog(WORD language) {
    const DLGTEMPLATE* t = dialog_template_in(language, IDD_FIND);
    if (t) wnd_ = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), t, nullptr, quiet_proc, 0);
  }
  LanguageDialog(const LanguageDialog&) = delete;
  LanguageDialog& operator=(const LanguageDialog&) = delete;
  ~LanguageDialog() {
    if (wnd_) DestroyWindow(wnd_);
  }
  HWND hwnd() const { return wnd_; }

 private:
  HWND wnd_ = nullptr;
};

TEST(FindDialog, EnglishControlsAreAsWritten) {
  LanguageDialog dialog(kEnglish);
  ASSERT_NE(dialog.hwnd(), nullptr);
  wchar_t title[64] = {};
  GetWindowTextW(dialog.hwnd(), title, 64);
  EXPECT_STREQ(title, L"Find & Replace");
  const std::vector<Control> expected = {
      {nullptr, -1, L"Static", L"&Text to Find:"},
      {nullptr, IDC_FIND_TEXT, L"Edit", L""},
      {nullptr, -1, L"Static", L"Replace &with:"},
      {nullptr, IDC_REPLACE_TEXT, L"Edit", L""},
      {nullptr, -1, L"group", L"&Options"},
      {nullptr, IDC_IGNORE_CASE, L"check", L"&Ignore Case"},
      {nullptr, IDC_REGEXP, L"check", L"Regular E&xpression"},
      {nullptr, IDC_WHOLE_WORD, L"check", L"Match Whole Wor&d"},
      {nullptr, IDC_WRAP_AROUND, L"check", L"Wrap Aro&und"},
      {nullptr, IDC_IN_SELECTION, L"check", L"In &Selection"},
      {nullptr, IDC_FIND_NEXT, L"default", L"&Find"},
      {nullptr, IDC_FIND_PREV, L"push", L"Find&Prev"},
      {nullptr, IDC_REPLACE, L"push", L"&Replace"},
      {nullptr, IDC_REPLACE_ALL, L"push", L"Replace&All"},
      {nullptr, IDCANCEL, L"push", L"Close"},
  };
  const std::vector<Control> got = controls_of(dialog.hwnd());
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(static_cast<short>(got[i].id), expected[i].id);  // -1 reads back as 0xFFFF
    EXPECT_EQ(got[i].kind, expected[i].kind);
    EXPECT_EQ(got[i].text, expected[i].text);
  }
}

// The Japanese dialog has the English one's controls in the same order, with
// the same access keys (the two keyboards' shortcuts agree), and no access
// key twice in either.
TEST(FindDialog, JapaneseHasTheSameControlsAndAccessKeys) {
  LanguageDialog english(kEnglish), japanese(kJapanese);
  ASSERT_NE(japanese.hwnd(), nullptr);
  wchar_t title[64] = {};
  GetWindowTextW(japanese.hwnd(), title, 64);
  EXPECT_STREQ(title, L"検索と置換");
  const std::vector<Control> en = controls_of(english.hwnd()), ja = controls_of(japanese.hwnd());
  ASSERT_EQ(ja.size(), en.size());
  std::set<wchar_t> keys;
  for (size_t i = 0; i < ja.size(); ++i) {
    SCOPED_TRACE(testing::PrintToString(en[i].text));
    EXPECT_EQ(ja[i].id, en[i].id);
    EXPECT_EQ(ja[i].kind, en[i].kind);
    EXPECT_EQ(access_key(ja[i].text), access_key(en[i].text));
    if (ja[i].kind != L"Edit") {
      EXPECT_NE(ja[i].text, en[i].text);  // translated
    }
    if (const wchar_t key = access_key(ja[i].text)) {
      EXPECT_TRUE(keys.insert(key).second);
    }
  }
}

// Every control lies inside the dialog, and every text fits its control in
// the dialog's own font (a check box's text beside its box).
TEST(FindDialog, TextsFitTheirControlsInBothLanguages) {
  for (WORD language : {kEnglish, kJapanese}) {
    SCOPED_TRACE(language);
    LanguageDialog dialog(language);
    ASSERT_NE(dialog.hwnd(), nullptr);
    RECT client;
    GetClientRect(dialog.hwnd(), &client);
    HDC dc = GetDC(dialog.hwnd());
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(dialog.hwnd(), WM_GETFONT, 0, 0)));
    const int check_room = GetSystemMetrics(SM_CXMENUCHECK) + 6;
    for (const Control& c : controls_of(dialog.hwnd())) {
      SCOPED_TRACE(testing::PrintToString(c.text));
      RECT r;
      GetWindowRect(c.wnd, &r);
      MapWindowPoints(nullptr, dialog.hwnd(), reinterpret_cast<POINT*>(&r), 2);
      EXPECT_GE(r.left, client.left);
      EXPECT_GE(r.top, client.top);
      EXPECT_LE(r.right, client.right);
      EXPECT_LE(r.bottom, client.bottom);
      if (c.text.empty()) continue;
      std::wstring shown;
      for (wchar_t u : c.text)
        if (u != L'&') shown += u;
      SIZE size = {};
      GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
      int room = r.right - r.left;
      if (c.kind == L"check") room -= check_room;
      if (c.kind == L"push" || c.kind == L"default") room -= 4;  // the button's edges
      EXPECT_LE(size.cx, room);
    }
    SelectObject(dc, old);
    ReleaseDC(dialog.hwnd(), dc);
  }
}

}  // namespace
}  // namespace lumora_test
