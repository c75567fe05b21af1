// Writes the benchmarks' usual C-like text to a file, for benchmarks that
// time other programs opening it:
//
//   c_file MEGABYTES FILE    (100 MB is about 2 million lines)
#include "bench/bench_support.h"

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: c_file MEGABYTES FILE\n");
    return 2;
  }
  const double megabytes = std::wcstod(argv[1], nullptr);
  if (!(megabytes > 0)) {
    std::fprintf(stderr, "c_file: the size must be a number of megabytes over 0\n");
    return 2;
  }
  if (!write_file(argv[2],
                  make_c_like_lines(static_cast<size_t>(megabytes * 1048576), 20261222u))) {
    std::fprintf(stderr, "c_file: cannot write the file\n");
    return 1;
  }
  return 0;
}
