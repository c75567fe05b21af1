// LumoraWnd: what a save would change that the user did not touch, shown.
// The session decides (file_session.h): before writing, a file that did not
// decode exactly and a file whose line ends are mixed (each once per load);
// the save itself checks every line for characters the chosen character set
// cannot hold and stops before it changes the file, and then the window asks
// about those (every save). The status bar shows the first two findings and
// why the file was read in its character set.
#include "app/main/lumora_wnd.h"

#include "app/main/resource_text.h"
#include "app/res/resource_ids.h"

namespace lumora {

void LumoraWnd::show_file_findings() {
  const zevo::String charset = session_.charset_status();
  const zevo::String tip = session_.reason_text();
  stb_.set_cs(charset.c_str(), tip.c_str());
  stb_.set_lb_text(session_.line_end_status().c_str());
}

bool LumoraWnd::confirm_save() {
  // Each answer that goes on is recorded, so the questions run out.
  for (;;) {
    const FileSession::Question question = session_.next_question();
    if (question == FileSession::Question::kNone) return true;
    const zevo::String text = session_.question_text(question);
    const zevo::String save_anyway = resource_text(IDS_SAVE_ANYWAY),
                       reopen_other = resource_text(IDS_REOPEN_OTHER);
    // The inexact file may also be reopened in another character set.
    const wchar_t* answers[] = {save_anyway.c_str(), reopen_other.c_str()};
    const int count = question == FileSession::Question::kInexact ? 2 : 1;
    switch (session_.answer(question, choose(text.c_str(), answers, count))) {
      case FileSession::Answer::kGoOn:
        break;
      case FileSession::Answer::kReopen:
        reopen();
        return false;
      case FileSession::Answer::kStop:
        return false;
    }
  }
}

FileSession::AfterLoss LumoraWnd::confirm_loss(const zevo::UnwritableReport& lost) {
  const zevo::String question = session_.loss_question_text(lost);
  const zevo::String save_anyway = resource_text(IDS_SAVE_ANYWAY),
                     other = resource_text(IDS_CHOOSE_CHARSET);
  const wchar_t* answers[] = {save_anyway.c_str(), other.c_str()};
  const FileSession::AfterLoss after =
      FileSession::after_loss(choose(question.c_str(), answers, 2));
  if (after == FileSession::AfterLoss::kStop) {
    // The caret goes to the first one, for the user to see or change.
    edit_.view()->cursor()->move_cur(scrivel::DPos(lost.first[0].column, lost.first[0].line),
                                     false);
  }
  return after;
}

}  // namespace lumora
