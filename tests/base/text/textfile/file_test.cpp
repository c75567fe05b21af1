#include "base/file_r.h"
#include "base/file_w.h"
#include "base/find_file.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

// The size of a file as another reader sees it while it is still open.
DWORD size_on_disk(const std::wstring& name) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(name.c_str(), GetFileExInfoStandard, &data)) return 0xFFFFFFFF;
  return data.nFileSizeLow;
}

TEST(FileR, MapsContentAndEmptyFiles) {
  lumora_test::TempDir dir;
  ASSERT_TRUE(dir.write_file(L"empty.txt", ""));
  ASSERT_TRUE(dir.write_file(L"text.txt", "hello\r\n"));
  zevo::FileR f;
  ASSERT_TRUE(f.open((dir / L"empty.txt").c_str()));
  EXPECT_EQ(f.size(), 0u);
  EXPECT_NE(f.base(), nullptr);
  ASSERT_TRUE(f.open((dir / L"text.txt").c_str()));  // reopening closes the first
  ASSERT_EQ(f.size(), 7u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.base()), 7), "hello\r\n");
  f.close();
  f.close();  // harmless when closed
  EXPECT_FALSE(f.is_open());
  EXPECT_FALSE(f.open((dir / L"missing.txt").c_str()));
  EXPECT_FALSE(f.is_open());
}

TEST(FileW, OpenCreatesOrRequiresAnExistingFile) {
  lumora_test::TempDir dir;
  zevo::FileW f;
  EXPECT_FALSE(f.open((dir / L"missing.txt").c_str(), false));
  EXPECT_FALSE(f.close());  // nothing was open
  ASSERT_TRUE(dir.write_file(L"old.txt", "0123456789"));
  ASSERT_TRUE(f.open((dir / L"old.txt").c_str(), false));
  f.write("ab", 2);
  EXPECT_TRUE(f.close());
  // Opening an existing file writes from offset 0 over the old bytes.
  EXPECT_EQ(dir.read_file(L"old.txt"), "ab23456789");
  ASSERT_TRUE(f.open((dir / L"old.txt").c_str(), true));
  f.write("xyz", 3);
  EXPECT_TRUE(f.close());
  EXPECT_EQ(dir.read_file(L"old.txt"), "xyz");
}

TEST(FileW, WritesOutOneFullBufferAtATime) {
  lumora_test::TempDir dir;
  const std::wstring name = dir / L"out.bin";
  const uint32_t buffer = zevo::FileW::kBufferSize;
  std::string block(buffer, 'b');
  for (size_t i = 0; i < block.size(); ++i)
    block[i] = static_cast<char>(i * 7);
  {
    zevo::FileW f;
    ASSERT_TRUE(f.open(name.c_str(), true));
    f.write(block.data(), buffer);
    EXPECT_EQ(size_on_disk(name), buffer);  // a write that fills the buffer goes out at once
    EXPECT_TRUE(f.close());
    EXPECT_EQ(size_on_disk(name), buffer);  // and close has nothing left to write
  }
  EXPECT_EQ(dir.read_file(L"out.bin"), block);
  {
    zevo::FileW f;
    ASSERT_TRUE(f.open(name.c_str(), true));
    for (uint32_t i = 0; i < buffer; ++i)
      f.write_byte(static_cast<uint8_t>(block[i]));
    // Single bytes never fill the last byte of the buffer.
    EXPECT_EQ(size_on_disk(name), buffer - 1);
  }  // the destructor closes and flushes
  EXPECT_EQ(dir.read_file(L"out.bin"), block);
  {
    zevo::FileW f;
    ASSERT_TRUE(f.open(name.c_str(), true));
    // Three whole buffers and part of a fourth, after the first five bytes.
    std::string big(3 * buffer + 3392 - 5, 'x');
    f.write("12345", 5);
    f.write(big.data(), static_cast<uint32_t>(big.size()));
    EXPECT_EQ(size_on_disk(name), 3u * buffer);  // three whole buffers so far
    f.write_byte('!');
    EXPECT_TRUE(f.flush_to_disk());
    EXPECT_EQ(size_on_disk(name), 3u * buffer + 3392 + 1);
    EXPECT_TRUE(f.close());
  }
  EXPECT_EQ(dir.read_file(L"out.bin"), "12345" + std::string(3 * buffer + 3392 - 5, 'x') + "!");
}

TEST(FileW, RemembersAFailedWriteAndReportsItAtClose) {
  // A pipe whose reading end is gone makes every write fail.
  // Named per process: these tests may run in several processes at once.
  const std::wstring pipe =
      L"\\\\.\\pipe\\lumora-filew-test-" + std::to_wstring(GetCurrentProcessId());
  const wchar_t* pipe_name = pipe.c_str();
  HANDLE server =
      CreateNamedPipeW(pipe_name, PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE, 1, 4096, 4096, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  zevo::FileW f;
  ASSERT_TRUE(f.open(pipe_name, false));
  ConnectNamedPipe(server, nullptr);
  CloseHandle(server);
  // More than a buffer: the first one goes out at once.
  std::string data(zevo::FileW::kBufferSize + 4464, 'p');
  f.write(data.data(), static_cast<uint32_t>(data.size()));
  EXPECT_FALSE(f.ok());
  // The first failure's reason is the one kept.
  const DWORD first = f.error();
  EXPECT_NE(first, static_cast<DWORD>(ERROR_SUCCESS));
  f.write("more", 4);
  EXPECT_FALSE(f.close());
  EXPECT_EQ(f.error(), first);
  // A new file starts with a clean record.
  lumora_test::TempDir dir;
  ASSERT_TRUE(f.open((dir / L"fine.txt").c_str(), true));
  EXPECT_EQ(f.error(), static_cast<DWORD>(ERROR_SUCCESS));
  f.write("ok", 2);
  EXPECT_TRUE(f.ok());
  EXPECT_TRUE(f.close());
}

// Written behind: whatever way the bytes come (whole buffers, pieces, single
// bytes, room and commit), the file gets them all in order, past more than
// one flush on the worker; flush_to_disk returns with all of them written.
TEST(FileW, WrittenBehindGetsEveryByteInOrder) {
  lumora_test::TempDir dir;
  const std::wstring name = dir / L"behind.bin";
  std::string expected;
  zevo::FileW f;
  ASSERT_TRUE(f.open(name.c_str(), true));
  f.write_behind();
  uint32_t seed = 1;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  while (expected.size() < zevo::FileW::kFlushBehindBytes + 300000) {
    const uint32_t n = next() % 5000;
    switch (next() % 3) {
      case 0: {
        std::string piece(n, '\0');
        for (auto& c : piece)
          c = static_cast<char>(next() >> 16);
        f.write(piece.data(), n);
        expected += piece;
        break;
      }
      case 1: {
        uint8_t* room = f.room(n);
        for (uint32_t i = 0; i < n; ++i)
          room[i] = static_cast<uint8_t>(i * 31 + n);
        f.commit(n);
        expected.append(reinterpret_cast<const char*>(room), n);
        break;
      }
      default:
        f.write_byte(static_cast<uint8_t>(n));
        expected += static_cast<char>(n);
        break;
    }
  }
  EXPECT_TRUE(f.flush_to_disk());
  EXPECT_EQ(size_on_disk(name), expected.size());
  f.write("end", 3);
  EXPECT_TRUE(f.close());
  EXPECT_EQ(dir.read_file(L"behind.bin"), expected + "end");
}

// The worker's failed writes reach the caller at close, with the first
// reason; the next file is written behind only when asked again, and clean.
TEST(FileW, WrittenBehindReportsAFailedWriteAtClose) {
  const std::wstring pipe =
      L"\\\\.\\pipe\\lumora-filew-behind-test-" + std::to_wstring(GetCurrentProcessId());
  HANDLE server = CreateNamedPipeW(pipe.c_str(), PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE, 1, 4096, 4096,
                                   0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  zevo::FileW f;
  ASSERT_TRUE(f.open(pipe.c_str(), false));
  f.write_behind();
  ConnectNamedPipe(server, nullptr);
  CloseHandle(server);
  // Four full buffers and part of a fifth.
  std::string data(4 * zevo::FileW::kBufferSize + 37856, 'p');
  f.write(data.data(), static_cast<uint32_t>(data.size()));
  EXPECT_FALSE(f.close());
  EXPECT_NE(f.error(), static_cast<DWORD>(ERROR_SUCCESS));
  lumora_test::TempDir dir;
  ASSERT_TRUE(f.open((dir / L"fine.txt").c_str(), true));
  EXPECT_EQ(f.error(), static_cast<DWORD>(ERROR_SUCCESS));
  f.write(data.data(), static_cast<uint32_t>(data.size()));
  // Not written behind: the full buffers are in the file at once.
  EXPECT_EQ(size_on_disk(dir / L"fine.txt"), 4u * zevo::FileW::kBufferSize);
  EXPECT_TRUE(f.close());
  EXPECT_EQ(dir.read_file(L"fine.txt"), data);
}

TEST(FileW, OpenNewTakesOverNoFileAndAFailedOpenSaysWhy) {
  lumora_test::TempDir dir;
  const std::wstring name = dir / L"new.txt";
  zevo::FileW f;
  ASSERT_TRUE(f.open_new(name.c_str()));
  f.write("mine", 4);
  EXPECT_TRUE(f.close());
  EXPECT_FALSE(f.open_new(name.c_str()));
  EXPECT_EQ(f.error(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  EXPECT_EQ(dir.read_file(L"new.txt"), "mine");
  EXPECT_FALSE(f.open((dir / L"no such folder\\x.txt").c_str(), true));
  EXPECT_EQ(f.error(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

std::set<std::wstring> all_names(zevo::FindFile& find, const std::wstring& pattern) {
  std::set<std::wstring> names;
  if (!find.begin(pattern.c_str())) return names;
  WIN32_FIND_DATAW record;
  while (find.next(&record))
    names.insert(record.cFileName);
  return names;
}

TEST(FindFile, EnumeratesMatchesWithoutDotEntries) {
  lumora_test::TempDir dir;
  ASSERT_TRUE(dir.write_file(L"c.kwd"));
  ASSERT_TRUE(dir.write_file(L"html.kwd"));
  ASSERT_TRUE(dir.write_file(L"c.lay"));
  ASSERT_TRUE(dir.make_dir(L"empty"));

  zevo::FindFile find;
  EXPECT_EQ(all_names(find, dir / L"*.kwd"), (std::set<std::wstring>{L"c.kwd", L"html.kwd"}));
  EXPECT_EQ(all_names(find, dir / L"*"),
            (std::set<std::wstring>{L"c.kwd", L"html.kwd", L"c.lay", L"empty"}));
  // Only "." and ".." match: nothing to hand out.
  EXPECT_FALSE(find.begin((dir / L"empty\\*").c_str()));
  WIN32_FIND_DATAW record;
  EXPECT_FALSE(find.next(&record));
  EXPECT_FALSE(find.begin((dir / L"*.none").c_str()));

  ASSERT_TRUE(find.begin((dir / L"*.lay").c_str()));
  find.close();
  EXPECT_FALSE(find.next(&record));  // closed

  EXPECT_TRUE(zevo::FindFile::find_first((dir / L"*.lay").c_str(), &record));
  EXPECT_STREQ(record.cFileName, L"c.lay");
  EXPECT_FALSE(zevo::FindFile::find_first((dir / L"empty\\*").c_str(), &record));
}

}  // namespace
