// The shipped program files themselves: the program's application manifest
// (themed common controls, system DPI awareness, the supported Windows
// versions), the large-address-aware flag, and imports of Windows' own DLLs
// only, so that it runs on a bare machine; and the converter lmconv, which
// has no window and imports none of the window DLLs.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

namespace {

// LUMORA_EXE and LMCONV_EXE: the programs' paths, given by the build.
const wchar_t* program_path() {
  return LUMORA_EXE;
}
const wchar_t* converter_path() {
  return LMCONV_EXE;
}

std::string manifest_text() {
  HMODULE image = LoadLibraryExW(program_path(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!image) return "";
  std::string text;
  HRSRC found = FindResourceW(image, MAKEINTRESOURCEW(1), RT_MANIFEST);
  if (found) {
    const DWORD size = SizeofResource(image, found);
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(image, found)));
    if (bytes) text.assign(bytes, size);
  }
  FreeLibrary(image);
  return text;
}

TEST(ProgramImage, TheManifestAsksForThemedControlsAndPerMonitorDpiAwareness) {
  const std::string m = manifest_text();
  ASSERT_FALSE(m.empty()) << "no manifest in the program";
  EXPECT_NE(std::string::npos,
            m.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""));
  // Per monitor (v2 from Windows 10 1703, v1 on 8.1), the system's DPI before.
  EXPECT_NE(std::string::npos, m.find(">PerMonitorV2, PerMonitor</dpiAwareness>"));
  EXPECT_NE(std::string::npos, m.find(">true/pm</dpiAware>"));
  EXPECT_NE(std::string::npos, m.find("level=\"asInvoker\""));
  for (const char* os :
       {"35138b9a-5d96-4fbd-8e2d-a2440225f93a", "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38",
        "1f676c76-80e1-4239-95bb-83d0f6d0da78", "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"})
    EXPECT_NE(std::string::npos, m.find(os)) << os;
}

// The headers and import names of a program file, read as bytes.
class Image {
 public:
  explicit Image(const wchar_t* path) {
    HANDLE file =
        CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD size = GetFileSize(file, nullptr), read = 0;
    bytes_.resize(size);
    ReadFile(file, &bytes_[0], size, &read, nullptr);
    CloseHandle(file);
    if (read != size) bytes_.clear();
  }
  const IMAGE_NT_HEADERS32* headers() const {
    if (bytes_.size() < sizeof(IMAGE_DOS_HEADER)) return nullptr;
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(bytes_.data());
    return reinterpret_cast<const IMAGE_NT_HEADERS32*>(bytes_.data() + dos->e_lfanew);
  }
  // File offset of a relative virtual address.
  size_t offset_of(DWORD rva) const {
    const IMAGE_NT_HEADERS32* nt = headers();
    const IMAGE_SECTION_HEADER* s = IMAGE_FIRST_SECTION(nt);
    for (int i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++s) {
      if (rva >= s->VirtualAddress && rva < s->VirtualAddress + s->SizeOfRawData)
        return rva - s->VirtualAddress + s->PointerToRawData;
    }
    return 0;
  }
  std::set<std::string> imports() const {
    std::set<std::string> names;
    const IMAGE_DATA_DIRECTORY& dir =
        headers()->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(bytes_.data() +
                                                                   offset_of(dir.VirtualAddress));
         d->Name; ++d) {
      std::string name(bytes_.data() + offset_of(d->Name));
      std::transform(name.begin(), name.end(), name.begin(),
                     [](char c) { return static_cast<char>(std::tolower(c)); });
      names.insert(name);
    }
    return names;
  }

 private:
  std::string bytes_;
};

TEST(ProgramImage, LargeAddressAwareAndOnlyWindowsDlls) {
  Image image(program_path());
  ASSERT_NE(nullptr, image.headers());
  EXPECT_TRUE(image.headers()->FileHeader.Characteristics & IMAGE_FILE_LARGE_ADDRESS_AWARE);
  const std::set<std::string> system = {
      "advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll",  "imm32.dll",   "kernel32.dll",
      "msvcrt.dll",   "ole32.dll",    "shell32.dll",  "user32.dll", "shlwapi.dll", "version.dll"};
  const std::set<std::string> imports = image.imports();
  EXPECT_TRUE(imports.count("kernel32.dll"));
  for (const std::string& name : imports)
    EXPECT_TRUE(system.count(name)) << name << " is not one of Windows' own DLLs";
  // The program's windows need these; the converter's test below must not
  // pass by reading an image that imports nothing.
  for (const char* window_dll : {"user32.dll", "comctl32.dll", "ole32.dll"})
    EXPECT_TRUE(imports.count(window_dll)) << window_dll;
}

TEST(ProgramImage, TheConverterImportsNoWindowDll) {
  Image image(converter_path());
  ASSERT_NE(nullptr, image.headers());
  const std::set<std::string> imports = image.imports();
  EXPECT_TRUE(imports.count("kernel32.dll"));
  for (const char* window_dll : {"user32.dll", "comctl32.dll", "ole32.dll"})
    EXPECT_FALSE(imports.count(window_dll)) << "lmconv.exe imports " << window_dll;
}

}  // namespace
