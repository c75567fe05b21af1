// Model-based test of the document: random edits, macros, undos, redos, saves
// and limit changes applied both to a Document and to a plain model (lines of
// UTF-16 text with its own history and saved-state bookkeeping); after every
// step the two must agree on the text, the undo states, the modified flag and
// the events sent.
#include "tests/editor/doc/doc_test_util.h"
#include "base/text/charset_id.h"

#include "base/text/text_file_w.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <random>
#include <sstream>

namespace {

using namespace doc_test;
using scrivel::kEndOfText;
using scrivel::doc::Command;
using scrivel::doc::Delete;
using scrivel::doc::Insert;
using scrivel::doc::MacroCommand;
using scrivel::doc::Replace;
using Text = std::vector<std::wstring>;

struct Event {
  DPos s, e, e2;
  bool operator==(const Event& o) const { return s == o.s && e == o.e && e2 == o.e2; }
};

std::string show(const DPos& p) {
  return "(" + std::to_string(p.column) + "," + std::to_string(p.line) + ")";
}
std::string show(const std::vector<Event>& events) {
  std::string out;
  for (const Event& ev : events)
    out += show(ev.s) + show(ev.e) + show(ev.e2) + " ";
  return out;
}

// The plain model: the text, and a history of whole texts for undo.
class Model {
 public:
  // Holds at least one line at all times, as clamp relies on size() - 1; insert only adds lines
  // and erase keeps the line it starts on.
  Text text{L""};

  DPos clamp(DPos p) const {
    if (p.line >= text.size()) p.line = static_cast<uint32_t>(text.size() - 1);
    if (p.column > text[p.line].size()) p.column = static_cast<uint32_t>(text[p.line].size());
    return p;
  }

  // Inserts with the editor's line-break rules; returns the end position.
  DPos insert(DPos at, const std::wstring& units) {
    at = clamp(at);
    // What follows the insertion point is set aside and put back after the last unit, so the
    // returned end lies before it: "x\ny" put at (1,0) in "ab" gives "ax" and "yb" and returns
    // (1,1).
    std::wstring tail = text[at.line].substr(at.column);
    text[at.line].erase(at.column);
    DPos end = at;
    std::wstring* current = &text[at.line];
    for (size_t i = 0; i < units.size(); ++i) {
      wchar_t c = units[i];
      if (c == L'\r' || c == L'\n') {
        // CR LF is one break, but LF CR is two: "a\r\nb\n\rc" makes the lines a, b, an empty one
        // and c.
        if (c == L'\r' && i + 1 < units.size() && units[i + 1] == L'\n') ++i;
        text.insert(text.begin() + end.line + 1, std::wstring());
        ++end.line;
        end.column = 0;
        // Taken afresh because inserting a line moves the strings, which leaves the old pointer
        // useless.
        current = &text[end.line];
      } else {
        *current += c;
        ++end.column;
      }
    }
    *current += tail;
    return end;
  }

  // The whole text with CR LF between lines, as get_text and the saved file have it.
  std::wstring joined() const {
    std::wstring all;
    for (size_t i = 0; i < text.size(); ++i)
      all += (i ? L"\r\n" : L"") + text[i];
    return all;
  }

  // Needs s and e clamped and in order. The joined line is built before any line goes: erasing
  // (1,0) to (2,2) from "abc", "de", "fgh" leaves "ah".
  void erase(DPos s, DPos e) {
    std::wstring joined = text[s.line].substr(0, s.column) + text[e.line].substr(e.column);
    text.erase(text.begin() + s.line + 1, text.begin() + e.line + 1);
    text[s.line] = joined;
  }

  // The history: states[0] is the state before the oldest kept step.
  std::vector<Text> states{Text{L""}};
  // Kept the same length as states; steps[0] is a placeholder, as no kept step leads into the
  // oldest state.
  std::vector<std::vector<Event>> steps{{}};  // the events of the step into each state
  size_t cur = 0;
  long saved = 0;  // index into states; -1 when the saved state is gone
  uint32_t limit = 0xFFFFFFFF;

  bool modified() const { return saved != static_cast<long>(cur); }

  // To be called after text has been changed, as it stores text as the new state. A step that
  // changed nothing is recorded too.
  void record(const std::vector<Event>& events) {
    states.resize(cur + 1);
    steps.resize(cur + 1);
    // The saved state was among the redo states just dropped, so no undo or redo can reach it
    // again.
    if (saved > static_cast<long>(cur)) saved = -1;
    states.push_back(text);
    steps.push_back(events);
    ++cur;
    // Can drop several steps at once after the limit was lowered. With limit 2, cur 2 and saved 0,
    // one more step drops the oldest state: cur ends at 2 again and saved becomes -1, so the text
    // counts as modified from then on.
    while (states.size() - 1 > limit) {
      states.erase(states.begin());
      steps.erase(steps.begin());
      --cur;
      if (saved >= 0) --saved;
    }
  }
};

class Runner {
 public:
  Runner(unsigned seed, const lumora_test::TempDir& dir) : rng_(seed), dir_(dir), recorder_(&doc_) {
    std::wstring kw = c_keywords();
    doc_.set_keywords(kw.data(), kw.size());
    doc_.add_handler(&recorder_);
  }

  // Does one random operation on both sides and compares them. The recorder is emptied first, so
  // that check sees the events of this step only.
  void step(int index) {
    step_ = index;
    recorder_.clear();
    unsigned what = rng_() % 100;
    if (what < 22) {
      edit_insert();
    } else if (what < 36) {
      edit_delete();
    } else if (what < 46) {
      edit_replace();
    } else if (what < 51) {
      edit_macro();
    } else if (what < 68) {
      undo();
    } else if (what < 82) {
      redo();
    } else if (what < 87) {
      save();
    } else if (what < 90) {
      change_limit();
    } else {
      // Remainders 90 to 99, which bring inserts to 32 in 100. Undo has 17 and redo 14, so the
      // history is often walked both ways.
      edit_insert();
    }
    check();
  }

  std::string where() const { return "step " + std::to_string(step_) + ": " + last_; }

 private:
  // Joins up to six pieces, which can combine across their borders: a CR piece before an LF piece
  // is one break, and two lone surrogates can become a pair.
  std::wstring random_text() {
    static const wchar_t* const pieces[] = {
        L"a",    L"b",    L"xyz",          L" ",      L"\t",     L"\r",   L"\n",
        L"\r\n", L"\n\r", L"\xD83D\xDE00", L"\xD800", L"\xDC00", L"\x7F", L"/*",
        L"*/",   L"\"",   L"int",          L"\x65E5"};
    std::wstring t;
    unsigned n = rng_() % 7;
    for (unsigned i = 0; i < n; ++i)
      t += pieces[rng_() % (sizeof(pieces) / sizeof(pieces[0]))];
    return t;
  }

  // Mostly a position inside the text, but one draw in twenty each for the end of the text, a line
  // up to three past the last, an endless column, and a column up to three past the line's end.
  // These test the document's clamping against the model's.
  DPos random_pos() {
    unsigned r = rng_() % 20;
    if (r == 0) return DPos(kEndOfText, kEndOfText);
    uint32_t line = static_cast<uint32_t>(rng_() % (model_.text.size() + (r == 1 ? 3 : 0)));
    uint32_t length =
        line < model_.text.size() ? static_cast<uint32_t>(model_.text[line].size()) : 5;
    uint32_t column =
        r == 2 ? kEndOfText : static_cast<uint32_t>(rng_() % (length + (r == 3 ? 4 : 1)));
    return DPos(column, line);
  }

  // Applies a primitive to the model as the document does; returns its event.
  Event model_insert(DPos at, const std::wstring& t) {
    DPos s = model_.clamp(at);
    DPos e2 = model_.insert(s, t);
    return {s, s, e2};
  }
  Event model_delete(DPos a, DPos b) {
    a = model_.clamp(a);
    b = model_.clamp(b);
    DPos::order(a, b);
    model_.erase(a, b);
    return {a, b, a};
  }
  Event model_replace(DPos a, DPos b, const std::wstring& t) {
    Event d = model_delete(a, b);
    DPos e2 = model_.insert(d.s, t);
    // One event for both halves: d.e is a position in the text before, e2 one in the text after.
    return {d.s, d.e, e2};
  }

  void execute(const Command& c, const std::vector<Event>& events) {
    // The callers have already changed the model's text by now, but modified() looks only at cur
    // and saved, which record moves later, so this is still the flag from before the step.
    bool was = model_.modified();
    doc_.execute(c);
    model_.record(events);
    expected_events_ = events;
    expect_dirty(was);
  }

  // Expects one notice if the flag flipped and none otherwise; call it once the model's history
  // has moved.
  void expect_dirty(bool was) {
    expected_dirty_.clear();
    if (model_.modified() != was) expected_dirty_.push_back(model_.modified());
  }

  void edit_insert() {
    DPos at = random_pos();
    std::wstring t = random_text();
    last_ = "insert at " + show(at);
    texts_.push_back(t);
    execute(Insert(at, texts_.back().data(), static_cast<uint32_t>(t.size())),
            {model_insert(at, t)});
  }

  void edit_delete() {
    DPos a = random_pos(), b = random_pos();
    last_ = "delete " + show(a) + show(b);
    execute(Delete(a, b), {model_delete(a, b)});
  }

  void edit_replace() {
    DPos a = random_pos(), b = random_pos();
    std::wstring t = random_text();
    last_ = "replace " + show(a) + show(b);
    texts_.push_back(t);
    execute(Replace(a, b, texts_.back().data(), static_cast<uint32_t>(t.size())),
            {model_replace(a, b, t)});
  }

  void edit_macro() {
    MacroCommand macro;
    std::vector<Event> events;
    unsigned n = rng_() % 4;
    last_ = "macro of " + std::to_string(n);
    for (unsigned i = 0; i < n; ++i) {
      // Drawn from the model after the macro's earlier parts were applied to it, so the positions
      // suit the text each part will meet when the document runs the macro. Separate declarators
      // also fix the order of the draws, which function arguments would not.
      DPos a = random_pos(), b = random_pos();
      std::wstring t = random_text();
      texts_.push_back(t);
      const wchar_t* units = texts_.back().data();
      uint32_t length = static_cast<uint32_t>(t.size());
      switch (rng_() % 3) {
        case 0:
          macro.add(std::make_unique<Insert>(a, units, length));
          events.push_back(model_insert(a, t));
          break;
        case 1:
          macro.add(std::make_unique<Delete>(a, b));
          events.push_back(model_delete(a, b));
          break;
        default:
          macro.add(std::make_unique<Replace>(a, b, units, length));
          events.push_back(model_replace(a, b, t));
          break;
      }
    }
    // With n at 0 the macro is empty and still has to count as a step to undo, with no events.
    execute(macro, events);
  }

  void undo() {
    last_ = "undo";
    bool was = model_.modified();
    bool could = model_.cur > 0;
    // Called even when there is nothing to undo; the document must then send no event.
    doc_.undo();
    expected_events_.clear();
    if (could) {
      // The inverses in reverse order, each reporting old and new end swapped.
      const std::vector<Event>& forward = model_.steps[model_.cur];
      // An insert reported as (1,0)(1,0)(3,0) is expected back as (1,0)(3,0)(1,0). The events are
      // read before cur moves, as steps[cur] is the step being undone.
      for (size_t i = forward.size(); i-- > 0;)
        expected_events_.push_back({forward[i].s, forward[i].e2, forward[i].e});
      --model_.cur;
      model_.text = model_.states[model_.cur];
    }
    expect_dirty(was);
  }

  void redo() {
    last_ = "redo";
    bool was = model_.modified();
    expected_events_.clear();
    if (model_.cur + 1 < model_.states.size()) {
      ++model_.cur;
      model_.text = model_.states[model_.cur];
      // A redo reports the same events, in the same order, as the first execution.
      expected_events_ = model_.steps[model_.cur];
    }
    doc_.redo();
    expect_dirty(was);
  }

  void save() {
    last_ = "save";
    // UTF-16LE lets the file be compared byte for byte with the model's units, lone surrogates
    // included.
    zevo::TextFileW writer(zevo::kCsUtf16Le, zevo::kLineEndCrLf);
    ASSERT_TRUE(writer.open((dir_ / L"model.txt").c_str()));
    ASSERT_TRUE(doc_.save_file(writer));
    model_.saved = static_cast<long>(model_.cur);
    expected_events_.clear();
    // Saving can clear the modified flag, yet no notice to the handlers is expected for it.
    expected_dirty_.clear();
    std::wstring joined = model_.joined();
    std::string bytes = dir_.read_file(L"model.txt");
    ASSERT_EQ(bytes, std::string(reinterpret_cast<const char*>(joined.data()), joined.size() * 2));
  }

  void change_limit() {
    static const uint32_t limits[] = {0, 1, 2, 3, 5, 10, 0xFFFFFFFF};
    uint32_t n = limits[rng_() % 7];
    last_ = "limit " + std::to_string(n);
    doc_.set_undo_limit(n);
    // A limit of 0 is treated as 1. Nothing is trimmed here: the model drops surplus steps at the
    // next recorded edit, and check holds the document to the same.
    model_.limit = n == 0 ? 1 : n;
    expected_events_.clear();
    expected_dirty_.clear();
  }

  void check() {
    ASSERT_EQ(lines(doc_), model_.text);
    ASSERT_EQ(all_text(doc_), model_.joined());
    ASSERT_EQ(doc_.can_undo(), model_.cur > 0);
    ASSERT_EQ(doc_.can_redo(), model_.cur + 1 < model_.states.size());
    ASSERT_EQ(doc_.is_modified(), model_.modified());
    std::vector<Event> got;
    for (const TextEvent& ev : recorder_.text)
      got.push_back({ev.s, ev.e, ev.e2});
    ASSERT_EQ(got, expected_events_) << "got " << show(got) << " want " << show(expected_events_);
    ASSERT_EQ(recorder_.dirty, expected_dirty_);
    // Keep the document small enough that every step can be compared whole.
    if (model_.text.size() > 60) edit_shrink();
  }

  void edit_shrink() {
    recorder_.clear();
    last_ = "shrink";
    execute(Delete(DPos(0, 10), DPos(0, 50)), {model_delete(DPos(0, 10), DPos(0, 50))});
    check();
  }

  std::mt19937 rng_;
  const lumora_test::TempDir& dir_;
  // Must stay declared before recorder_, whose initialiser takes its address.
  Document doc_;
  Recorder recorder_;
  Model model_;
  // The commands point into these: a deque, whose push_back moves no string
  // (a vector's would move the short ones' text out from under a macro).
  std::deque<std::wstring> texts_;
  std::vector<Event> expected_events_;
  std::vector<bool> expected_dirty_;
  std::string last_;
  int step_ = 0;
};

TEST(DocumentModel, RandomEditsUndoRedoSavesAndLimitsAgreeWithAPlainModel) {
  lumora_test::TempDir dir;
  // A seed gives the same steps with any standard library, since mt19937's output is fixed by the
  // standard and the code takes remainders instead of using a distribution.
  std::vector<unsigned> seeds = {20261222u, 1u, 77u, 4242u};
  if (const char* env = std::getenv("LUMORA_MODEL_SEED"))
    seeds = {static_cast<unsigned>(std::atoi(env))};
  for (unsigned seed : seeds) {
    Runner runner(seed, dir);
    for (int i = 0; i < 3000; ++i) {
      runner.step(i);
      // A failed ASSERT leaves only the helper it stands in, so the loop has to look for it here;
      // going on would compare two sides that have already parted.
      if (HasFatalFailure()) {
        ADD_FAILURE() << "seed " << seed << " (LUMORA_MODEL_SEED=" << seed << "), "
                      << runner.where();
        return;
      }
    }
  }
}

}  // namespace
