/*
 * Keeps the state that decides how the open file is saved, split into target_, reading_ and
 * answers_. begin_load sets the target and clears the answers before the text is read; loaded or
 * load_failed then completes the reading. Before a save, next_question weighs the findings against
 * the answers and answer records a consent, so the two are called in turn until kNone. retarget
 * and put_back move only the target, while snapshot and restore carry the whole state. The text
 * methods read this state and change nothing.
 */
#include "app/main/file_session.h"

#include "app/main/resource_text.h"
#include "app/main/save_check_text.h"
#include "app/res/resource_ids.h"

#include <windows.h>

#include <climits>
#include <cwchar>
#include <vector>

namespace lumora {

namespace {

// A reason without a case of its own gets the ANSI text.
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
    case zevo::kReasonValidUtf8:
      return IDS_REASON_VALID_UTF8;
    case zevo::kReasonDamagedUtf8:
      return IDS_REASON_DAMAGED_UTF8;
    default:
      return IDS_REASON_ANSI;
  }
}

// Each comparison counts as 0 or 1, so CRLF 10, LF 2, CR 0 gives 2 and is mixed, while CRLF 10
// alone gives 1 and is not.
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

uint32_t changed_by(int line_end, const zevo::LineEndCounts& c) {
  return line_ends_changed(line_end, c.cr, c.lf, c.crlf);
}

}  // namespace

// index_of reads charsets_, so charsets_ has to stay declared before target_: members are
// initialised in the order of their declaration.
FileSession::FileSession(const zevo::CharSetList& charsets, const NewFileSettings& new_file)
    : charsets_(charsets),
      target_{zevo::Path(), index_of(new_file.charset), new_file.line_end, zevo::FileStamp(),
              false} {}

int FileSession::index_of(int charset) const {
  int index = charsets_.find_index(charset);
  if (index >= 0) return index;
  // A character set the list lacks (a detected code page without an entry).
  index = charsets_.find_index(static_cast<int>(GetACP()));
  if (index >= 0) return index;
  // The first entry of the list filtered for saving. If nothing passes the filter the result is 0,
  // which is a valid index only while the list has an entry.
  index = charsets_.index_of_filtered(zevo::CharSetList::kSave, 0);
  return index >= 0 ? index : 0;
}

void FileSession::begin_load(const zevo::Path& name, const Detected& detected,
                             const NewFileSettings& new_file) {
  target_.name = name;
  target_.stamp = zevo::FileStamp();
  target_.read_only = false;
  if (!detected.empty) {
    target_.charset_index = index_of(detected.charset);
    target_.line_end = detected.no_line_end ? new_file.line_end : detected.line_end;
  } else {
    target_.charset_index = index_of(new_file.charset);
    target_.line_end = new_file.line_end;
  }
  // Kept apart from the target's index, which retarget may change later: the texts about the
  // reading need the one used here. found keeps its earlier value until loaded or load_failed
  // replaces it.
  reading_.charset_index = target_.charset_index;
  reading_.empty = detected.empty;
  reading_.no_line_end = !detected.empty && detected.no_line_end;
  answers_ = Answers();
}

void FileSession::loaded(const zevo::ReadFindings& found) {
  reading_.found = found;
  // A first line longer than the detection window (16384 bytes): the file
  // keeps the style its lines have, not the new-file setting.
  if (reading_.no_line_end && zevo::has_line_ends(found.line_ends))
    target_.line_end = zevo::line_end_style(found.line_ends);
  // An empty file takes the new-file settings, not what detection chose.
  reading_.reason_known = !reading_.empty;
}

// The character set and line end that begin_load chose stay; only the tie to the file on disk is
// cut.
void FileSession::load_failed() {
  target_.name = zevo::Path();
  target_.stamp = zevo::FileStamp();
  target_.read_only = false;
  reading_.found = zevo::ReadFindings();
  reading_.reason_known = false;
}

void FileSession::restored(const zevo::Path& name, int charset, int line_end,
                           const zevo::FileStamp& stamp, const NewFileSettings& new_file) {
  target_.name = name;
  target_.charset_index = index_of(charset);
  // A line end outside 0 to 2, such as 3, gives way to the new-file one, as an unlisted character
  // set gives way in index_of.
  target_.line_end = line_end >= 0 && line_end <= 2 ? line_end : new_file.line_end;
  target_.stamp = stamp;
  reading_ = Reading();
  reading_.charset_index = target_.charset_index;
  reading_.found.read_to_end = true;
  answers_ = Answers();
}

// An inexact reading is asked about before mixed line ends. The second question depends on the
// target's present line end, so a retarget between two calls can change the result.
FileSession::Question FileSession::next_question() const {
  const zevo::ReadFindings& found = reading_.found;
  if (!found.exact && !answers_.inexact) return Question::kInexact;
  if (mixed(found.line_ends) && changed_by(target_.line_end, found.line_ends) > 0 &&
      !answers_.mixture) {
    return Question::kMixedEnds;
  }
  return Question::kNone;
}

FileSession::Answer FileSession::answer(Question q, int choice) {
  switch (q) {
    case Question::kInexact:
      // Only choice 0 sets the flag. Cancel or reopen leaves it clear, so the next save asks
      // again.
      if (choice == 0) {
        answers_.inexact = true;
        return Answer::kGoOn;
      }
      return choice == 1 ? Answer::kReopen : Answer::kStop;
    case Question::kMixedEnds:
      if (choice != 0) return Answer::kStop;
      answers_.mixture = true;
      return Answer::kGoOn;
    case Question::kNone:
      break;
  }
  return Answer::kGoOn;
}

FileSession::AfterLoss FileSession::after_loss(int choice) {
  switch (choice) {
    case 0:
      return AfterLoss::kWriteAnyway;
    case 1:
      return AfterLoss::kChooseCharset;
    default:
      return AfterLoss::kStop;
  }
}

// Neither the target nor the answers change here; the stamp of the file just written has to come
// through set_stamp.
void FileSession::saved() {
  reading_.found = zevo::ReadFindings();
  reading_.found.read_to_end = true;
  reading_.charset_index = target_.charset_index;
  reading_.reason_known = false;
}

FileSession::Target FileSession::retarget(const zevo::Path& name, int charset_index, int line_end) {
  // Copied before the first change, because put_back needs the name, stamp and read-only mark that
  // are overwritten below. An index or line end out of range, such as -1, keeps the present value.
  Target before = target_;
  target_.name = name;
  target_.stamp = zevo::FileStamp();
  target_.read_only = false;
  if (charset_index >= 0 && charset_index < static_cast<int>(charsets_.size()))
    target_.charset_index = charset_index;
  if (line_end >= 0 && line_end <= 2) target_.line_end = line_end;
  return before;
}

void FileSession::put_back(const Target& before) {
  target_ = before;
}

FileSession::Snapshot FileSession::snapshot() const {
  // All three parts are taken because begin_load writes to each of them; the target alone, as
  // put_back restores it, would not undo a load.
  return {target_, reading_, answers_};
}

void FileSession::restore(const Snapshot& before) {
  target_ = before.target;
  reading_ = before.reading;
  answers_ = before.answers;
}

zevo::String FileSession::question_text(Question q) const {
  const zevo::ReadFindings& found = reading_.found;
  switch (q) {
    case Question::kInexact: {
      // Named by what it was read as, and where the first bad bytes show
      // (from 1, as the status bar counts).
      const zevo::String format = resource_text(IDS_INEXACT_QUESTION);
      return fill(format.c_str(), charsets_[reading_.charset_index].long_name,
                  found.first_bad.line + 1);
    }
    case Question::kMixedEnds: {
      const zevo::String format = resource_text(IDS_MIXED_QUESTION);
      const zevo::String kinds = counts_text(found.line_ends);
      // The 64 extra characters are for the line end's name, the number (at most ten digits in 32
      // bits) and the terminator. text.size() bounds the write.
      std::vector<wchar_t> text(format.length() + kinds.length() + 64);
      std::swprintf(text.data(), text.size(), format.c_str(), kinds.c_str(),
                    line_end_name(target_.line_end), changed_by(target_.line_end, found.line_ends));
      return zevo::String(text.data());
    }
    case Question::kNone:
      break;
  }
  return zevo::String();
}

zevo::String FileSession::loss_question_text(const zevo::UnwritableReport& lost) const {
  const zevo::String head = resource_text(lost.count == 1 ? IDS_LOSS_HEAD_ONE : IDS_LOSS_HEAD),
                     item = resource_text(IDS_LOSS_ITEM), more = resource_text(IDS_LOSS_MORE);
  std::vector<LostCharacter> listed;
  for (uint32_t i = 0; i < lost.listed; ++i)
    listed.push_back({lost.first[i].line, lost.first[i].column, lost.first[i].code_point});
  // The total is unsigned and loss_question is given an int, so 3000000000 is passed as INT_MAX,
  // 2147483647. It is separate from the number of characters listed.
  const int count = lost.count > INT_MAX ? INT_MAX : static_cast<int>(lost.count);
  // Names the target's character set, the one being written, not the one the file was read in.
  // head, item and more own the texts passed as pointers and must live through the call.
  return loss_question({head.c_str(), item.c_str(), more.c_str()},
                       charsets_[target_.charset_index].long_name, count, listed.data(),
                       static_cast<int>(listed.size()));
}

// For a file read inexactly at index 3, the marker shows while the target is 3, goes when retarget
// picks 5, and comes back if put_back returns to 3.
zevo::String FileSession::charset_status() const {
  zevo::String charset(charsets_[target_.charset_index].short_name);
  // The marker stays with the character set the text was read in.
  if (!reading_.found.exact && target_.charset_index == reading_.charset_index)
    charset.append(L'!');
  return charset;
}

zevo::String FileSession::reason_text() const {
  if (!reading_.reason_known) return zevo::String();
  // The reason explains the reading, so the text below names the reading's character set even
  // after Save As has picked another.
  const zevo::String format = resource_text(reason_string(reading_.found.reason));
  // The declaration's line is shown from 1, as the status bar counts.
  return fill(format.c_str(), charsets_[reading_.charset_index].long_name,
              reading_.found.reason_line + 1);
}

zevo::String FileSession::line_end_status() const {
  const zevo::LineEndCounts& c = reading_.found.line_ends;
  return line_end_mixture(target_.line_end, c.cr, c.lf, c.crlf);
}

}  // namespace lumora
