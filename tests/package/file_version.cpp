// Prints the version resource of a program file as Windows reads it for the
// file's properties: the fixed file version, then each text of its US English
// block, one "name value" line each, as UTF-8. The package test compares
// them with the version the build was given.
//
//   file_version FILE    exit 0 with the lines on stdout; 1 when the file
//                        has no version resource or it lacks that block
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string utf8(const wchar_t* text) {
  int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 1) return "";
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], bytes, nullptr, nullptr);
  out.pop_back();  // the terminating zero
  return out;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: file_version FILE\n");
    return 1;
  }
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeW(argv[1], &handle);
  std::vector<char> info(size);
  if (size == 0 || !GetFileVersionInfoW(argv[1], 0, size, info.data())) {
    std::fprintf(stderr, "file_version: no version resource\n");
    return 1;
  }
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) ||
      length < sizeof(VS_FIXEDFILEINFO)) {
    std::fprintf(stderr, "file_version: no fixed file version\n");
    return 1;
  }
  std::printf("FILEVERSION %u.%u.%u.%u\n", unsigned{HIWORD(fixed->dwFileVersionMS)},
              unsigned{LOWORD(fixed->dwFileVersionMS)}, unsigned{HIWORD(fixed->dwFileVersionLS)},
              unsigned{LOWORD(fixed->dwFileVersionLS)});
  for (const wchar_t* name : {L"ProductName", L"ProductVersion", L"FileDescription", L"FileVersion",
                              L"InternalName", L"OriginalFilename", L"LegalCopyright"}) {
    std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    wchar_t* value = nullptr;
    if (!VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) ||
        !value) {
      std::fprintf(stderr, "file_version: no %s\n", utf8(name).c_str());
      return 1;
    }
    std::printf("%s %s\n", utf8(name).c_str(), utf8(value).c_str());
  }
  return 0;
}
