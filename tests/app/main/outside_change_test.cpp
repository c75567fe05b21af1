// The decision about a file changed on disk outside the program, without a
// window: sequences of stamps taken at each check, each with the step it
// must give, and the check before a save.
#include "app/main/outside_change.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using lumora::OutsideChange;
using lumora::OutsideStep;
using zevo::FileStamp;

// The file as loaded: 5 bytes, written at time 100, file 7 on volume 1.
const FileStamp kLoaded = {true, false, 5, 100, 1, 7};
const FileStamp kGrown = {true, false, 6, 100, 1, 7};        // a byte appended
// Size and file number match kLoaded, so only the write time (200 against 100) can show this
// change.
const FileStamp kNewer = {true, false, 5, 200, 1, 7};        // rewritten, same size
// Size and time both match kLoaded; a comparison that left out the file number, 8 against 7, would
// miss it.
const FileStamp kReplaced = {true, false, 5, 100, 1, 8};     // another file put in its place
const FileStamp kMadeReadOnly = {true, true, 5, 100, 1, 7};  // only the flag changed
// Equal in value to kUntitled. The position gives the meaning: as now it is a missing file, as
// loaded it is a document with no stamp to compare against.
const FileStamp kGone = {};                                  // deleted or renamed
const FileStamp kUntitled = {};

// One check. The steps of a scenario share one OutsideChange, so each expectation depends on the
// steps before it.
struct Step {
  // Within a scenario this changes only together with forget_before, as a real load or save would
  // take a new stamp.
  FileStamp loaded;  // the session's stamp at this check
  FileStamp now;
  bool modified;
  bool silent;         // the ReloadSilently setting
  bool forget_before;  // a load or a save just before this check
  OutsideStep expected;
  // Stays true when the file comes back, until forget. In the deleted scenario the third step
  // finds the loaded stamp on disk again, yet expects Keep although modified is false and silent
  // is true, because a gone document counts as not saved.
  bool gone_after;
};

constexpr OutsideStep N = OutsideStep::kNothing, Ask = OutsideStep::kAskReload,
                      Silent = OutsideStep::kReloadSilently, Keep = OutsideStep::kAskReloadOrKeep,
                      Gone = OutsideStep::kTellGone;

struct Scenario {
  const char* name;
  std::vector<Step> steps;
};

// What was noticed is compared with the last state seen, not only with the loaded one: grown, back
// to loaded, then grown again asks at the first and third check, since the return to the loaded
// state ends the earlier answer.
TEST(OutsideChange, EachChangeIsNoticedOnceWithTheStepItsStateCallsFor) {
  const Scenario scenarios[] = {
      {"unchanged: nothing, modified or not",
       {{kLoaded, kLoaded, false, false, false, N, false},
        {kLoaded, kLoaded, true, false, false, N, false},
        {kLoaded, kMadeReadOnly, false, false, false, N, false}}},
      {"grown, unmodified: asked once, then not even when modified",
       {{kLoaded, kGrown, false, false, false, Ask, false},
        {kLoaded, kGrown, false, false, false, N, false},
        {kLoaded, kGrown, true, false, false, N, false}}},
      {"rewritten with the same size", {{kLoaded, kNewer, false, false, false, Ask, false}}},
      {"replaced by another file", {{kLoaded, kReplaced, false, false, false, Ask, false}}},
      {"modified: reload or keep; keep holds until the next change",
       {{kLoaded, kGrown, true, false, false, Keep, false},
        {kLoaded, kGrown, true, false, false, N, false},
        {kLoaded, kNewer, true, false, false, Keep, false}}},
      {"the setting reloads an unmodified document silently",
       {{kLoaded, kGrown, false, true, false, Silent, false}}},
      {"the setting never discards changes", {{kLoaded, kGrown, true, true, false, Keep, false}}},
      {"deleted: told once, the document counts as not saved; back again: a change",
       {{kLoaded, kGone, false, false, false, Gone, true},
        {kLoaded, kGone, false, false, false, N, true},
        {kLoaded, kLoaded, false, true, false, Keep, true},
        {kLoaded, kLoaded, false, false, false, N, true}}},
      {"changed, then put back as loaded: nothing more to ask",
       {{kLoaded, kGrown, true, false, false, Keep, false},
        {kLoaded, kLoaded, true, false, false, N, false},
        {kLoaded, kGrown, true, false, false, Keep, false}}},
      {"a reload or a save starts again from its own stamp",
       {{kLoaded, kGone, false, false, false, Gone, true},
        {kGrown, kGrown, false, false, true, N, false},
        {kGrown, kNewer, false, false, false, Ask, false}}},
      {"untitled, or no stamp taken: nothing is watched",
       {{kUntitled, kLoaded, false, false, false, N, false},
        {kUntitled, kGone, true, false, false, N, false}}},
  };
  for (const Scenario& scenario : scenarios) {
    // A new object for each scenario, so that a state noticed in one cannot silence a question in
    // the next.
    OutsideChange change;
    int i = 0;
    for (const Step& step : scenario.steps) {
      // Must come before notice. In the reload scenario it clears the gone state left by the first
      // step, so that the second expects nothing and gone false.
      if (step.forget_before) change.forget();
      // Called exactly once per step, because notice remembers what it is shown: a second call
      // with the same stamps would give kNothing.
      EXPECT_EQ(step.expected, change.notice(step.loaded, step.now, step.modified, step.silent))
          << scenario.name << ", step " << i;
      EXPECT_EQ(step.gone_after, change.gone()) << scenario.name << ", step " << i;
      ++i;
    }
  }
}

// The check is static and sees just the two stamps, so keeping a version at an earlier notice does
// not waive the question at save. A missing file or a changed read-only flag leaves no other
// content to write over.
TEST(OutsideChange, ASaveAsksOnlyWhereItWouldWriteOverAnotherState) {
  struct Case {
    FileStamp loaded, now;
    bool overwrites;
  } const cases[] = {
      {kLoaded, kLoaded, false},   {kLoaded, kGrown, true}, {kLoaded, kNewer, true},
      {kLoaded, kReplaced, true},  {kLoaded, kGone, false}, {kLoaded, kMadeReadOnly, false},
      {kUntitled, kLoaded, false},
  };
  int i = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(c.overwrites, OutsideChange::save_overwrites(c.loaded, c.now)) << "case " << i;
    ++i;
  }
}

TEST(OutsideChange, TheAnswerBeforeASaveOverwritesOffersSaveAsOrStops) {
  EXPECT_EQ(lumora::OverwriteAnswer::kOverwrite, OutsideChange::overwrite_answer(0));
  EXPECT_EQ(lumora::OverwriteAnswer::kSaveAs, OutsideChange::overwrite_answer(1));
  // -1 is Cancel and 2 is the first index past the two answers; whatever is not a known answer
  // must stop the save rather than write.
  for (int choice : {-1, 2, 100})
    EXPECT_EQ(lumora::OverwriteAnswer::kStop, OutsideChange::overwrite_answer(choice)) << choice;
}

}  // namespace
