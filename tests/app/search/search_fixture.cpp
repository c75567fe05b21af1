/*
 * Puts a real edit control in a hidden window and works the search dialog on it by control
 * messages. The constructor makes the main window, creates the edit control as its child and hands
 * the manager the recorder in place of message boxes. A case then runs in a fixed order: text,
 * selection, recorder cleared, button pressed, and last the selection and recorded messages
 * compared. The button's message is sent, not posted, so its handler has returned before the
 * checks run.
 */
#include "tests/app/search/search_fixture.h"

#include "app/res/resource_ids.h"
#include "editor/doc/commands.h"
#include "editor/doc/document.h"
#include "editor/view/cursor.h"
#include "tests/support/window_steps.h"

namespace search_test {

namespace {

constexpr wchar_t kMainClass[] = L"Lumora Search Test";

}  // namespace

MainWindow::MainWindow() {
  // The class is registered once per process, at the first fixture: registering the same name
  // again fails, and later fixtures would then get no window.
  static const bool registered = [] {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kMainClass;
    return RegisterClassExW(&wc) != 0;
  }();
  if (registered)
    set_handle(CreateWindowExW(0, kMainClass, L"main", WS_OVERLAPPEDWINDOW, 20, 20, 500, 400,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
}

MainWindow::~MainWindow() {
  if (hwnd()) DestroyWindow(hwnd());
}

SearchFixture::SearchFixture() : manager_(main_, edit_) {
  EXPECT_NE(main_.hwnd(), nullptr);
  EXPECT_TRUE(edit_.create(L"", main_.hwnd(), 0, 0, 400, 300, nullptr));
  manager_.set_messages(&recorder_);
}

SearchFixture::~SearchFixture() {
  // recorder_ is declared after manager_ and so destroyed before it; without this the manager
  // would outlive the recorder it points to.
  manager_.set_messages(nullptr);
}

void SearchFixture::set_text(const std::wstring& text) {
  doc().clear_all();
  if (!text.empty()) {
    doc().execute(
        scrivel::doc::Insert(DPos(0, 0), text.c_str(), static_cast<uint32_t>(text.size())));
    // A fresh chain: the test's own edits are the only undo steps.
    doc().impl().chain().clear();
  }
  set_selection(DPos(0, 0), DPos(0, 0));
}

std::wstring SearchFixture::text() {
  std::wstring all;
  for (uint32_t i = 0; i < doc().line_count(); ++i) {
    // The break goes before each line but the first, so a last empty line still shows: "a\n" is
    // two lines and comes back as "a\n".
    if (i > 0) all += L'\n';
    all.append(doc().line_text(i), doc().line_length(i));
  }
  return all;
}

void SearchFixture::set_selection(const DPos& anchor, const DPos& caret) {
  // The first move drops the old selection, the second extends from there, so the caret may also
  // lie before the anchor.
  edit_.view()->cursor()->move_cur(anchor, false);
  edit_.view()->cursor()->move_cur(caret, true);
}

DPos SearchFixture::caret() {
  return edit_.view()->cursor()->cur();
}

DPos SearchFixture::anchor() {
  return edit_.view()->cursor()->sel();
}

void SearchFixture::press(UINT button, const std::wstring& find, int mode,
                          const std::wstring& replace) {
  if (!dialog()) manager_.open_dialog();
  ASSERT_NE(dialog(), nullptr);
  SetDlgItemTextW(dialog(), IDC_FIND_TEXT, find.c_str());
  SetDlgItemTextW(dialog(), IDC_REPLACE_TEXT, replace.c_str());
  CheckDlgButton(dialog(), IDC_REGEXP, (mode & kRegexp) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog(), IDC_IGNORE_CASE, (mode & kIgnoreCase) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog(), IDC_WHOLE_WORD, (mode & kWholeWord) ? BST_CHECKED : BST_UNCHECKED);
  // Each mode box is set either way, so nothing carries over from an earlier press.
  // IDC_IN_SELECTION is left as the dialog or the test set it.
  CheckDlgButton(dialog(), IDC_WRAP_AROUND, (mode & kWrap) ? BST_CHECKED : BST_UNCHECKED);
  SendMessageW(dialog(), WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog(), static_cast<int>(button))));
}

void SearchFixture::run_find_case(const FindCase& c) {
  set_text(c.text);
  set_selection(c.anchor, c.caret);
  recorder_.messages.clear();
  press(c.button, c.find, c.mode);
  if (c.found) {
    EXPECT_TRUE(recorder_.messages.empty());
    EXPECT_EQ(anchor(), c.begin);
    EXPECT_EQ(caret(), c.end);
    return;
  }
  // An assertion that returns, since the next line reads the first message.
  ASSERT_EQ(recorder_.messages.size(), 1u);
  EXPECT_EQ(recorder_.messages[0].kind, Message::kNotFound);
  EXPECT_EQ(anchor(), c.anchor);  // unchanged
  EXPECT_EQ(caret(), c.caret);
}

}  // namespace search_test
