/*
 * Runs a list of steps against the visible dialogs of the current thread. On each timer tick the
 * next step is offered those dialogs, and the first one it accepts gets its action. The timer
 * callback carries no context, so the driver is reached through the static active_, which allows
 * one live driver at a time. Ticks arrive only while the thread dispatches messages, as a modal
 * dialog's loop does.
 */
#include "tests/app/dialogs/dialog_driver.h"

namespace lumora_test {

namespace {

constexpr UINT kTickMs = 50;
constexpr int kMaxTicks = 200;  // 10 s

struct Search {
  int id;
  HWND found;
};

BOOL CALLBACK match_control(HWND child, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  if (GetDlgCtrlID(child) != search->id) return TRUE;
  search->found = child;
  return FALSE;
}

bool is_dialog(HWND window) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, ARRAYSIZE(name));
  // "#32770" is the system's dialog class, which message boxes share.
  return std::wstring(name) == L"#32770" && IsWindowVisible(window);
}

struct Dialogs {
  std::vector<HWND> found;
};

BOOL CALLBACK collect_dialog(HWND window, LPARAM param) {
  if (is_dialog(window)) reinterpret_cast<Dialogs*>(param)->found.push_back(window);
  return TRUE;
}

std::vector<HWND> thread_dialogs() {
  Dialogs dialogs;
  EnumThreadWindows(GetCurrentThreadId(), &collect_dialog, reinterpret_cast<LPARAM>(&dialogs));
  return dialogs.found;
}

}  // namespace

DialogDriver* DialogDriver::active_ = nullptr;

DialogDriver::DialogDriver(int ready_control, std::function<void(HWND)> act)
    : DialogDriver({{[ready_control](HWND dialog) { return find_control(dialog, ready_control); },
                     std::move(act)}}) {}

DialogDriver::DialogDriver(std::vector<Step> steps) : steps_(std::move(steps)) {
  active_ = this;
  timer_ = SetTimer(nullptr, 0, kTickMs, &on_timer);
}

DialogDriver::~DialogDriver() {
  if (timer_) KillTimer(nullptr, timer_);
  active_ = nullptr;
}

void CALLBACK DialogDriver::on_timer(HWND, UINT, UINT_PTR, DWORD) {
  // KillTimer leaves a WM_TIMER already queued, so a tick can arrive with no driver.
  if (active_) active_->tick();
}

void DialogDriver::tick() {
  // Checked before the finished test below, so a dialog left open after the last step is cancelled
  // too. The count spans all steps, not each one.
  if (++ticks_ > kMaxTicks) {
    for (HWND dialog : thread_dialogs())
      PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  if (next_ == steps_.size()) return;
  for (HWND dialog : thread_dialogs()) {
    if (!steps_[next_].ready(dialog)) continue;
    // Advance first: the action may run a nested loop that ticks again.
    const Step& step = steps_[next_++];
    step.act(dialog);
    return;
  }
}

HWND find_control(HWND window, int id) {
  Search search = {id, nullptr};
  EnumChildWindows(window, &match_control, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<std::wstring> combo_items(HWND combo) {
  std::vector<std::wstring> items;
  LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // The length excludes the terminator, which lands on the string's own.
    std::wstring text(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0), L'\0');
    SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(&text[0]));
    items.push_back(text);
  }
  return items;
}

std::wstring combo_selection(HWND combo) {
  LRESULT selected = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (selected == CB_ERR) return std::wstring();
  return combo_items(combo)[selected];
}

std::wstring window_text(HWND window) {
  std::wstring text(GetWindowTextLengthW(window), L'\0');
  GetWindowTextW(window, &text[0], static_cast<int>(text.size()) + 1);
  return text;
}

void press(HWND dialog, int button_id) {
  // Posted, not sent, so the caller returns before the dialog handles the click and perhaps opens
  // a nested loop.
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button_id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, button_id)));
}

}  // namespace lumora_test
