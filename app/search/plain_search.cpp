#include "app/search/plain_search.h"

#include <cwchar>

namespace lumora {
namespace {

// The owned copy of a zero-terminated pattern; its length goes to *length.
std::unique_ptr<wchar_t[]> copy_pattern(const wchar_t* pattern, int32_t* length) {
  const size_t n = std::wcslen(pattern);
  std::unique_ptr<wchar_t[]> copy(new wchar_t[n + 1]);
  std::wmemcpy(copy.get(), pattern, n + 1);
  *length = static_cast<int32_t>(n);
  return copy;
}

}  // namespace

template <class Fold>
NSearch<Fold>::NSearch(const wchar_t* pattern) : pattern_(copy_pattern(pattern, &length_)) {
  for (int32_t& k : skip_)
    k = -1;
  // Rising positions: the last occurrence of each unit wins.
  for (int32_t i = 0; i < length_; ++i)
    skip_[static_cast<uint16_t>(Fold::fold(pattern_[i]))] = i;
}

template <class Fold>
SearchResult NSearch<Fold>::search(const wchar_t* text, uint32_t length, uint32_t start,
                                   uint32_t* begin, uint32_t* end) {
  const int32_t m = length_;
  const wchar_t* p = pattern_.get();
  if (start > length) return SearchResult::not_found;
  const int32_t last = static_cast<int32_t>(length - start) - m;  // the largest offset
  if (last < 0) return SearchResult::not_found;
  const wchar_t* t = text + start;
  if (m == 0) {
    *begin = *end = start;
    return SearchResult::found;
  }
  int32_t d = 0;
  while (d <= last) {
    int32_t i = m - 1;
    wchar_t u;
    while ((u = Fold::fold(t[d + i])) == Fold::fold(p[i])) {
      if (i == 0) {
        *begin = start + static_cast<uint32_t>(d);
        *end = *begin + static_cast<uint32_t>(m);
        return SearchResult::found;
      }
      --i;
    }
    const int32_t k = skip_[static_cast<uint16_t>(u)];
    d += k < i ? i - k : 1;
  }
  return SearchResult::not_found;
}

template <class Fold>
NSearchRev<Fold>::NSearchRev(const wchar_t* pattern) : pattern_(copy_pattern(pattern, &length_)) {
  for (int32_t& k : skip_)
    k = -1;
  // Falling positions: the first occurrence of each unit wins.
  for (int32_t i = length_ - 1; i >= 0; --i)
    skip_[static_cast<uint16_t>(Fold::fold(pattern_[i]))] = i;
}

template <class Fold>
SearchResult NSearchRev<Fold>::search(const wchar_t* text, uint32_t length, uint32_t start,
                                      uint32_t* begin, uint32_t* end) {
  const int32_t m = length_;
  const wchar_t* p = pattern_.get();
  const int32_t n = static_cast<int32_t>(length);
  const int32_t s = start > length ? n : static_cast<int32_t>(start);
  int32_t b = s < n - m ? s : n - m;
  if (b < 0) return SearchResult::not_found;
  if (m == 0) {
    *begin = *end = static_cast<uint32_t>(s);
    return SearchResult::found;
  }
  while (b >= 0) {
    int32_t i = 0;
    wchar_t u;
    while ((u = Fold::fold(text[b + i])) == Fold::fold(p[i])) {
      if (++i == m) {
        *begin = static_cast<uint32_t>(b);
        *end = static_cast<uint32_t>(b + m);
        return SearchResult::found;
      }
    }
    const int32_t k = skip_[static_cast<uint16_t>(u)];
    b -= k == -1 ? m - i : (i < k ? k - i : 1);
  }
  return SearchResult::not_found;
}

template class NSearch<CaseSensitive>;
template class NSearch<IgnoreCase>;
template class NSearchRev<CaseSensitive>;
template class NSearchRev<IgnoreCase>;

}  // namespace lumora
