// The find dialog moved off the match it found: where it stays, goes up or
// goes down, on a work area of 1000 x 700 pixels with a dialog of 300 x 200.
#include "app/search/dialog_placement.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

struct PlacementCase {
  const char* name;
  LONG dialog_top;
  RECT match;
  LONG top_after;
};

// clang-format off
const PlacementCase kCases[] = {
    {"not covered: stays", 100, {400, 400, 450, 416}, 100},
    {"beside it: stays", 100, {50, 150, 90, 166}, 100},
    {"covered near the top: goes below", 100, {250, 150, 300, 166}, 166 + 8},
    {"covered near the bottom: goes above", 400, {250, 550, 300, 566}, 550 - 8 - 200},
    {"no room below: goes above", 450, {250, 480, 300, 496}, 480 - 8 - 200},
    {"no room above: goes below", 0, {250, 150, 300, 166}, 166 + 8},
    {"room on neither side: the larger, inside the area", 200, {250, 100, 300, 520}, 500},
    {"room on neither side, more above", 200, {250, 190, 300, 560}, 0},
};
// clang-format on

TEST(DialogPlacement, EachCaseStaysOrMovesOffTheMatch) {
  const RECT work = {0, 0, 1000, 700};
  for (const PlacementCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const RECT dialog = {200, c.dialog_top, 500, c.dialog_top + 200};
    const RECT after = dialog_off_match(dialog, c.match, work);
    EXPECT_EQ(after.top, c.top_after);
    EXPECT_EQ(after.bottom - after.top, 200);  // the size is kept
    EXPECT_EQ(after.left, 200);                // and the column
    EXPECT_EQ(after.right, 500);
  }
}

}  // namespace
}  // namespace lumora
