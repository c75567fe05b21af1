// The folder of recovery copies: names that say whose copy it is, which
// process still runs, and what the start-up finds: only copies of ended
// processes, each with its reading, left-over temporary files of ended
// processes gone, damaged copies moved aside.
#include "app/recovery/recovery_folder.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

using lumora::CopyRead;
using lumora::ProcessIdentity;

bool exists(const std::wstring& name) {
  return GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A process that is not running: this one's id with another creation time
// (the id reused), and an id no process has.
ProcessIdentity ended_process(int which) {
  ProcessIdentity p = lumora::this_process();
  if (which == 0) {
    p.created -= 1;
  } else {
    p.id = 0xFFFFFFF0u;
  }
  return p;
}

TEST(RecoveryFolder, NamesSayWhoseCopy) {
  const ProcessIdentity p = {0xF2C, 0x01DB57A9C3E1F200ull};
  const std::wstring name = lumora::copy_name(L"C:\\r", p);
  EXPECT_EQ(L"C:\\r\\00000F2C-01DB57A9C3E1F200.lmrc", name);
  ProcessIdentity back;
  ASSERT_TRUE(lumora::parse_copy_name(name.c_str() + 5, &back));
  EXPECT_EQ(p.id, back.id);
  EXPECT_EQ(p.created, back.created);
  for (const wchar_t* other :
       {L"00000F2C-01DB57A9C3E1F200.txt", L"00000F2C_01DB57A9C3E1F200.lmrc",
        L"00000f2c-01DB57A9C3E1F200.lmrc", L"0F2C-01DB57A9C3E1F200.lmrc", L".lmrc", L""}) {
    EXPECT_FALSE(lumora::parse_copy_name(other, &back)) << other;
  }
}

TEST(RecoveryFolder, OnlyThisProcessRuns) {
  EXPECT_TRUE(lumora::process_running(lumora::this_process()));
  EXPECT_FALSE(lumora::process_running(ended_process(0)));
  EXPECT_FALSE(lumora::process_running(ended_process(1)));
}

TEST(RecoveryFolder, MadeWithItsParents) {
  lumora_test::TempDir dir;
  EXPECT_TRUE(lumora::make_folders(dir / L"a\\b\\c"));
  EXPECT_TRUE(exists(dir / L"a\\b\\c"));
  ASSERT_TRUE(dir.write_file(L"file"));
  EXPECT_FALSE(lumora::make_folders(dir / L"file"));
}

TEST(RecoveryFolder, TheStartUpFindsCopiesOfEndedProcessesOnly) {
  lumora_test::TempDir dir;
  const std::wstring mine = lumora::copy_name(dir.path(), lumora::this_process());
  const std::wstring reused = lumora::copy_name(dir.path(), ended_process(0));
  const std::wstring gone = lumora::copy_name(dir.path(), ended_process(1));
  lumora::CopyHeader h;
  h.file_name = L"C:\\a.txt";
  h.copy_time = 20;
  ASSERT_TRUE(lumora::write_copy(mine, h, {L"running"}));
  ASSERT_TRUE(lumora::write_copy(gone, h, {L"text of an ended process"}));
  h.copy_time = 10;
  ASSERT_TRUE(lumora::write_copy(reused, h, {L"older"}));
  // Left-over temporary files: an ended process's goes, a running one's is
  // its write in progress.
  ASSERT_TRUE(dir.write_file(
      lumora::copy_name(dir.path(), ended_process(1)).substr(dir.path().size() + 1) + L".tmp",
      "half"));
  ASSERT_TRUE(dir.write_file(mine.substr(dir.path().size() + 1) + L".tmp", "mine"));
  // Not a copy's name: left alone.
  ASSERT_TRUE(dir.write_file(L"notes.txt", "x"));

  const std::vector<lumora::FoundCopy> found = lumora::find_orphans(dir.path());
  ASSERT_EQ(2u, found.size());
  EXPECT_EQ(reused, found[0].path);  // the older copy first
  EXPECT_EQ(gone, found[1].path);
  for (const lumora::FoundCopy& f : found) {
    EXPECT_EQ(CopyRead::kRead, f.result);
    EXPECT_EQ(L"C:\\a.txt", f.header.file_name);
  }
  EXPECT_EQ(96 + 2 * 8 + 2 * 24, found[1].bytes);
  EXPECT_FALSE(exists(gone + L".tmp"));
  EXPECT_TRUE(exists(mine + L".tmp"));
  EXPECT_TRUE(exists(dir / L"notes.txt"));
}

TEST(RecoveryFolder, ADamagedCopyIsFoundAndMovedAside) {
  lumora_test::TempDir dir;
  const std::wstring gone = lumora::copy_name(dir.path(), ended_process(1));
  ASSERT_TRUE(dir.write_file(gone.substr(dir.path().size() + 1), "LMRCOPY"));
  const std::vector<lumora::FoundCopy> found = lumora::find_orphans(dir.path());
  ASSERT_EQ(1u, found.size());
  EXPECT_EQ(CopyRead::kCutShort, found[0].result);
  ASSERT_TRUE(lumora::move_aside(dir.path(), gone));
  EXPECT_FALSE(exists(gone));
  EXPECT_EQ("LMRCOPY", dir.read_file(L"damaged\\" + gone.substr(dir.path().size() + 1)));
  EXPECT_TRUE(lumora::find_orphans(dir.path()).empty());
}

}  // namespace
