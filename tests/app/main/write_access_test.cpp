// Whether a file may be written, found without writing it: the attribute,
// the probe's refusal, and another program's hold, which is no read-only.
#include "app/main/write_access.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

using lumora::counts_as_read_only;
using lumora::read_only_file;
using lumora::write_probe;
using lumora_test::TempDir;

zevo::FileStamp stamp(bool exists, bool read_only) {
  zevo::FileStamp s;
  s.exists = exists;
  s.read_only = read_only;
  return s;
}

TEST(WriteAccess, TheAttributeOrARefusedProbeMakeAFileReadOnly) {
  const struct {
    bool exists;
    bool attribute;
    DWORD probe;
    bool read_only;
  } cases[] = {
      {true, false, ERROR_SUCCESS, false},
      {true, true, ERROR_SUCCESS, true},
      {true, false, ERROR_ACCESS_DENIED, true},
      {true, false, ERROR_WRITE_PROTECT, true},
      // Another program holds it: the save will say so if it still does.
      {true, false, ERROR_SHARING_VIOLATION, false},
      {true, false, ERROR_LOCK_VIOLATION, false},
      // A file that is not there is written anew.
      {false, false, ERROR_FILE_NOT_FOUND, false},
      {false, true, ERROR_ACCESS_DENIED, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.read_only, counts_as_read_only(stamp(c.exists, c.attribute), c.probe))
        << c.exists << " " << c.attribute << " " << c.probe;
  }
}

TEST(WriteAccess, TheProbeFindsTheFileAsItIsAndChangesNothing) {
  TempDir dir;
  const std::wstring plain = dir / L"plain.txt", locked = dir / L"locked.txt",
                     marked = dir / L"marked.txt";
  ASSERT_TRUE(dir.write_file(L"plain.txt", "plain\r\n"));
  ASSERT_TRUE(dir.write_file(L"locked.txt", "locked"));
  ASSERT_TRUE(dir.write_file(L"marked.txt", "marked"));
  ASSERT_TRUE(SetFileAttributesW(marked.c_str(), FILE_ATTRIBUTE_READONLY));
  const zevo::FileStamp before = zevo::file_stamp(plain.c_str());

  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), write_probe(plain.c_str()));
  EXPECT_FALSE(read_only_file(zevo::file_stamp(plain.c_str()), plain.c_str()));
  EXPECT_TRUE(read_only_file(zevo::file_stamp(marked.c_str()), marked.c_str()));
  const std::wstring missing = dir / L"missing.txt";
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), write_probe(missing.c_str()));
  EXPECT_FALSE(read_only_file(zevo::file_stamp(missing.c_str()), missing.c_str()));
  {
    // Held open by another handle without sharing: refused, but not read-only.
    HANDLE hold = CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hold);
    EXPECT_EQ(static_cast<DWORD>(ERROR_SHARING_VIOLATION), write_probe(locked.c_str()));
    EXPECT_FALSE(read_only_file(zevo::file_stamp(locked.c_str()), locked.c_str()));
    CloseHandle(hold);
  }
  // The probe neither created, truncated nor touched anything.
  EXPECT_FALSE(zevo::content_changed(before, zevo::file_stamp(plain.c_str())));
  EXPECT_EQ("plain\r\n", dir.read_file(L"plain.txt"));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(missing.c_str()));
  SetFileAttributesW(marked.c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
