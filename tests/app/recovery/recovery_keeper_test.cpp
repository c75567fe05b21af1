// When the keeper writes a document's recovery copy and when it deletes
// it, on a clock of the test's own: 3 s after the last change, at most 30 s
// after the first one not yet in a copy, never for an unmodified document;
// the copy holds the text and the facts the window gave; discard and a
// restored copy's adoption delete what no longer belongs.
#include "app/recovery/recovery_keeper.h"

#include "editor/doc/commands.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

using lumora::CopyRead;
using lumora::RecoveryKeeper;
using scrivel::DPos;
using scrivel::doc::Document;

bool exists(const std::wstring& name) {
  return GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES;
}

lumora::CopyFacts facts() {
  lumora::CopyFacts f;
  f.file_name = L"C:\\docs\\a.txt";
  f.charset = 932;
  f.line_end = 1;
  f.stamp.exists = true;
  f.stamp.size = 42;
  return f;
}

// A document holding text, with a keeper writing into dir.
struct Fixture : scrivel::doc::DocEvHandler {
  explicit Fixture(const lumora_test::TempDir& dir, const wchar_t* text = L"one\ntwo")
      : keeper(doc, dir.path(), lumora::this_process()) {
    doc.add_handler(this);
    doc.execute(scrivel::doc::Insert(DPos(0, 0), text, static_cast<uint32_t>(wcslen(text))));
  }
  ~Fixture() { doc.del_handler(this); }
  void on_text_update(const DPos& s, const DPos& e, const DPos& e2, bool, bool) override {
    keeper.on_text_update(s, e, e2);
  }
  // Ticks from now on, as the window's timer would, until nothing more is
  // due (the writer's thread has ended); the time then.
  uint32_t run(uint32_t now) {
    for (int i = 0; i < 20000; ++i) {
      const uint32_t next = keeper.tick(now, facts(), doc.is_modified());
      if (next == 0 || !keeper.busy()) return now;
      if (next >= RecoveryKeeper::kQuietMs) return now;  // waiting for quiet
      now += next;
      Sleep(1);
    }
    ADD_FAILURE() << "the keeper never finished";
    return now;
  }

  Document doc;
  RecoveryKeeper keeper;
};

TEST(RecoveryKeeper, ACopyThreeQuietSecondsAfterTheLastChange) {
  lumora_test::TempDir dir;
  Fixture f(dir);
  f.keeper.on_change(1000);
  EXPECT_EQ(1u, f.keeper.tick(3999, facts(), true));
  EXPECT_FALSE(exists(f.keeper.name()));
  f.run(4000);
  ASSERT_TRUE(f.keeper.has_copy());
  lumora::CopyHeader h;
  std::wstring text;
  ASSERT_EQ(CopyRead::kRead, lumora::read_copy(f.keeper.name(), &h, &text));
  EXPECT_EQ(L"one\ntwo", text);
  EXPECT_EQ(L"C:\\docs\\a.txt", h.file_name);
  EXPECT_EQ(932, h.charset);
  EXPECT_EQ(1, h.line_end);
  EXPECT_TRUE(h.stamp.exists);
  EXPECT_EQ(42u, h.stamp.size);
  EXPECT_EQ(lumora::this_process().id, h.process_id);
  EXPECT_EQ(lumora::this_process().created, h.process_created);

  // The next change, written in turn.
  f.doc.execute(scrivel::doc::Insert(DPos(3, 1), L"!", 1));
  f.keeper.on_change(10000);
  f.run(13000);
  ASSERT_EQ(CopyRead::kRead, lumora::read_copy(f.keeper.name(), nullptr, &text));
  EXPECT_EQ(L"one\ntwo!", text);
}

TEST(RecoveryKeeper, ContinuousTypingIsCopiedWithinThirtySeconds) {
  lumora_test::TempDir dir;
  Fixture f(dir);
  uint32_t now = 0;
  for (; now < 30000; now += 1000) {
    f.keeper.on_change(now);
    f.keeper.tick(now, facts(), true);
    ASSERT_FALSE(exists(f.keeper.name())) << "written at " << now << " ms, amid typing";
  }
  f.keeper.on_change(now);
  f.run(now);
  EXPECT_TRUE(f.keeper.has_copy());
}

TEST(RecoveryKeeper, NoCopyForAnUnmodifiedDocument) {
  lumora_test::TempDir dir;
  Fixture f(dir);
  f.keeper.on_change(0);
  EXPECT_EQ(0u, f.keeper.tick(5000, facts(), false));
  EXPECT_FALSE(f.keeper.busy());
  EXPECT_FALSE(exists(f.keeper.name()));
}

TEST(RecoveryKeeper, DiscardDeletesTheCopyAndAnAdoptedOne) {
  lumora_test::TempDir dir;
  Fixture f(dir);
  ASSERT_TRUE(dir.write_file(L"restored.lmrc", "old copy"));
  f.keeper.adopt(dir / L"restored.lmrc");
  f.keeper.discard();
  EXPECT_FALSE(exists(dir / L"restored.lmrc"));

  f.keeper.on_change(0);
  f.run(3000);
  ASSERT_TRUE(exists(f.keeper.name()));
  f.keeper.discard();
  EXPECT_FALSE(exists(f.keeper.name()));
  EXPECT_FALSE(f.keeper.has_copy());
  // Nothing comes back after the discard.
  EXPECT_EQ(0u, f.keeper.tick(60000, facts(), true));
  EXPECT_FALSE(exists(f.keeper.name()));
}

TEST(RecoveryKeeper, AnAdoptedCopyGoesOnceTheOwnOneIsWritten) {
  lumora_test::TempDir dir;
  Fixture f(dir);
  ASSERT_TRUE(dir.write_file(L"restored.lmrc", "old copy"));
  f.keeper.adopt(dir / L"restored.lmrc");
  f.keeper.on_change(0);
  f.keeper.tick(100, facts(), true);
  EXPECT_TRUE(exists(dir / L"restored.lmrc")) << "gone before the own copy was there";
  f.run(3000);
  EXPECT_TRUE(exists(f.keeper.name()));
  EXPECT_FALSE(exists(dir / L"restored.lmrc"));
}

TEST(RecoveryKeeper, AFolderThatTakesNoCopyIsTriedAgainLater) {
  lumora_test::TempDir dir;
  Document doc;
  doc.execute(scrivel::doc::Insert(DPos(0, 0), L"x", 1));
  RecoveryKeeper keeper(doc, dir / L"missing", lumora::this_process());
  keeper.on_change(0);
  uint32_t now = 3000, next = 0;
  for (int i = 0; i < 20000 && (next = keeper.tick(now, facts(), true)) < RecoveryKeeper::kQuietMs;
       ++i) {
    now += next;
    Sleep(1);
  }
  EXPECT_FALSE(keeper.has_copy());
  EXPECT_TRUE(keeper.busy());  // due again
  EXPECT_EQ(RecoveryKeeper::kQuietMs, next);
}

}  // namespace
