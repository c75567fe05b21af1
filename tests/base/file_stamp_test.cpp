/*
 * Takes stamps of real files in a temporary folder and compares them in pairs. A stamp records
 * presence, size, write time and the read-only flag, and content_changed judges from two stamps
 * whether the content may differ. A folder or a missing name gives a stamp that does not exist.
 */
#include "base/file_stamp.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

TEST(FileStamp, MissingFileAndFolderAreNotThere) {
  lumora_test::TempDir dir;
  EXPECT_FALSE(zevo::file_stamp((dir / L"none.txt").c_str()).exists);
  EXPECT_FALSE(zevo::file_stamp(dir.path().c_str()).exists);
}

TEST(FileStamp, SizeTimeAndReadOnlyAreTheFiles) {
  lumora_test::TempDir dir;
  ASSERT_TRUE(dir.write_file(L"a.txt", "12345"));
  const std::wstring name = dir / L"a.txt";
  // The low half comes first, so the expected 64-bit time is 0x01D0000012345678.
  FILETIME when = {0x12345678, 0x01D00000};
  {
    HANDLE h =
        CreateFileW(name.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(SetFileTime(h, nullptr, nullptr, &when));
    CloseHandle(h);
  }
  zevo::FileStamp stamp = zevo::file_stamp(name.c_str());
  ASSERT_TRUE(stamp.exists);
  EXPECT_EQ(stamp.size, 5u);
  EXPECT_EQ(stamp.write_time,
            (static_cast<uint64_t>(when.dwHighDateTime) << 32) | when.dwLowDateTime);
  EXPECT_FALSE(stamp.read_only);

  ASSERT_TRUE(SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_READONLY));
  zevo::FileStamp locked = zevo::file_stamp(name.c_str());
  EXPECT_TRUE(locked.read_only);
  // The read-only flag differs between the two stamps, but it does not count as a change of
  // content.
  EXPECT_FALSE(zevo::content_changed(stamp, locked));
  // DeleteFileW refuses read-only files, so the attribute is cleared before the folder goes.
  SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(FileStamp, ChangesOfContentSizeIdentityAndPresence) {
  lumora_test::TempDir dir;
  ASSERT_TRUE(dir.write_file(L"a.txt", "one"));
  ASSERT_TRUE(dir.write_file(L"b.txt", "two"));
  const std::wstring a = dir / L"a.txt";
  const zevo::FileStamp before = zevo::file_stamp(a.c_str());
  EXPECT_FALSE(zevo::content_changed(before, zevo::file_stamp(a.c_str())));

  // Another file of the same size and time moved over it is another file.
  zevo::FileStamp other = zevo::file_stamp((dir / L"b.txt").c_str());
  // Both files hold three bytes, so with equal times only the file's identity can tell them apart.
  other.write_time = before.write_time;
  EXPECT_TRUE(zevo::content_changed(before, other));

  ASSERT_TRUE(dir.write_file(L"a.txt", "longer"));
  EXPECT_TRUE(zevo::content_changed(before, zevo::file_stamp(a.c_str())));

  ASSERT_TRUE(DeleteFileW(a.c_str()));
  const zevo::FileStamp gone = zevo::file_stamp(a.c_str());
  EXPECT_TRUE(zevo::content_changed(before, gone));
  // A default stamp stands for an absent file, and two absent ones are no change.
  EXPECT_FALSE(zevo::content_changed(gone, zevo::FileStamp()));
}

}  // namespace
