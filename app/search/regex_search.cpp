#include "app/search/regex_search.h"

#include <cwchar>
#include <new>

namespace lumora {
namespace {

// wchar_t units are handed to the library as its UTF-16LE bytes in place.
static_assert(sizeof(wchar_t) == 2, "the document's units are 16-bit");

const OnigUChar* bytes_of(const wchar_t* units) {
  return reinterpret_cast<const OnigUChar*>(units);
}

// The library's one-time set-up, for the one encoding used.
void initialise_library() {
  static const int done = [] {
    OnigEncoding encodings[] = {ONIG_ENCODING_UTF16_LE};
    return onig_initialize(encodings, 1);
  }();
  (void)done;
}

}  // namespace

RSearch::RSearch(const wchar_t* pattern, bool case_sensitive, bool forward)
    : case_sensitive_(case_sensitive), region_(onig_region_new()), forward_(forward) {
  initialise_library();
  const size_t n = std::wcslen(pattern);
  // nothrow: only clone needs the copy, so without memory for it the engine
  // still searches and only the walk's worker threads go.
  pattern_.reset(new (std::nothrow) wchar_t[n + 1]);
  if (pattern_) std::wmemcpy(pattern_.get(), pattern, n + 1);
  const OnigUChar* p = bytes_of(pattern);
  OnigErrorInfo info = {};
  regex_t* built = nullptr;
  error_ = onig_new(&built, p, p + 2 * std::wcslen(pattern),
                    case_sensitive ? ONIG_OPTION_NONE : ONIG_OPTION_IGNORECASE,
                    ONIG_ENCODING_UTF16_LE, ONIG_SYNTAX_DEFAULT, &info);
  if (error_ != ONIG_NORMAL) {
    onig_error_code_to_str(reinterpret_cast<OnigUChar*>(error_text_), error_, &info);
  } else {
    regex_.reset(built);
    error_ = 0;
  }
  if (!region_ && regex_) {
    // Without a region no match can be reported: the engine never matches.
    regex_.reset();
    error_ = ONIGERR_MEMORY;
    onig_error_code_to_str(reinterpret_cast<OnigUChar*>(error_text_), error_);
  }
}

std::unique_ptr<Searchable> RSearch::clone() const {
  if (!pattern_) return nullptr;
  // nothrow: the constructor itself allocates nothing that throws (the
  // library reports its failures), so this is the only allocation that could.
  std::unique_ptr<RSearch> copy(new (std::nothrow)
                                    RSearch(pattern_.get(), case_sensitive_, forward_));
  // The same pattern always compiles the same way; a copy that does not
  // (no memory for the library) must not stand in for this engine.
  if (copy && copy->compiled() != compiled()) return nullptr;
  return copy;
}

SearchResult RSearch::search(const wchar_t* text, uint32_t length, uint32_t start, uint32_t* begin,
                             uint32_t* end) {
  if (!regex_) return SearchResult::not_found;
  if (start > length) start = length;
  const OnigUChar* subject = bytes_of(text);
  const OnigUChar* subject_end = subject + 2 * static_cast<size_t>(length);
  onig_region_clear(region_.get());
  const int r =
      onig_search(regex_.get(), subject, subject_end, subject + 2 * static_cast<size_t>(start),
                  forward_ ? subject_end : subject, region_.get(), ONIG_OPTION_NONE);
  if (r == ONIG_MISMATCH) return SearchResult::not_found;
  if (r < 0) return SearchResult::failed;
  *begin = static_cast<uint32_t>(region_->beg[0] / 2);
  *end = static_cast<uint32_t>(region_->end[0] / 2);
  return SearchResult::found;
}

bool matches_whole(const wchar_t* pattern, const wchar_t* text, bool case_sensitive) {
  RSearch engine(pattern, case_sensitive, true);
  const uint32_t n = static_cast<uint32_t>(std::wcslen(text));
  uint32_t begin = 0, end = 0;
  return engine.search(text, n, 0, &begin, &end) == SearchResult::found && begin == 0 && end == n;
}

}  // namespace lumora
