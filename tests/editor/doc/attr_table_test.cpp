#include "editor/doc/attr_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

using scrivel::doc::AttrTable;
using scrivel::doc::Line;

// Keys only: the table never reads a line. Spaced as lines in the arena
// are, a few dozen bytes apart.
const Line* key(uint32_t n) {
  return reinterpret_cast<const Line*>(uintptr_t{0x10000000} + 38 * uintptr_t{n});
}

// Each entry's bytes hold its number, so that one entry cannot pass for
// another.
bool holds(AttrTable& table, uint32_t n) {
  const uint8_t* bytes = table.find(key(n));
  uint32_t got;
  if (!bytes) return false;
  std::memcpy(&got, bytes, sizeof(got));
  return got == n;
}

TEST(AttrTable, FindsEveryLineThroughAdditionsAndRemovalsInAnyOrder) {
  AttrTable table;
  const uint32_t count = 20000;
  for (uint32_t n = 0; n < count; ++n) {
    uint8_t* bytes = table.add(key(n), sizeof(n));
    ASSERT_NE(bytes, nullptr);
    std::memcpy(bytes, &n, sizeof(n));
  }
  EXPECT_EQ(table.size(), count);
  EXPECT_LE(4 * table.size(), 3 * table.slot_count());
  std::vector<uint32_t> order(count);
  for (uint32_t n = 0; n < count; ++n)
    order[n] = n;
  std::shuffle(order.begin(), order.end(), std::mt19937(22));
  // Half go, in a random order; every other entry is still found, and no
  // removed one.
  for (uint32_t k = 0; k < count / 2; ++k)
    table.remove(key(order[k]));
  for (uint32_t k = 0; k < count; ++k)
    ASSERT_EQ(holds(table, order[k]), k >= count / 2) << "line " << order[k];
  // The rest go: the slots with them.
  for (uint32_t k = count / 2; k < count; ++k)
    table.remove(key(order[k]));
  EXPECT_EQ(table.size(), 0u);
  EXPECT_EQ(table.slot_count(), 0u);
  EXPECT_EQ(table.find(key(1)), nullptr);
}

TEST(AttrTable, SlotsShrinkAsLinesGo) {
  AttrTable table;
  for (uint32_t n = 0; n < 4096; ++n)
    ASSERT_NE(table.add(key(n), 1), nullptr);
  const size_t full = table.slot_count();
  for (uint32_t n = 0; n < 4000; ++n)
    table.remove(key(n));
  EXPECT_LT(table.slot_count(), full / 8);
  for (uint32_t n = 4000; n < 4096; ++n)
    EXPECT_NE(table.find(key(n)), nullptr) << n;
}

TEST(AttrTable, MovingGivesTheSameBytesToTheOtherLine) {
  AttrTable table;
  for (uint32_t n = 0; n < 100; ++n) {
    uint8_t* bytes = table.add(key(n), sizeof(n));
    ASSERT_NE(bytes, nullptr);
    std::memcpy(bytes, &n, sizeof(n));
  }
  const uint8_t* bytes = table.find(key(7));
  ASSERT_TRUE(table.move(key(7), key(1000)));
  EXPECT_EQ(table.find(key(7)), nullptr);
  EXPECT_EQ(table.find(key(1000)), bytes);
  EXPECT_EQ(table.size(), 100u);
  EXPECT_FALSE(table.move(key(7), key(1001)));
  for (uint32_t n = 0; n < 100; ++n)
    EXPECT_EQ(holds(table, n), n != 7) << n;
}

}  // namespace
