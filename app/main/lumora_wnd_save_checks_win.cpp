// LumoraWnd: what a save would change that the user did not touch. Before
// writing, the main window asks about a file that did not decode exactly
// and about a file whose line ends are mixed (each once per load); the save
// itself checks every line for characters the chosen character set cannot
// hold and stops before it changes the file, and then the window asks about
// those (every save). The status bar shows the first two findings and why
// the file was read in its character set.
#include "app/main/lumora_wnd.h"

#include "app/main/resource_text.h"
#include "app/main/save_check_text.h"
#include "app/res/resource_ids.h"

#include <climits>
#include <cwchar>
#include <vector>

namespace lumora {

namespace {

unsigned reason_string(zevo::CharsetReason reason) {
  switch (reason) {
    case zevo::kReasonRequested:
      return IDS_REASON_REQUESTED;
    case zevo::kReasonByteOrderMark:
      return IDS_REASON_BOM;
    case zevo::kReasonEscape:
      return IDS_REASON_ESCAPE;
    case zevo::kReasonUtf5:
      return IDS_REASON_UTF5;
    case zevo::kReasonDeclaration:
      return IDS_REASON_CODING;
    case zevo::kReasonGuess:
      return IDS_REASON_GUESS;
    case zevo::kReasonSecondOpinion:
      return IDS_REASON_UCHARDET;
    default:
      return IDS_REASON_ANSI;
  }
}

bool mixed(const zevo::LineEndCounts& c) {
  return (c.cr > 0) + (c.lf > 0) + (c.crlf > 0) >= 2;
}

// "CRLF 10, LF 2": each kind the file has, with its count.
zevo::String counts_text(const zevo::LineEndCounts& c) {
  zevo::String text;
  const struct {
    int style;
    uint32_t count;
  } kinds[] = {{2, c.crlf}, {1, c.lf}, {0, c.cr}};
  for (const auto& k : kinds) {
    if (k.count == 0) continue;
    if (text.length() > 0) text.append(L", ", 2);
    wchar_t item[32];
    std::swprintf(item, 32, L"%ls %u", line_end_name(k.style), k.count);
    text.append(item, static_cast<int>(std::wcslen(item)));
  }
  return text;
}

}  // namespace

zevo::String LumoraWnd::reason_text() const {
  if (!reason_known_) return zevo::String();
  const zevo::String format = resource_text(reason_string(read_.reason));
  // The declaration's line is shown from 1, as the status bar counts.
  return fill(format.c_str(), (*charsets_)[read_csi_].long_name, read_.reason_line + 1);
}

void LumoraWnd::show_file_findings() {
  zevo::String charset((*charsets_)[csi_].short_name);
  // The marker stays with the character set the text was read in.
  if (!read_.exact && csi_ == read_csi_) charset.append(L'!');
  const zevo::String tip = reason_text();
  stb_.set_cs(charset.c_str(), tip.c_str());
  const zevo::LineEndCounts& c = read_.line_ends;
  stb_.set_lb_text(line_end_mixture(lb_, c.cr, c.lf, c.crlf).c_str());
}

bool LumoraWnd::confirm_save() {
  // A file that did not decode exactly: once, naming what it was read as.
  if (!read_.exact && !inexact_confirmed_) {
    const zevo::String format = resource_text(IDS_INEXACT_QUESTION);
    const zevo::String question =
        fill(format.c_str(), (*charsets_)[read_csi_].long_name, read_.first_bad.line + 1);
    const zevo::String save_anyway = resource_text(IDS_SAVE_ANYWAY),
                       reopen_other = resource_text(IDS_REOPEN_OTHER);
    const wchar_t* answers[] = {save_anyway.c_str(), reopen_other.c_str()};
    switch (choose(question.c_str(), answers, 2)) {
      case 0:
        inexact_confirmed_ = true;
        break;
      case 1:
        reopen();
        return false;
      default:
        return false;
    }
  }

  // Mixed line ends: once, with how many the save changes.
  const zevo::LineEndCounts& c = read_.line_ends;
  const uint32_t changed = line_ends_changed(lb_, c.cr, c.lf, c.crlf);
  if (mixed(c) && changed > 0 && !mixture_confirmed_) {
    const zevo::String format = resource_text(IDS_MIXED_QUESTION);
    const zevo::String kinds = counts_text(c);
    std::vector<wchar_t> question(format.length() + kinds.length() + 64);
    std::swprintf(question.data(), question.size(), format.c_str(), kinds.c_str(),
                  line_end_name(lb_), changed);
    const zevo::String save_anyway = resource_text(IDS_SAVE_ANYWAY);
    const wchar_t* answers[] = {save_anyway.c_str()};
    if (choose(question.data(), answers, 1) != 0) return false;
    mixture_confirmed_ = true;
  }
  return true;
}

LumoraWnd::SaveGo LumoraWnd::confirm_loss(const zevo::UnwritableReport& lost) {
  const zevo::String head = resource_text(lost.count == 1 ? IDS_LOSS_HEAD_ONE : IDS_LOSS_HEAD),
                     item = resource_text(IDS_LOSS_ITEM), more = resource_text(IDS_LOSS_MORE);
  std::vector<LostCharacter> listed;
  for (uint32_t i = 0; i < lost.listed; ++i)
    listed.push_back({lost.first[i].line, lost.first[i].column, lost.first[i].code_point});
  const int count = lost.count > INT_MAX ? INT_MAX : static_cast<int>(lost.count);
  const zevo::String question =
      loss_question({head.c_str(), item.c_str(), more.c_str()}, (*charsets_)[csi_].long_name,
                    count, listed.data(), static_cast<int>(listed.size()));
  const zevo::String save_anyway = resource_text(IDS_SAVE_ANYWAY),
                     other = resource_text(IDS_CHOOSE_CHARSET);
  const wchar_t* answers[] = {save_anyway.c_str(), other.c_str()};
  switch (choose(question.c_str(), answers, 2)) {
    case 0:
      return SaveGo::kWrite;
    case 1:
      return SaveGo::kSaveAs;
    default:
      // The caret goes to the first one, for the user to see or change.
      edit_.view()->cursor()->move_cur(scrivel::DPos(lost.first[0].column, lost.first[0].line),
                                       false);
      return SaveGo::kStop;
  }
}

}  // namespace lumora
