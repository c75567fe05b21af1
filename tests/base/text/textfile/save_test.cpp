// TextFileW's saves: the reason a failed one gives, the temporary files of
// killed ones that the next save of the same file removes (and those it
// leaves), what of the old file the new one keeps (attributes, creation time,
// security), hard and symbolic links, and paths too long for MAX_PATH.
#include "base/text/charset_id.h"
#include "base/text/text_file_w.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <sddl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using lumora_test::folder_entries;

using lumora_test::TempDir;
using zevo::charset_ids::kCsLatin1;

std::vector<std::wstring> sorted(std::vector<std::wstring> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// Saves one line to target; the writer says how it went.
bool save_line(zevo::TextFileW& writer, const std::wstring& target, const std::wstring& line,
               zevo::TextFileW::Placement placement = zevo::TextFileW::kInPlaceIfNeeded) {
  if (!writer.open(target.c_str(), placement)) return false;
  writer.write_line(line.data(), line.size(), true);
  return writer.close();
}

TEST(TextFileWSave, AFailedSaveSaysWhyAndLeavesTheTargetAsItWas) {
  TempDir dir;
  const std::wstring target = dir / L"saved.txt";
  zevo::TextFileW writer(kCsLatin1, zevo::kLineEndCrLf);

  // A folder that does not exist: nothing can be created.
  EXPECT_FALSE(save_line(writer, dir / L"no such folder\\x.txt", L"new"));
  EXPECT_EQ(writer.error(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  // A folder is not a file to save over.
  ASSERT_TRUE(dir.make_dir(L"folder"));
  EXPECT_FALSE(save_line(writer, dir / L"folder", L"new"));
  EXPECT_EQ(writer.error(), static_cast<DWORD>(ERROR_ACCESS_DENIED));

  // A read-only target.
  ASSERT_TRUE(dir.write_file(L"saved.txt", "old"));
  ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(save_line(writer, target, L"new"));
  EXPECT_EQ(writer.error(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(dir.read_file(L"saved.txt"), "old");
  ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL));

  // A target another program holds open without sharing.
  HANDLE lock = CreateFileW(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(save_line(writer, target, L"new"));
  EXPECT_EQ(writer.error(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  CloseHandle(lock);
  EXPECT_EQ(dir.read_file(L"saved.txt"), "old");
  EXPECT_EQ(folder_entries(dir.path()), sorted({L"folder", L"saved.txt"}));

  // The same writer then succeeds and says nothing went wrong.
  EXPECT_TRUE(save_line(writer, target, L"new"));
  EXPECT_EQ(writer.error(), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(dir.read_file(L"saved.txt"), "new");

  // A target that vanished while it was being saved is made anew.
  ASSERT_TRUE(writer.open(target.c_str()));
  writer.write_line(L"again", 5, true);
  ASSERT_TRUE(DeleteFileW(target.c_str()));
  EXPECT_TRUE(writer.close());
  EXPECT_EQ(dir.read_file(L"saved.txt"), "again");
  EXPECT_EQ(folder_entries(dir.path()), sorted({L"folder", L"saved.txt"}));
}

TEST(TextFileWSave, ASaveRemovesTheTemporaryFilesOfItsOwnKilledSavesOnly) {
  TempDir dir;
  ASSERT_TRUE(dir.write_file(L"a.txt", "old"));
  // Left by killed saves of a.txt: these go.
  const std::vector<std::wstring> leftovers = {L"a.txt.~lm1.tmp", L"a.txt.~lm27.tmp",
                                               L"A.TXT.~LM3.TMP", L"a.txt.~lm123456789.tmp"};
  // Another file's, or only like ours: these stay.
  const std::vector<std::wstring> others = {
      L"b.txt.~lm1.tmp",  L"xa.txt.~lm1.tmp",         L"a.~lm1.tmp",
      L"a.txt.~lm.tmp",   L"a.txt.~lm1x.tmp",         L"a.txt.~lm1.tmp.bak",
      L"a.txt.~lm1.tmpx", L"a.txt.~lm1234567890.tmp", L"a.txt.lm1.tmp"};
  for (const std::wstring& name : leftovers)
    ASSERT_TRUE(dir.write_file(name, "left"));
  for (const std::wstring& name : others)
    ASSERT_TRUE(dir.write_file(name, "other"));
  // One that a running save of another process holds (open without delete
  // sharing, as a save holds its own) stays too, and keeps its number.
  const std::wstring held = L"a.txt.~lm2.tmp";
  HANDLE running = CreateFileW((dir / held).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                               CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(running, INVALID_HANDLE_VALUE);
  // A folder of such a name is not a file of ours.
  ASSERT_TRUE(dir.make_dir(L"a.txt.~lm4.tmp"));

  zevo::TextFileW writer(kCsLatin1, zevo::kLineEndCrLf);
  EXPECT_TRUE(save_line(writer, dir / L"a.txt", L"new"));
  EXPECT_EQ(dir.read_file(L"a.txt"), "new");
  std::vector<std::wstring> want = others;
  want.push_back(L"a.txt");
  want.push_back(held);
  want.push_back(L"a.txt.~lm4.tmp");
  EXPECT_EQ(folder_entries(dir.path()), sorted(want));
  for (const std::wstring& name : others)
    EXPECT_EQ(dir.read_file(name), "other") << testing::PrintToString(name);

  // Once it is let go, the next save removes it.
  CloseHandle(running);
  EXPECT_TRUE(save_line(writer, dir / L"a.txt", L"newer"));
  want.erase(std::find(want.begin(), want.end(), held));
  EXPECT_EQ(folder_entries(dir.path()), sorted(want));
}

TEST(TextFileWSave, TwoSavesOfOneFileAtOnceLeaveEachOthersTemporaryFileAlone) {
  TempDir dir;
  const std::wstring target = dir / L"a.txt";
  ASSERT_TRUE(dir.write_file(L"a.txt", "old"));
  zevo::TextFileW first(kCsLatin1, zevo::kLineEndCrLf), second(kCsLatin1, zevo::kLineEndCrLf);
  ASSERT_TRUE(first.open(target.c_str(), zevo::TextFileW::kNeverInPlace));
  first.write_line(L"first", 5, true);
  ASSERT_TRUE(second.open(target.c_str(), zevo::TextFileW::kNeverInPlace));
  second.write_line(L"second", 6, true);
  EXPECT_EQ(folder_entries(dir.path()), sorted({L"a.txt", L"a.txt.~lm1.tmp", L"a.txt.~lm2.tmp"}));
  EXPECT_TRUE(first.close());
  EXPECT_EQ(dir.read_file(L"a.txt"), "first");
  EXPECT_TRUE(second.close());
  EXPECT_EQ(dir.read_file(L"a.txt"), "second");
  EXPECT_EQ(folder_entries(dir.path()), std::vector<std::wstring>{L"a.txt"});
}

TEST(TextFileWSave, TheNewFileKeepsTheOldOnesAttributes) {
  TempDir dir;
  const std::wstring target = dir / L"saved.txt";
  const DWORD kShown = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  struct Case {
    DWORD set;
    DWORD kept;  // of kShown | ARCHIVE
  };
  const Case cases[] = {
      {FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN},
      {FILE_ATTRIBUTE_SYSTEM, FILE_ATTRIBUTE_SYSTEM},
      {kShown | FILE_ATTRIBUTE_ARCHIVE, kShown | FILE_ATTRIBUTE_ARCHIVE},
      // After a hidden one, a plain one stays plain.
      {FILE_ATTRIBUTE_NORMAL, 0},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(dir.write_file(L"saved.txt", "old"));
    ASSERT_TRUE(SetFileAttributesW(target.c_str(), c.set));
    ASSERT_EQ(GetFileAttributesW(target.c_str()) & kShown, c.set & kShown)
        << "the file system keeps no such attributes";
    zevo::TextFileW writer(kCsLatin1, zevo::kLineEndCrLf);
    EXPECT_TRUE(save_line(writer, target, L"new")) << c.set;
    EXPECT_EQ(dir.read_file(L"saved.txt"), "new");
    const DWORD after = GetFileAttributesW(target.c_str());
    EXPECT_EQ(after & kShown, c.kept & kShown) << c.set;
    if (c.kept & FILE_ATTRIBUTE_ARCHIVE) {
      EXPECT_TRUE(after & FILE_ATTRIBUTE_ARCHIVE) << c.set;
    }
    EXPECT_EQ(folder_entries(dir.path()), std::vector<std::wstring>{L"saved.txt"});
    ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL));
  }
}

FILETIME created(const std::wstring& name) {
  FILETIME time = {};
  HANDLE file = CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    GetFileTime(file, &time, nullptr, nullptr);
    CloseHandle(file);
  }
  return time;
}

bool same(const FILETIME& a, const FILETIME& b) {
  return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

TEST(TextFileWSave, TheNewFileKeepsTheOldOnesCreationTime) {
  TempDir dir;
  const std::wstring target = dir / L"saved.txt";
  ASSERT_TRUE(dir.write_file(L"saved.txt", "old"));
  // 2001-02-03 04:05:06 UTC.
  const SYSTEMTIME when = {2001, 2, 6, 3, 4, 5, 6, 0};
  FILETIME old_time;
  ASSERT_TRUE(SystemTimeToFileTime(&when, &old_time));
  HANDLE file = CreateFileW(target.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  SetFileTime(file, &old_time, nullptr, nullptr);
  CloseHandle(file);
  // Wine keeps no creation time of its own (it shows the time of the last
  // change of the file's record): there is nothing to keep.
  if (!same(created(target), old_time)) GTEST_SKIP() << "the file system keeps no creation time";

  zevo::TextFileW writer(kCsLatin1, zevo::kLineEndCrLf);
  EXPECT_TRUE(save_line(writer, target, L"new"));
  EXPECT_EQ(dir.read_file(L"saved.txt"), "new");
  EXPECT_TRUE(same(created(target), old_time));
}

// The access rules of a file as text (SDDL), empty when they cannot be read.
std::wstring access_rules(const std::wstring& name) {
  DWORD size = 0;
  GetFileSecurityW(name.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &size);
  if (size == 0) return L"";
  std::vector<BYTE> descriptor(size);
  if (!GetFileSecurityW(name.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), size, &size))
    return L"";
  wchar_t* text = nullptr;
  if (!ConvertSecurityDescriptorToStringSecurityDescriptorW(
          descriptor.data(), SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text, nullptr))
    return L"";
  std::wstring rules = text;
  LocalFree(text);
  return rules;
}

bool set_access_rules(const std::wstring& name, const wchar_t* sddl) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor,
                                                            nullptr))
    return false;
  bool set = SetFileSecurityW(name.c_str(), DACL_SECURITY_INFORMATION, descriptor) != FALSE;
  LocalFree(descriptor);
  return set;
}

TEST(TextFileWSave, TheNewFileKeepsTheOldOnesSecurity) {
  TempDir dir;
  const std::wstring target = dir / L"saved.txt";
  // Rules a new file in the folder would not get (and that let the saver
  // replace it): everyone may do anything, the users of the machine once
  // more only read.
  const wchar_t* const kRules = L"D:P(A;;FA;;;WD)(A;;FR;;;BU)";
  ASSERT_TRUE(dir.write_file(L"saved.txt", "old"));
  ASSERT_TRUE(dir.write_file(L"fresh.txt", "fresh"));
  ASSERT_TRUE(set_access_rules(target, kRules));
  const std::wstring rules = access_rules(target);
  if (rules.empty() || rules == access_rules(dir / L"fresh.txt"))
    GTEST_SKIP() << "the file system keeps no access rules of a file";

  zevo::TextFileW writer(kCsLatin1, zevo::kLineEndCrLf);
  EXPECT_TRUE(save_line(writer, target, L"new")) << writer.error();
  EXPECT_EQ(dir.read_file(L"saved.txt"), "new");
  EXPECT_EQ(access_rules(target), rules);
}

TEST(TextFileWSave, AFileWithSeveralHardLinksGetsTheNewTextUnderTheSavedNameOnly) {
  TempDir dir;
  const std::wstring target = dir / L"saved.txt";
  ASSERT_TRUE(dir.write_file(L"saved.txt", "old"));
  if (!CreateHardLinkW((dir / L"other name.txt").c_str(), target.c_str(), nullptr))
    GTEST_SKIP() << "the file system makes no hard links";

  zevo::TextFileW writer(kCsLatin1, zevo::kLineEndCrLf);
  EXPECT_TRUE(save_line(writer, target, L"new"));
  EXPECT_EQ(dir.read_file(L"saved.txt"), "new");
  EXPECT_EQ(dir.read_file(L"other name.txt"), "old");
  EXPECT_EQ(folder_entries(dir.path()), sorted({L"other name.txt", L"saved.txt"}));
}

TEST(TextFileWSave, ASymbolicLinkIsSavedThroughAndStaysALink) {
  TempDir dir;
  ASSERT_TRUE(dir.make_dir(L"real"));
  ASSERT_TRUE(dir.write_file(L"real\\file.txt", "old"));
  const std::wstring link = dir / L"link.txt";
  // Wine 8 says it made the link and makes none.
  if (!CreateSymbolicLinkW(link.c_str(), (dir / L"real\\file.txt").c_str(), 0) ||
      !(GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) ||
      GetFileAttributesW(link.c_str()) == INVALID_FILE_ATTRIBUTES)
    GTEST_SKIP() << "the system makes no symbolic links here";

  zevo::TextFileW writer(kCsLatin1, zevo::kLineEndCrLf);
  EXPECT_TRUE(save_line(writer, link, L"new"));
  EXPECT_EQ(dir.read_file(L"real\\file.txt"), "new");
  EXPECT_TRUE(GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);
  EXPECT_EQ(folder_entries(dir / L"real"), std::vector<std::wstring>{L"file.txt"});
}

// A folder under dir whose full path is length characters long (folders of
// at most 40 characters each), made through the \\?\ form that takes paths
// beyond MAX_PATH; empty when it cannot be made.
std::wstring deep_folder(const TempDir& dir, size_t length) {
  std::wstring folder = dir.path();
  while (folder.size() + 1 < length) {
    const size_t part = std::min<size_t>(40, length - folder.size() - 1);
    folder += L"\\" + std::wstring(part, L'd');
    if (!CreateDirectoryW((L"\\\\?\\" + folder).c_str(), nullptr)) return L"";
  }
  return folder.size() == length ? folder : L"";
}

TEST(TextFileWSave, PathsBeyondMaxPathAreSavedThroughATemporaryFile) {
  // A target that fits MAX_PATH with a temporary name that does not
  // ("\\t.txt" and ".~lm1.tmp" after 248 characters), and one that does not
  // fit itself.
  for (size_t length : {MAX_PATH - 12, MAX_PATH + 40}) {
    TempDir dir;
    const std::wstring folder = deep_folder(dir, length);
    ASSERT_FALSE(folder.empty());
    const std::wstring target = folder + L"\\t.txt";
    zevo::TextFileW writer(kCsLatin1, zevo::kLineEndCrLf);
    for (const std::string text : {"first", "second"}) {
      const std::wstring line(text.begin(), text.end());
      EXPECT_TRUE(save_line(writer, target, line, zevo::TextFileW::kNeverInPlace))
          << target.size() << " error " << writer.error();
      EXPECT_EQ(lumora_test::read_file_bytes(L"\\\\?\\" + target), text) << target.size();
    }
    EXPECT_EQ(folder_entries(L"\\\\?\\" + folder), std::vector<std::wstring>{L"t.txt"})
        << target.size();
  }
}

// Only a name too long for the suffix of a temporary file (a file name has at
// most 255 characters) is written in place; a kill then leaves it cut short.
TEST(TextFileWSave, ANameWithNoRoomForTheSuffixIsWrittenInPlaceOnlyWhereAllowed) {
  TempDir dir;
  const std::wstring name(250, L'n');
  ASSERT_TRUE(dir.write_file(name, "old"));
  zevo::TextFileW writer(kCsLatin1, zevo::kLineEndCrLf);
  EXPECT_FALSE(writer.open((dir / name).c_str(), zevo::TextFileW::kNeverInPlace));
  EXPECT_NE(writer.error(), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(dir.read_file(name), "old");

  ASSERT_TRUE(writer.open((dir / name).c_str()));
  EXPECT_TRUE(writer.in_place());
  writer.write_line(L"new", 3, true);
  EXPECT_TRUE(writer.close());
  EXPECT_EQ(writer.error(), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(dir.read_file(name), "new");
  EXPECT_EQ(folder_entries(dir.path()), std::vector<std::wstring>{name});
}

}  // namespace
