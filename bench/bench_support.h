// What the benchmarks share: their usual text, writing it to a file, loading
// that file into a document as the program does, and running the messages a
// window has waiting.
#pragma once

#include "bench/bench_file.h"
#include "base/text/charset_id.h"
#include "base/text/text_file_r.h"
#include "editor/doc/document.h"

#include <windows.h>

#include <memory>
#include <random>
#include <string>
#include <utility>

// Lines of 0 to 99 letters with the odd tab, as C-like text: at 100 MB
// about 2 million lines.
inline std::string make_c_like_lines(size_t bytes, unsigned seed) {
  std::mt19937 rng(seed);
  std::string out;
  out.reserve(bytes + 128);
  while (out.size() < bytes) {
    int n = static_cast<int>(rng() % 100);
    if (rng() % 4 == 0) out += '\t', --n;
    for (int i = 0; i < n; ++i)
      out += static_cast<char>(i % 7 == 6 ? ' ' : 'a' + rng() % 26);
    out += '\n';
  }
  return out;
}

// Writes the text to file `name` and loads it as UTF-8 into the document.
inline bool load(scrivel::doc::Document& doc, const std::string& text, const std::wstring& name) {
  if (!write_file(name, text)) return false;
  auto reader = std::make_unique<zevo::TextFileR>(zevo::kCsUtf8);
  if (!reader->open(name.c_str())) return false;
  return doc.open_file(std::move(reader)).text_in;
}

inline void pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}
