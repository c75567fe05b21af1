#include "editor/doc/line.h"

#include "gtest/gtest.h"

#include <cstring>
#include <string>

namespace {

using scrivel::doc::kSentinel;
using scrivel::doc::Line;
using scrivel::doc::LinePtr;

std::wstring text_of(const Line& line) {
  return std::wstring(line.text(), line.length());
}

TEST(Line, ABlockIsTheRecordTheUnitsAndTheSentinel) {
  struct Case {
    uint32_t units;
    size_t bytes;
  };
  // 8 bytes of record, 2 a unit, 2 of sentinel; editing's lines have room
  // for at least kMinCapacity units.
  const Case cases[] = {{0, 30}, {10, 30}, {11, 32}, {49, 108}, {1000, 2010}};
  for (const Case& c : cases)
    EXPECT_EQ(Line::block_bytes_for(c.units), c.bytes) << c.units << " units";
  EXPECT_EQ(Line::block_bytes_for(Line::kMaxCapacity), 8 + 2 * size_t{Line::kMaxCapacity} + 2);
  EXPECT_EQ(Line::block_bytes_for(Line::kMaxCapacity + 1), 0u);
}

TEST(Line, ALineOverTheLongestIsOutOfMemory) {
  EXPECT_EQ(Line::create(nullptr, 0, Line::kMaxCapacity + 1), nullptr);
  EXPECT_EQ(Line::create(nullptr, 0, UINT32_MAX), nullptr);
  // Growing to one unit over the longest is refused before a unit is read,
  // and the line stays as it was.
  LinePtr line = Line::create(L"abc", 3, 3);
  Line* slot = line.release();
  EXPECT_FALSE(Line::try_insert(slot, 3, L"d", Line::kMaxCapacity + 1 - 3));
  EXPECT_EQ(text_of(*slot), L"abc");
  line.reset(slot);
}

TEST(Line, TheStateBitsLeaveTheCapacityAndTheLengthAlone) {
  LinePtr made = Line::create(L"state", 5, 1000);
  ASSERT_NE(made, nullptr);
  made->start_state = 1;
  made->end_states = 3;
  made->attrs_fixed = 1;
  made->tokens_made = 1;
  EXPECT_EQ(made->capacity(), 1000u);
  EXPECT_EQ(made->length(), 5u);
  Line* line = made.release();
  Line::append(line, L" bits", 5);
  made.reset(line);
  EXPECT_EQ(text_of(*made), L"state bits");
  EXPECT_EQ(made->text()[made->length()], kSentinel);
  EXPECT_EQ(made->start_state, 1u);
  EXPECT_EQ(made->end_states, 3u);
  EXPECT_EQ(made->attrs_fixed, 1u);
  EXPECT_EQ(made->tokens_made, 1u);
  made->start_state = 0;
  made->end_states = 0;
  made->attrs_fixed = 0;
  made->tokens_made = 0;
  EXPECT_EQ(made->capacity(), 1000u);
  EXPECT_EQ(made->length(), 10u);
  // A line of a million units keeps its states through its growth.
  LinePtr full = Line::create(nullptr, 0, (1u << 20) - 1);
  ASSERT_NE(full, nullptr);
  full->end_states = 3;
  const std::wstring units((1u << 20) - 1, L'x');
  line = full.release();
  Line::append(line, units.c_str(), static_cast<uint32_t>(units.size()));
  full.reset(line);
  EXPECT_EQ(full->length(), (1u << 20) - 1);
  EXPECT_EQ(full->capacity(), (1u << 20) - 1);
  EXPECT_EQ(full->end_states, 3u);
  EXPECT_EQ(full->start_state, 0u);
}

// Attribute bytes with the line's own mark, so that one line's bytes cannot
// pass for another's.
void mark(Line& line, uint8_t value) {
  ASSERT_TRUE(line.make_attrs());
  std::memset(line.attrs(), value, line.capacity());
  line.tokens_made = 1;
}

TEST(Line, EachLineFindsItsOwnAttributeBytes) {
  LinePtr a = Line::create(L"first", 5);
  LinePtr b = Line::create(L"second", 6);
  LinePtr c = Line::create(L"third", 5);
  EXPECT_EQ(a->attrs(), nullptr);
  mark(*a, 0x11);
  mark(*b, 0x22);
  EXPECT_EQ(c->attrs(), nullptr);
  EXPECT_EQ(a->attrs()[4], 0x11);
  EXPECT_EQ(b->attrs()[5], 0x22);
  // Making them again keeps what they hold.
  const uint8_t* kept = a->attrs();
  EXPECT_TRUE(a->make_attrs());
  EXPECT_EQ(a->attrs(), kept);
  b->drop_attrs();
  EXPECT_EQ(b->attrs(), nullptr);
  EXPECT_EQ(b->tokens_made, 0u);
  EXPECT_EQ(a->attrs()[0], 0x11);
  // A line deleted with its bytes leaves nothing for the next line.
  a.reset();
  LinePtr d = Line::create(L"fourth", 6);
  EXPECT_EQ(d->attrs(), nullptr);
  EXPECT_EQ(c->attrs(), nullptr);
}

TEST(Line, TakingAttributeBytesMovesThemAndCopyingKeepsBoth) {
  LinePtr from = Line::create(L"0123456789", 10, 20);
  mark(*from, 0x33);
  from->attrs_fixed = 1;
  const uint8_t* bytes = from->attrs();
  LinePtr taker = Line::create(L"0123", 4, 16);
  taker->take_attrs(*from, 4);
  EXPECT_EQ(taker->attrs(), bytes);
  EXPECT_EQ(taker->tokens_made, 1u);
  EXPECT_EQ(taker->attrs_fixed, 1u);
  EXPECT_EQ(from->attrs(), nullptr);
  EXPECT_EQ(from->tokens_made, 0u);
  // From a line whose bytes are too few: a copy of the first keep.
  LinePtr larger = Line::create(L"01234567", 8, 40);
  larger->take_attrs(*taker, 3);
  ASSERT_NE(larger->attrs(), nullptr);
  EXPECT_NE(larger->attrs(), taker->attrs());
  EXPECT_EQ(std::memcmp(larger->attrs(), taker->attrs(), 3), 0);
  EXPECT_EQ(taker->attrs()[0], 0x33);
  // A grown line keeps the bytes before the insertion point.
  Line* line = taker.release();
  Line::insert(line, 2, L"abcdefghijklmnopqrstu", 21);
  taker.reset(line);
  ASSERT_NE(taker->attrs(), nullptr);
  EXPECT_EQ(taker->attrs()[0], 0x33);
  EXPECT_EQ(taker->attrs()[1], 0x33);
  EXPECT_EQ(text_of(*taker), L"01abcdefghijklmnopqrstu23");
}

TEST(Line, ErasingMovesTheAttributeBytesWithTheUnits) {
  LinePtr line = Line::create(L"abcdef", 6);
  ASSERT_TRUE(line->make_attrs());
  for (uint8_t k = 0; k < 6; ++k)
    line->attrs()[k] = k;
  line->erase(1, 3);
  EXPECT_EQ(text_of(*line), L"adef");
  const uint8_t want[] = {0, 3, 4, 5};
  EXPECT_EQ(std::memcmp(line->attrs(), want, 4), 0);
}

}  // namespace
