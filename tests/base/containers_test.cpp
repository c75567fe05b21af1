/*
 * Exercises the gap buffers, the growing array and the linked list by comparing them with known
 * contents, capacities and deletion orders. The plain gap buffer is checked against a std::vector
 * that receives the same edits, with made-up pointers as elements. The owning containers hold
 * objects that log their own end, so a missing, repeated or misordered deletion shows in the log.
 * Those logs outlive the containers, whose destructors still write to them.
 */
#include "base/gapbuf.h"
#include "base/olist.h"
#include "base/storage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Makes distinct, non-null pointers that are only compared and must not be dereferenced: tag(0) is
// address 8, tag(39) is 320.
int* tag(uintptr_t n) {
  return reinterpret_cast<int*>(n * 8 + 8);
}

// Reads through the index operator, which hides the gap, so the result can be compared with a
// plain vector.
std::vector<int*> contents(const zevo::gapbuf<int*>& g) {
  std::vector<int*> out;
  for (unsigned i = 0; i < g.size(); ++i)
    out.push_back(g[i]);
  return out;
}

TEST(GapBuf, GrowsByDoublingOnTheInsertionThatFillsTheGap) {
  zevo::gapbuf<int*> g;
  EXPECT_EQ(g.capacity(), 40u);
  for (unsigned i = 0; i < 39; ++i)
    g.insert_at(i, tag(i));
  EXPECT_EQ(g.capacity(), 40u);
  // With 39 elements in 40 slots the gap is one slot wide. This insertion fills it, so the buffer
  // doubles at once and gap_start stays below gap_end.
  g.insert_at(39, tag(39));
  EXPECT_EQ(g.capacity(), 80u);
  EXPECT_EQ(g.size(), 40u);
  EXPECT_LT(g.gap_start(), g.gap_end());
  for (unsigned i = 0; i < 40; ++i)
    EXPECT_EQ(g[i], tag(i));
}

TEST(GapBuf, GrowthKeepsElementsOnBothSidesOfTheGap) {
  zevo::gapbuf<int*> g;
  std::vector<int*> model;
  for (unsigned i = 0; i < 100; ++i) {
    // Spreads the positions over 0 to size, the end included: for i = 10 it is 70 % 11 = 4. Growth
    // therefore finds elements on both sides of the gap.
    unsigned at = (i * 7) % (model.size() + 1);
    g.insert_at(at, tag(i));
    model.insert(model.begin() + at, tag(i));
  }
  EXPECT_EQ(contents(g), model);
  EXPECT_EQ(g.capacity(), 160u);
}

TEST(GapBuf, ReservingMakesTheRoomInOneGrowth) {
  zevo::gapbuf<int*> g;
  std::vector<int*> model;
  for (unsigned i = 0; i < 30; ++i) {
    g.insert_at(i / 2, tag(i));  // elements on both sides of the gap
    model.insert(model.begin() + i / 2, tag(i));
  }
  ASSERT_TRUE(g.try_reserve(1000));
  // 30 elements, 1000 reserved slots and one slot that keeps the gap open make 1031.
  EXPECT_EQ(g.capacity(), 1031u);
  EXPECT_EQ(contents(g), model);
  EXPECT_TRUE(g.invariants_hold());
  for (unsigned i = 0; i < 1000; ++i) {
    g.insert_at(g.size(), tag(100 + i));
    model.push_back(tag(100 + i));
  }
  EXPECT_EQ(g.capacity(), 1031u);
  EXPECT_EQ(contents(g), model);
  // Room already there is no growth; room that cannot be counted is none.
  EXPECT_TRUE(g.try_reserve(0));
  EXPECT_FALSE(g.try_reserve(~0u));
  EXPECT_EQ(g.capacity(), 1031u);
  // The buffer holds 1030 elements, so this one would close the gap, and the capacity doubles to
  // 2062.
  g.insert_at(g.size(), tag(5000));
  EXPECT_EQ(g.capacity(), 2062u);
}

TEST(GapBuf, MovesOnlyTheElementsBetweenOldAndNewEditPosition) {
  zevo::gapbuf<int*> g;
  for (unsigned i = 0; i < 10; ++i)
    g.insert_at(i, tag(i));
  EXPECT_EQ(g.gap_end(), 40u);
  // Inserting at 0 moves the 10 elements behind the gap.
  g.insert_at(0, tag(100));
  EXPECT_EQ(g.gap_start(), 1u);
  EXPECT_EQ(g.gap_end(), 30u);
  // The next edit two elements further on moves exactly one element back.
  g.insert_at(2, tag(101));
  // The element in slot 30 moves to slot 1, leaving a gap from 2 to 31, and the new element takes
  // slot 2.
  EXPECT_EQ(g.gap_start(), 3u);
  EXPECT_EQ(g.gap_end(), 31u);
  std::vector<int*> want = {tag(100), tag(0), tag(101), tag(1), tag(2), tag(3),
                            tag(4),   tag(5), tag(6),   tag(7), tag(8), tag(9)};
  EXPECT_EQ(contents(g), want);
}

TEST(GapBuf, RemovalBeforeAcrossAndAfterTheGapAgreesWithAVector) {
  // The fixed seed repeats the same edits on each run, so a reported step can be reproduced.
  std::mt19937 rng(20261222);
  zevo::gapbuf<int*> g;
  std::vector<int*> model;
  uintptr_t next = 0;
  for (int step = 0; step < 20000; ++step) {
    // An empty model has to take the insertion branch, as the other one computes a remainder by
    // its size.
    if (model.empty() || rng() % 3 != 0) {
      unsigned at = rng() % (model.size() + 1);
      g.insert_at(at, tag(next));
      model.insert(model.begin() + at, tag(next));
      ++next;
    } else {
      unsigned at = rng() % model.size();
      // The count runs from 0 to all elements from at onward, so empty removals and removals up to
      // the end both occur.
      unsigned n = rng() % (model.size() - at + 1);
      g.remove_at(at, n);
      model.erase(model.begin() + at, model.begin() + at + n);
    }
    ASSERT_EQ(g.size(), model.size()) << "step " << step;
    ASSERT_LT(g.gap_start(), g.gap_end()) << "step " << step;
  }
  EXPECT_EQ(contents(g), model);
}

// Appends its id to the log when destroyed. The next member is the link by which olist chains its
// elements.
struct Counted {
  explicit Counted(std::vector<int>* log, int id) : log(log), id(id) {}
  virtual ~Counted() { log->push_back(id); }
  std::vector<int>* log;
  int id;
  Counted* next = nullptr;
};

TEST(GapBufObj, RemovingDeletesEachObjectOnceAndKeepsTheArray) {
  std::vector<int> deleted;
  {
    zevo::gapbufobj<Counted> g;
    for (int i = 0; i < 50; ++i)
      g.insert_at(g.size(), std::make_unique<Counted>(&deleted, i));
    g.remove_at(10, 5);
    EXPECT_EQ(deleted, (std::vector<int>{10, 11, 12, 13, 14}));
    EXPECT_EQ(g[10]->id, 15);
    unsigned capacity = g.capacity();
    g.remove_at(0, g.size());
    EXPECT_EQ(g.size(), 0u);
    EXPECT_EQ(g.capacity(), capacity);
    EXPECT_EQ(deleted.size(), 50u);
    g.insert_at(0, std::make_unique<Counted>(&deleted, 99));
  }
  // The destructor deletes what is still held, and only that.
  ASSERT_EQ(deleted.size(), 51u);
  EXPECT_EQ(deleted.back(), 99);
  // std::unique only notices equal neighbours, so the ids are sorted first. If it then returns the
  // end, no id was logged twice.
  std::sort(deleted.begin(), deleted.end());
  EXPECT_EQ(std::unique(deleted.begin(), deleted.end()), deleted.end());
}

// An element type whose objects go back through a deleter of their own, as
// objects placed in an allocator's blocks do.
struct Recycled {
  int id;
};
std::vector<int> g_recycled;
struct Recycle {
  void operator()(Recycled* r) const {
    g_recycled.push_back(r->id);
    delete r;
  }
};

TEST(GapBufObj, DeletesThroughTheElementsOwnDeleter) {
  g_recycled.clear();
  {
    zevo::gapbufobj<Recycled, Recycle> g;
    for (int i = 0; i < 3; ++i)
      g.insert_at(g.size(), std::unique_ptr<Recycled, Recycle>(new Recycled{i}));
    EXPECT_TRUE(g.try_insert_at(1, std::unique_ptr<Recycled, Recycle>(new Recycled{7})));
    EXPECT_EQ(g[1]->id, 7);
    g.remove_at(0, 1);
    EXPECT_EQ(g_recycled, (std::vector<int>{0}));
  }
  // After the removal the order is 7, 1, 2, and the destructor deletes the rest in that order.
  EXPECT_EQ(g_recycled, (std::vector<int>{0, 7, 1, 2}));
}

TEST(Storage, QuadruplesWhenFull) {
  zevo::storage<int> s(2);
  // add returns the new number of elements, not the index of the one added.
  EXPECT_EQ(s.add(1), 1u);
  EXPECT_EQ(s.add(2), 2u);
  EXPECT_EQ(s.capacity(), 2u);
  EXPECT_EQ(s.add(3), 3u);
  EXPECT_EQ(s.capacity(), 8u);
  EXPECT_EQ(s[0], 1);
  EXPECT_EQ(s[1], 2);
  EXPECT_EQ(s[2], 3);
}

// Removal does not keep the order: taking 'a' from a, b, c puts c into its place. A value that is
// not there changes nothing.
TEST(Storage, RemoveElementMovesTheLastIntoTheGap) {
  struct Case {
    std::vector<char> before;
    char removed;
    std::vector<char> after;
  };
  const Case cases[] = {
      {{'a', 'b', 'c'}, 'a', {'c', 'b'}},
      {{'a', 'b', 'c'}, 'c', {'a', 'b'}},
      {{'a', 'b', 'c'}, 'x', {'a', 'b', 'c'}},
      {{'a', 'b', 'a'}, 'a', {'a', 'b'}},  // the last occurrence goes
      {{'a'}, 'a', {}},
  };
  for (const Case& c : cases) {
    zevo::storage<char> s(2);
    for (char e : c.before)
      s.add(e);
    s.remove_element(c.removed);
    std::vector<char> got;
    for (unsigned i = 0; i < s.size(); ++i)
      got.push_back(s[i]);
    EXPECT_EQ(got, c.after) << "removing " << c.removed;
  }
}

// Growing from 2 to 5 allocates exactly 5 slots, not the 8 that a full add would, and the new
// elements read as zero. Shrinking lowers the size alone.
TEST(Storage, ForceSizeGrowsExactlyAndNeverShrinks) {
  zevo::storage<unsigned long> s(2);
  s.add(7);
  s.force_size(5);
  EXPECT_EQ(s.size(), 5u);
  EXPECT_EQ(s.capacity(), 5u);
  EXPECT_EQ(s[0], 7u);
  EXPECT_EQ(s[4], 0u);
  s.force_size(1);
  EXPECT_EQ(s.size(), 1u);
  EXPECT_EQ(s.capacity(), 5u);
  EXPECT_EQ(s[0], 7u);
}

TEST(OList, AppendsAtTheTailAndDeletesHeadFirst) {
  std::vector<int> deleted;
  {
    zevo::olist<Counted> list;
    EXPECT_EQ(list.head(), nullptr);
    for (int i = 1; i <= 3; ++i)
      list.add(std::make_unique<Counted>(&deleted, i));
    std::vector<int> order;
    for (Counted* e = list.head(); e; e = e->next)
      order.push_back(e->id);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  }
  EXPECT_EQ(deleted, (std::vector<int>{1, 2, 3}));
}

}  // namespace
