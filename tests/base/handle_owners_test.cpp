// The classes that hold files, views, searches and named mutexes let go of
// them: on close, on reopening, after a failed open and at their end. What
// they hold is seen from outside: a file or folder that cannot be opened
// without sharing is still open; a view's address is still mapped; a named
// mutex's name exists while a handle to it does.
#include "base/file_r.h"
#include "base/file_w.h"
#include "base/find_file.h"
#include "base/mutex.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

namespace {

using lumora_test::TempDir;

// Whether this process still has the file or folder open (which forbids an
// open without sharing).
bool held(const std::wstring& path) {
  HANDLE alone = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                             FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (alone == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
  CloseHandle(alone);
  return false;
}

bool mapped(const void* address) {
  MEMORY_BASIC_INFORMATION info;
  return VirtualQuery(address, &info, sizeof info) == sizeof info && info.Type == MEM_MAPPED;
}

TEST(FileR, LetsGoOfTheFileAndItsView) {
  TempDir dir;
  const std::wstring text = dir / L"text.txt";
  const std::wstring other = dir / L"other.txt";
  const std::wstring empty = dir / L"empty.txt";
  ASSERT_TRUE(dir.write_file(L"text.txt", "some text"));
  ASSERT_TRUE(dir.write_file(L"other.txt", "other text"));
  ASSERT_TRUE(dir.write_file(L"empty.txt", ""));

  auto f = std::make_unique<zevo::FileR>();
  ASSERT_TRUE(f->open(text.c_str()));
  const uint8_t* view = f->base();
  EXPECT_TRUE(held(text));
  EXPECT_TRUE(mapped(view));
  f->close();
  EXPECT_FALSE(held(text));
  EXPECT_FALSE(mapped(view));

  // Reopening lets go of the first file (its view's address may well be
  // reused by the new view); so does a failed open.
  ASSERT_TRUE(f->open(text.c_str()));
  ASSERT_TRUE(f->open(other.c_str()));
  EXPECT_FALSE(held(text));
  EXPECT_TRUE(held(other));
  view = f->base();
  EXPECT_FALSE(f->open((dir / L"missing.txt").c_str()));
  EXPECT_FALSE(held(other));
  EXPECT_FALSE(mapped(view));

  // An empty file maps nothing but is held all the same, until the end.
  ASSERT_TRUE(f->open(empty.c_str()));
  EXPECT_TRUE(held(empty));
  f.reset();
  EXPECT_FALSE(held(empty));

  f = std::make_unique<zevo::FileR>();
  ASSERT_TRUE(f->open(text.c_str()));
  view = f->base();
  f.reset();
  EXPECT_FALSE(held(text));
  EXPECT_FALSE(mapped(view));
}

TEST(FileW, LetsGoOfTheFile) {
  TempDir dir;
  const std::wstring first = dir / L"first.txt";
  const std::wstring second = dir / L"second.txt";
  auto f = std::make_unique<zevo::FileW>();
  ASSERT_TRUE(f->open(first.c_str(), true));
  EXPECT_TRUE(held(first));
  EXPECT_TRUE(f->close());
  EXPECT_FALSE(held(first));

  ASSERT_TRUE(f->open(first.c_str(), true));
  ASSERT_TRUE(f->open(second.c_str(), true));  // closes the first
  EXPECT_FALSE(held(first));
  EXPECT_TRUE(held(second));
  EXPECT_FALSE(f->open((dir / L"missing.txt").c_str(), false));
  EXPECT_FALSE(held(second));

  ASSERT_TRUE(f->open(first.c_str(), false));
  f.reset();
  EXPECT_FALSE(held(first));
}

TEST(FindFile, LetsGoOfItsSearch) {
  TempDir dir;
  ASSERT_TRUE(dir.make_dir(L"one"));
  ASSERT_TRUE(dir.make_dir(L"two"));
  ASSERT_TRUE(dir.make_dir(L"dots"));  // only "." and ".." match in it
  ASSERT_TRUE(dir.write_file(L"one\\a.kwd"));
  ASSERT_TRUE(dir.write_file(L"two\\b.kwd"));
  const std::wstring one = dir / L"one";
  const std::wstring two = dir / L"two";

  auto find = std::make_unique<zevo::FindFile>();
  ASSERT_TRUE(find->begin((one + L"\\*").c_str()));
  EXPECT_TRUE(held(one));
  find->close();
  EXPECT_FALSE(held(one));

  ASSERT_TRUE(find->begin((one + L"\\*").c_str()));
  ASSERT_TRUE(find->begin((two + L"\\*").c_str()));  // ends the first search
  EXPECT_FALSE(held(one));
  EXPECT_TRUE(held(two));
  // A search that finds only the dot entries is not kept.
  EXPECT_FALSE(find->begin((dir / L"dots\\*").c_str()));
  EXPECT_FALSE(held(two));
  EXPECT_FALSE(held(dir / L"dots"));

  ASSERT_TRUE(find->begin((one + L"\\*").c_str()));
  find.reset();
  EXPECT_FALSE(held(one));

  WIN32_FIND_DATAW record;
  ASSERT_TRUE(zevo::FindFile::find_first((two + L"\\*").c_str(), &record));
  EXPECT_FALSE(held(two));
  EXPECT_FALSE(zevo::FindFile::find_first((dir / L"dots\\*").c_str(), &record));
  EXPECT_FALSE(held(dir / L"dots"));
}

TEST(Mutex, ClosesItsHandleAtTheEnd) {
  // A named mutex exists while any handle to it is open.
  const std::wstring name = L"Lumora_test_closes_" + std::to_wstring(GetCurrentProcessId());
  auto mutex = std::make_unique<zevo::Mutex>(name.c_str());
  ASSERT_NE(mutex->handle(), nullptr);
  HANDLE seen = OpenMutexW(SYNCHRONIZE, FALSE, name.c_str());
  EXPECT_NE(seen, nullptr);
  if (seen) CloseHandle(seen);
  mutex.reset();
  seen = OpenMutexW(SYNCHRONIZE, FALSE, name.c_str());
  EXPECT_EQ(seen, nullptr);
  if (seen) CloseHandle(seen);
}

}  // namespace
