// The templates of the settings dialog and of the new type's dialog: made in
// the user's language with the controls and texts as designed, the frames
// of both languages, and every text fitting its control.
#include "app/res/resource_ids.h"
#include "tests/app/res/dialog_template.h"
#include "tests/app/res/language_resources.h"
#include "tests/support/window_steps.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace lumora_test {
namespace {

// FALSE leaves each message to the dialog manager's own handling, so the controls stay as the
// template made them.
INT_PTR CALLBACK quiet_proc(HWND, UINT, WPARAM, LPARAM) {
  return FALSE;
}

// A dialog made hidden from a template: the one of the user's language
// (template null), or the given one.
class HiddenDialog {
 public:
  // With a template given, id goes unused. A failed creation leaves wnd_ null, which the tests
  // assert against before they touch the window.
  HiddenDialog(UINT id, const DLGTEMPLATE* t = nullptr) {
    HINSTANCE module = GetModuleHandleW(nullptr);
    // Without a template the resource loader picks the language, which is the choice the first
    // test checks.
    wnd_ = t ? CreateDialogIndirectParamW(module, t, nullptr, quiet_proc, 0)
             : CreateDialogParamW(module, MAKEINTRESOURCEW(id), nullptr, quiet_proc, 0);
  }
  // A copy would destroy the same window a second time.
  HiddenDialog(const HiddenDialog&) = delete;
  HiddenDialog& operator=(const HiddenDialog&) = delete;
  ~HiddenDialog() {
    if (wnd_) DestroyWindow(wnd_);
  }
  HWND hwnd() const { return wnd_; }

 private:
  HWND wnd_ = nullptr;
};

// A control as made: id, kind ("radio", "check", "push", "default",
// "group", or the class) and text.
struct Control {
  // -1 marks a control that code has no need to find, such as a caption or a group frame.
  int id;
  std::wstring kind;
  std::wstring english;
  std::wstring japanese;
};

// Direct children in Z order, which for a dialog just made is the order of its template. The first
// test relies on this when it pairs window i with entry i of a table.
std::vector<HWND> children(HWND dialog) {
  std::vector<HWND> found;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    found.push_back(c);
  return found;
}

std::wstring text_of(HWND wnd) {
  // Texts of more than 255 characters would be cut here; those in the tables are far shorter.
  wchar_t text[256] = {};
  GetWindowTextW(wnd, text, 256);
  return text;
}

// Entries stand in template order, since they are matched by position and not by id. Texts are
// compared exactly, with their access key marks and the blank that ends "Layout: ". A control with
// two empty texts must come up empty.
const std::vector<Control> kConfigControls = {
    {-1, L"group", L"Common", L"共通設定"},
    {-1, L"Static", L"&Undo:", L"[元に戻す]上限(&U):"},
    {IDC_UNDO_INFINITE, L"radio", L"Infinite", L"無限"},
    {IDC_UNDO_LIMITED, L"radio", L"", L""},
    {IDC_UNDO_COUNT, L"Edit", L"", L""},
    {-1, L"Static", L"times", L"回"},
    {-1, L"Static", L"&Column by:", L"横位置の表示(&L):"},
    {IDC_COUNT_LETTERS, L"radio", L"Letters", L"文字数"},
    {IDC_COUNT_POSITIONS, L"radio", L"Positions", L"表示位置"},
    {-1, L"Static", L"M&RU File Num:", L"ファイル履歴件数(&H):"},
    {IDC_MRU_NUM, L"Edit", L"", L""},
    {-1, L"Static", L"TextFile &Filter:", L"ファイル・フィルタ(&F):"},
    {IDC_TXT_FILTER, L"Edit", L"", L""},
    {-1, L"Static", L"Extrenal &Grep Program:", L"外部Grep(&G):"},
    {IDC_GREP_EXE, L"Edit", L"", L""},
    {-1, L"Static", L"&New File Mode:", L"新規ファイルのモード(&N):"},
    {IDC_NEWFILE_CHARSET, L"ComboBox", L"", L""},
    {IDC_NEWFILE_LB, L"ComboBox", L"", L""},
    {IDC_NEWFILE_DOCTYPE, L"ComboBox", L"", L""},
    {IDC_OPEN_SAME, L"check", L"Open in Same &Window", L"同じウインドウで開く(&R)"},
    {IDC_REMEMBER_SIZE, L"check", L"Remember Window &Size", L"ウインドウサイズを記憶(&S)"},
    {IDC_REMEMBER_POS, L"check", L"Remember Window &Pos", L"ウインドウ位置を記憶(&P)"},
    {IDC_USE_UCHARDET, L"check", L"&Detect with uchardet too", L"uchardetでも判定(&D)"},
    {-1, L"group", L"Document Types", L"文書タイプ別設定"},
    {IDC_DOCTYPE_LIST, L"ListBox", L"", L""},
    {IDC_DOCTYPE_ADD, L"push", L"Add", L"追加"},
    {IDC_DOCTYPE_DEL, L"push", L"Del", L"削除"},
    {-1, L"Static", L"Pattern:", L"パターン:"},
    {IDC_DOCTYPE_PATTERN, L"Edit", L"", L""},
    {-1, L"Static", L"Keyword:", L"キーワード:"},
    {IDC_DOCTYPE_KEYWORD, L"ComboBox", L"", L""},
    {IDC_EDIT_KEYWORD, L"push", L"edit", L"編集"},
    {-1, L"Static", L"Layout: ", L"レイアウト:"},
    {IDC_DOCTYPE_LAYOUT, L"ComboBox", L"", L""},
    {IDC_EDIT_LAYOUT, L"push", L"edit", L"編集"},
    {IDC_DOCTYPE_KEEP_INDENT, L"check", L"Keep &indent on Enter", L"改行時にインデントを保持(&I)"},
    {IDC_DOCTYPE_SPACES_FOR_TAB, L"check", L"Insert spaces for &Tab",
     L"タブの代わりに空白を挿入(&T)"},
    {IDOK, L"default", L"OK", L"OK"},
    {IDCANCEL, L"push", L"Cancel", L"ｷｬﾝｾﾙ"},
};

// The same rules as for kConfigControls: template order and exact texts.
const std::vector<Control> kNewTypeControls = {
    {-1, L"Static", L"&Name:", L"名前(&N)："},
    {IDC_NEW_DOCTYPE_NAME, L"Edit", L"", L""},
    {-1, L"Static", L"&Extension:", L"拡張子(&E)："},
    {IDC_NEW_DOCTYPE_EXT, L"Edit", L"", L""},
    {IDOK, L"default", L"OK", L"OK"},
    {IDCANCEL, L"push", L"Cancel", L"ｷｬﾝｾﾙ"},
};

// Ties a dialog id to its titles and its table of controls. The table is not owned: it is one of
// the constants above, which live as long as the program.
struct Design {
  UINT id;
  const wchar_t* english_title;
  const wchar_t* japanese_title;
  const std::vector<Control>* controls;
};
const Design kDesigns[] = {
    {IDD_CONFIG, L"Config", L"エディタ設定", &kConfigControls},
    {IDD_NEW_DOCTYPE, L"New DocType", L"文書タイプの追加", &kNewTypeControls},
};

// Checks one language per run, the one japanese_locale() reports; the other tests load both
// languages explicitly.
TEST(ConfigDialogTemplates, TheUsersLanguageGivesTheDesignedControlsAndTexts) {
  const bool japanese = japanese_locale();
  for (const Design& design : kDesigns) {
    SCOPED_TRACE(design.id);
    HiddenDialog dialog(design.id);
    ASSERT_NE(dialog.hwnd(), nullptr);
    EXPECT_EQ(text_of(dialog.hwnd()), japanese ? design.japanese_title : design.english_title);
    const std::vector<HWND> made = children(dialog.hwnd());
    const std::vector<Control>& controls = *design.controls;
    // Must hold before the loop, which indexes both lists with the same i.
    ASSERT_EQ(made.size(), controls.size());
    for (size_t i = 0; i < made.size(); ++i) {
      SCOPED_TRACE(testing::PrintToString(controls[i].english));
      // A dialog template can store an id in 16 bits, so -1 may come back as 65535; the cast to
      // short makes it -1 again.
      EXPECT_EQ(static_cast<short>(GetDlgCtrlID(made[i])), controls[i].id);
      EXPECT_EQ(control_kind(made[i]), controls[i].kind);
      EXPECT_EQ(text_of(made[i]), japanese ? controls[i].japanese : controls[i].english);
    }
  }
}

// Reads the template data without making a window, so both languages can be checked whatever the
// user's language is.
TEST(ConfigDialogTemplates, FramesAndStylesAreAsDesignedInBothLanguages) {
  struct Frame {
    UINT id;
    // In dialog units, as the template stores them, not in pixels.
    short cx, cy;
  } frames[] = {{IDD_CONFIG, 287, 250}, {IDD_NEW_DOCTYPE, 123, 67}};
  struct Style {
    int id;
    const wchar_t* class_name;
    // Bits in mask must equal value, and bits outside it are not looked at. ES_NUMBER |
    // ES_AUTOHSCROLL with the value ES_AUTOHSCROLL asks for a field that scrolls and also takes
    // more than digits. In the combo box rows the 3 covers the type bits, so that CBS_DROPDOWN,
    // which shares a bit with CBS_DROPDOWNLIST, does not pass.
    DWORD mask, value;
  } styles[] = {
      {IDC_UNDO_INFINITE, L"Button", WS_GROUP, WS_GROUP},
      {IDC_UNDO_LIMITED, L"Button", WS_GROUP, 0},
      {IDC_COUNT_LETTERS, L"Button", WS_GROUP, WS_GROUP},
      {IDC_COUNT_POSITIONS, L"Button", WS_GROUP, 0},
      {IDC_UNDO_COUNT, L"Edit", ES_NUMBER, ES_NUMBER},
      {IDC_MRU_NUM, L"Edit", ES_NUMBER, ES_NUMBER},
      {IDC_TXT_FILTER, L"Edit", ES_NUMBER | ES_AUTOHSCROLL, ES_AUTOHSCROLL},
      {IDC_DOCTYPE_PATTERN, L"Edit", ES_AUTOHSCROLL, ES_AUTOHSCROLL},
      {IDC_DOCTYPE_LIST, L"ListBox", LBS_NOTIFY | LBS_SORT, LBS_NOTIFY},
      {IDC_NEWFILE_CHARSET, L"ComboBox", 3 | CBS_SORT, CBS_DROPDOWNLIST},
      {IDC_NEWFILE_LB, L"ComboBox", 3 | CBS_SORT, CBS_DROPDOWNLIST},
      {IDC_NEWFILE_DOCTYPE, L"ComboBox", 3 | CBS_SORT, CBS_DROPDOWNLIST},
      {IDC_DOCTYPE_KEYWORD, L"ComboBox", 3 | CBS_SORT, CBS_DROPDOWNLIST | CBS_SORT},
      {IDC_DOCTYPE_LAYOUT, L"ComboBox", 3 | CBS_SORT, CBS_DROPDOWNLIST | CBS_SORT},
  };
  for (WORD language : {kEnglish, kJapanese}) {
    SCOPED_TRACE(language);
    for (const Frame& f : frames) {
      SCOPED_TRACE(f.id);
      DialogTemplate dialog;
      ASSERT_TRUE(load_dialog_in(language, f.id, &dialog));
      EXPECT_EQ(dialog.cx, f.cx);
      EXPECT_EQ(dialog.cy, f.cy);
      // Masked, so further style bits of the template do not matter here.
      EXPECT_EQ(dialog.style & (WS_POPUP | WS_CAPTION | WS_SYSMENU),
                static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU));
      EXPECT_EQ(dialog.font, language == kEnglish ? L"MS Shell Dlg" : L"MS UI Gothic");
    }
    DialogTemplate config;
    ASSERT_TRUE(load_dialog_in(language, IDD_CONFIG, &config));
    for (const Style& s : styles) {
      SCOPED_TRACE(s.id);
      // Stays null when the template has no control of that id, which the assertion below reports.
      // It points into config.controls and so is good while config lives.
      const DialogControl* found = nullptr;
      for (const DialogControl& c : config.controls) {
        if (c.id == s.id) found = &c;
      }
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->class_name, s.class_name);
      EXPECT_EQ(found->style & s.mask, s.value);
    }
  }
}

// Every control lies inside its dialog, and every text fits its control in
// the dialog's own font (a radio button's or check box's text beside its
// box, a group's title inside its frame).
TEST(ConfigDialogTemplates, TextsFitTheirControlsInBothLanguages) {
  // The width taken by the box of a radio button or check box, with 6 pixels added for the gap to
  // its text.
  const int box_room = GetSystemMetrics(SM_CXMENUCHECK) + 6;
  for (WORD language : {kEnglish, kJapanese}) {
    for (const Design& design : kDesigns) {
      SCOPED_TRACE(testing::Message() << "dialog " << design.id << ", language " << language);
      // The given template decides the language here, so both are measured on any system.
      HiddenDialog dialog(design.id, dialog_template_in(language, design.id));
      ASSERT_NE(dialog.hwnd(), nullptr);
      RECT client;
      GetClientRect(dialog.hwnd(), &client);
      HDC dc = GetDC(dialog.hwnd());
      // A window's device context starts with the system font. Without the dialog's own font
      // selected, the widths measured below would belong to another font.
      HGDIOBJ old =
          SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(dialog.hwnd(), WM_GETFONT, 0, 0)));
      for (HWND c : children(dialog.hwnd())) {
        const std::wstring text = text_of(c), kind = control_kind(c);
        SCOPED_TRACE(testing::PrintToString(text));
        RECT r;
        GetWindowRect(c, &r);
        // GetWindowRect answers in screen coordinates; the two corners are mapped as two points
        // into the dialog's client area, where they can be compared with client.
        MapWindowPoints(nullptr, dialog.hwnd(), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_GE(r.left, client.left);
        EXPECT_GE(r.top, client.top);
        EXPECT_LE(r.right, client.right);
        EXPECT_LE(r.bottom, client.bottom);
        // Fields and lists without a text have been checked for their place by now and have
        // nothing to measure.
        if (text.empty()) continue;
        std::wstring shown;
        // An & marks the access key and is not drawn, but GetTextExtentPoint32W would count its
        // width: "&Undo:" is measured as "Undo:".
        for (wchar_t u : text)
          if (u != L'&') shown += u;
        SIZE size = {};
        GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
        // In pixels, like size.cx. Where SM_CXMENUCHECK is 15, a radio button 100 pixels wide
        // leaves 100 - 21 = 79 for its text.
        int room = r.right - r.left;
        if (kind == L"radio" || kind == L"check") room -= box_room;
        if (kind == L"push" || kind == L"default") room -= 4;  // the button's edges
        if (kind == L"group") room -= 16;                      // the frame on both sides
        EXPECT_LE(size.cx, room);
      }
      // The dialog's font goes out of the context before the context is released. The loop above
      // holds no fatal assertion, so this point is reached.
      SelectObject(dc, old);
      ReleaseDC(dialog.hwnd(), dc);
    }
  }
}

}  // namespace
}  // namespace lumora_test
