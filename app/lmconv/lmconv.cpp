// lmconv: the editor's text-file reader and writer as a console program, for
// converting files in bulk and for testing the load and save paths without a
// window.
//
//   lmconv [-cID] [-uN] FILE                          what the reader found
//   lmconv [-cID] [-uN] [-tID] [-bN] [-f] -o OUT FILE convert FILE into OUT
//
// Files are loaded into and saved from the editor's own document, so this
// runs exactly the editor's load and save path. It reads no settings file:
// automatic detection asks uchardet too, as the editor does by default;
// -u0 detects as the editor does with "UseUchardet=0".
//
// On a console, standard error shows "lmconv: NN% of FILE" while an input
// over 50 MB is read and written (app/lmconv/progress_line.h); redirected to
// a file or a pipe it shows nothing but the messages.
//
// Exit codes: 0 success, 1 input cannot be opened or does not fit in
// memory (nothing is written then), 2 output cannot be written (an existing
// OUT is left as it was), 3 usage error, 4 OUT's
// character set cannot write some characters of FILE as themselves (nothing
// is written; -f writes them anyway, as "?", default characters or look-alikes).
#include "base/text/charset_detect.h"
#include "base/text/charset_id.h"
#include "base/text/charset_list.h"
#include "base/text/line_end.h"
#include "base/text/text_file_r.h"
#include "base/text/text_file_w.h"
#include "app/lmconv/progress_line.h"
#include "base/app.h"
#include "editor/doc/document.h"

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

namespace {

enum ExitCode { kOk = 0, kInputFailed = 1, kOutputFailed = 2, kUsage = 3, kUnwritable = 4 };

const wchar_t kUsageText[] =
    L"usage: lmconv [-cID] [-uN] FILE\n"
    L"       lmconv [-cID] [-uN] [-tID] [-bN] [-f] -o OUT FILE\n"
    L"  -cID  read FILE as character set ID (default: detect)\n"
    L"  -uN   detection asks uchardet too: 1 yes (default), 0 no\n"
    L"  -tID  write OUT as character set ID (default: the one FILE was read as)\n"
    L"  -bN   line end of OUT: 0 CR, 1 LF, 2 CRLF (default: the one FILE has)\n"
    L"  -f    write OUT even when its character set cannot hold some characters\n"
    L"        (otherwise nothing is written and the exit code is 4)\n";

// What the report form prints after charset, name, lineend, noeol and lines.
const wchar_t kReportText[] =
    L"the report of FILE then says\n"
    L"  exact 1 | exact 0 byte B line L column C\n"
    L"        whether every byte is a valid character; if not, the first bad sequence:\n"
    L"        its byte offset B (from 0), the line L and UTF-16 column C (from 1)\n"
    L"  lineends CR n LF n CRLF n\n"
    L"        the line ends of each kind in the whole file\n"
    L"  reason requested | bom | escape | utf5 | coding N | guess | ansi | uchardet\n"
    L"         | utf8 | utf8-damaged\n"
    L"        why this character set: -c, a byte-order mark or signature, ISO-2022\n"
    L"        or HZ escapes, the UTF-5 alphabet, a coding: declaration on line N,\n"
    L"        nkf's guess, the system's ANSI code page, uchardet's guess, valid UTF-8,\n"
    L"        or UTF-8 with at most one invalid sequence per four multi-byte ones\n";

struct Options {
  int read_charset = zevo::kCsAuto;
  bool has_write_charset = false;
  int write_charset = zevo::kCsAuto;
  bool has_line_end = false;
  zevo::LineEnd line_end = zevo::kLineEndCrLf;
  bool force = false;                // write characters the target cannot hold anyway
  zevo::DetectionOptions detection;  // -u: its second_opinion
  const wchar_t* output = nullptr;
  const wchar_t* input = nullptr;
  // The list the identifiers were checked against, for names in messages.
  const zevo::CharSetList* charsets = nullptr;  // not owned
};

// Messages go out as UTF-8, so that any file name survives a pipe.
void print(FILE* stream, const std::wstring& text) {
  int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                              nullptr, nullptr);
  std::string bytes(n > 0 ? n : 0, '\0');
  if (n > 0)
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[0], n,
                        nullptr, nullptr);
  fwrite(bytes.data(), 1, bytes.size(), stream);
}

// Standard error is a console window or terminal, not a file, a pipe or NUL
// (NUL is a character device too, but has no console mode): only there can a
// line be rewritten in place.
bool stderr_is_console() {
  HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode;
  return error && error != INVALID_HANDLE_VALUE && GetFileType(error) == FILE_TYPE_CHAR &&
         GetConsoleMode(error, &mode);
}

class StderrSink : public lumora::ProgressLine::Sink {
 public:
  void put(const std::wstring& text) override {
    print(stderr, text);
    fflush(stderr);
  }
};

uint64_t now_ms() {
  return GetTickCount64();
}

// The progress line of one run: the load is its first half, the save (or the
// report's second reading) the second, so that it goes from 0 to 100 once.
// Null sink when standard error is not a console.
struct Progress {
  lumora::ProgressLine::Sink* sink = nullptr;  // not owned
  std::unique_ptr<lumora::ProgressLine> line;  // made once the input's size is known
  // Ends the line before a message, so that the message has a line of its own.
  void end() {
    if (line) line->end();
  }
};

int usage_error(const std::wstring& problem) {
  print(stderr, L"lmconv: " + problem + L"\n" + kUsageText + kReportText);
  return kUsage;
}

// A whole decimal number with an optional "-", nothing else.
bool parse_number(const wchar_t* text, int* value) {
  const wchar_t* p = text;
  if (*p == L'-') ++p;
  if (!*p) return false;
  long long v = 0;
  for (; *p; ++p) {
    if (*p < L'0' || *p > L'9') return false;
    v = v * 10 + (*p - L'0');
    if (v > 0x7FFFFFFFLL) return false;
  }
  *value = static_cast<int>(text[0] == L'-' ? -v : v);
  return true;
}

// The English long name of a character set, or a plain code-page name for a
// code page the list does not offer. Empty when the identifier is unusable.
std::wstring charset_name(const zevo::CharSetList& list, int id) {
  int index = list.find_index(id);
  if (index >= 0) return list[index].long_name;
  if (id > 0 && IsValidCodePage(static_cast<UINT>(id))) return L"Codepage " + std::to_wstring(id);
  return std::wstring();
}

// Parses the arguments; returns kOk or the usage error already reported.
int parse(int argc, wchar_t** argv, const zevo::CharSetList& list, Options* o) {
  o->charsets = &list;
  for (int i = 1; i < argc; ++i) {
    const wchar_t* a = argv[i];
    if (a[0] != L'-' || a[1] == L'\0') {
      if (o->input) return usage_error(L"more than one input file: " + std::wstring(a));
      o->input = a;
      continue;
    }
    std::wstring option(a);
    switch (a[1]) {
      case L'c':
      case L't': {
        int id;
        if (!parse_number(a + 2, &id))
          return usage_error(L"option " + option.substr(0, 2) + L" needs a character set number: " +
                             option);
        if (id != zevo::kCsAuto && charset_name(list, id).empty())
          return usage_error(L"unknown or unavailable character set " + std::to_wstring(id));
        if (a[1] == L'c') {
          o->read_charset = id;
        } else {
          if (id == zevo::kCsAuto)
            return usage_error(L"-t0: automatic detection is not a character set to write");
          o->has_write_charset = true;
          o->write_charset = id;
        }
        break;
      }
      case L'b': {
        int style;
        if (!parse_number(a + 2, &style) || !zevo::is_line_end(style))
          return usage_error(L"line end must be -b0 (CR), -b1 (LF) or -b2 (CRLF): " + option);
        o->has_line_end = true;
        o->line_end = static_cast<zevo::LineEnd>(style);
        break;
      }
      case L'u':
        if (lstrcmpW(a + 2, L"0") != 0 && lstrcmpW(a + 2, L"1") != 0)
          return usage_error(L"-u takes 0 (no uchardet) or 1 (uchardet too): " + option);
        o->detection.second_opinion = a[2] == L'1';
        break;
      case L'f':
        if (a[2] != L'\0') return usage_error(L"unknown option " + option);
        o->force = true;
        break;
      case L'o':
        if (a[2] != L'\0') return usage_error(L"unknown option " + option);
        if (i + 1 >= argc) return usage_error(L"-o needs an output file");
        if (o->output) return usage_error(L"more than one output file");
        o->output = argv[++i];
        break;
      default:
        return usage_error(L"unknown option " + option);
    }
  }
  if (!o->input) return usage_error(L"no input file");
  if (!o->output && (o->has_write_charset || o->has_line_end || o->force))
    return usage_error(L"-t, -b and -f need -o OUT");
  return kOk;
}

// Opens the input and loads it into the document as the editor does; false
// (after the message) when the input cannot be opened or does not fit in
// memory. The reader's findings are kept in *found.
struct Found {
  int charset;
  zevo::LineEnd line_end;
  bool no_line_end;
};

bool load(const Options& o, scrivel::doc::Document& doc, Progress& progress, Found* found) {
  auto reader = std::make_unique<zevo::TextFileR>(o.read_charset, o.detection);
  // The run holds nothing but this text: wide views let the load's threads
  // wait for one another less often.
  reader->set_view_bytes(zevo::TextFileR::kWideViewBytes);
  if (!reader->open(o.input)) {
    print(stderr, L"lmconv: cannot open " + std::wstring(o.input) + L"\n");
    return false;
  }
  *found = {reader->codepage(), reader->line_end(), reader->no_line_end_found()};
  progress.line = std::make_unique<lumora::ProgressLine>(progress.sink, o.input, reader->size());
  lumora::ProgressPhase reading(*progress.line, reader->size(), 0, 50, now_ms);
  reading.advanced(0);
  reader->set_progress(&reading);
  const scrivel::doc::LoadResult loaded = doc.open_file(std::move(reader));  // takes the reader
  if (!loaded.text_in) {
    progress.end();
    print(stderr, L"lmconv: not enough memory for " + std::wstring(o.input) + L"\n");
    return false;
  }
  // A first line longer than the detection window: the style is the one
  // the whole file's lines have.
  if (found->no_line_end && zevo::has_line_ends(loaded.findings.line_ends)) {
    found->line_end = zevo::line_end_style(loaded.findings.line_ends);
    found->no_line_end = false;
  }
  return true;
}

// The report's word for why the reader chose its character set.
std::wstring reason_text(const zevo::TextFileR& reader) {
  switch (reader.reason()) {
    case zevo::kReasonRequested:
      return L"requested";
    case zevo::kReasonByteOrderMark:
      return L"bom";
    case zevo::kReasonEscape:
      return L"escape";
    case zevo::kReasonUtf5:
      return L"utf5";
    case zevo::kReasonDeclaration:
      return L"coding " + std::to_wstring(reader.reason_line() + 1);
    case zevo::kReasonGuess:
      return L"guess";
    case zevo::kReasonSecondOpinion:
      return L"uchardet";
    case zevo::kReasonValidUtf8:
      return L"utf8";
    case zevo::kReasonDamagedUtf8:
      return L"utf8-damaged";
    case zevo::kReasonAnsi:
      break;
  }
  return L"ansi";
}

int report(const Options& o, const zevo::CharSetList& list, scrivel::doc::Document& doc,
           Progress& progress) {
  Found found;
  if (!load(o, doc, progress, &found)) return kInputFailed;
  // What the load found goes out with the rest once the second reading is
  // done, so that no progress text comes between the report's lines.
  const std::wstring loaded = L"charset " + std::to_wstring(found.charset) + L"\nname " +
                              charset_name(list, found.charset) + L"\nlineend " +
                              std::to_wstring(found.line_end) + L"\nnoeol " +
                              (found.no_line_end ? L"1" : L"0") + L"\nlines " +
                              std::to_wstring(doc.line_count()) + L"\n";
  // The document has deleted its reader; a second one, asked the same,
  // decides the same and reads the file to its end for the rest.
  zevo::TextFileR reader(o.read_charset, o.detection);
  if (!reader.open(o.input)) {
    progress.end();
    print(stdout, loaded);
    print(stderr, L"lmconv: cannot open " + std::wstring(o.input) + L"\n");
    return kInputFailed;
  }
  lumora::ProgressPhase reading(*progress.line, reader.size(), 50, 100, now_ms);
  reader.set_progress(&reading);
  wchar_t piece[1024];
  while (reader.state() != zevo::kEOF)
    reader.read_line(piece, 1024);
  progress.end();
  print(stdout, loaded);
  if (reader.failed()) {
    print(stderr, L"lmconv: could not read all of " + std::wstring(o.input) + L"\n");
    return kInputFailed;
  }
  std::wstring exact = L"exact 1";
  if (!reader.exact()) {
    const zevo::BadSequence& bad = reader.first_bad();
    exact = L"exact 0 byte " + std::to_wstring(bad.byte) + L" line " +
            std::to_wstring(static_cast<uint64_t>(bad.line) + 1) + L" column " +
            std::to_wstring(static_cast<uint64_t>(bad.column) + 1);
  }
  const zevo::LineEndCounts& ends = reader.line_end_counts();
  print(stdout, exact + L"\nlineends CR " + std::to_wstring(ends.cr) + L" LF " +
                    std::to_wstring(ends.lf) + L" CRLF " + std::to_wstring(ends.crlf) +
                    L"\nreason " + reason_text(reader) + L"\n");
  return kOk;
}

int convert(const Options& o, scrivel::doc::Document& doc, Progress& progress) {
  Found found;
  if (!load(o, doc, progress, &found)) return kInputFailed;
  int charset = o.has_write_charset ? o.write_charset : found.charset;
  zevo::LineEnd line_end = o.has_line_end ? o.line_end : found.line_end;
  zevo::TextFileW writer(charset, line_end);
  lumora::ProgressPhase writing(*progress.line, doc.line_count(), 50, 100, now_ms);
  writing.advanced(0);
  writer.set_progress(&writing);
  zevo::UnwritableReport lost;
  const scrivel::doc::SaveResult result =
      o.force ? doc.save_unchecked(writer, o.output) : doc.save_checked(writer, o.output, &lost);
  progress.end();
  switch (result) {
    case scrivel::doc::SaveResult::kSaved:
      break;
    case scrivel::doc::SaveResult::kLost: {
      // Nothing was written: OUT is as it was.
      const zevo::UnwritableChar& first = lost.first[0];
      wchar_t code_point[16];
      swprintf(code_point, 16, L"U+%04X", first.code_point);
      print(stderr, L"lmconv: " + std::to_wstring(lost.count) +
                        (lost.count == 1 ? L" character cannot" : L" characters cannot") +
                        L" be written as " + charset_name(*o.charsets, charset) +
                        L"; the first is " + code_point + L" at line " +
                        std::to_wstring(first.line + 1) + L", column " +
                        std::to_wstring(first.column + 1) + L" (use -f to write them anyway)\n");
      return kUnwritable;
    }
    case scrivel::doc::SaveResult::kNotCreated:
      print(stderr, L"lmconv: cannot create " + std::wstring(o.output) + L"\n");
      return kOutputFailed;
    case scrivel::doc::SaveResult::kNotWritten:
    case scrivel::doc::SaveResult::kStopped:  // never: its progress asks no stop
      print(stderr, L"lmconv: could not write " + std::wstring(o.output) + L"\n");
      return kOutputFailed;
  }
  return kOk;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  zevo::create_process_services();
  // The run's one document lives until the process ends: lmconv ends by
  // ExitProcess right after its one load and save, which gives a large
  // file's lines back to the system at once, where deleting them one by one
  // takes 0.07 s per 100 MB (8% of a conversion of the 100 MB C source).
  auto doc = std::make_unique<scrivel::doc::Document>();
  int result;
  {
    zevo::CharSetList list(false, [](unsigned cp) { return IsValidCodePage(cp) != FALSE; });
    Options options;
    result = parse(argc, argv, list, &options);
    StderrSink sink;  // before progress, which writes to it
    Progress progress;
    if (stderr_is_console()) progress.sink = &sink;
    if (result == kOk)
      result =
          options.output ? convert(options, *doc, progress) : report(options, list, *doc, progress);
  }
  fflush(stdout);
  fflush(stderr);
  zevo::destroy_process_services();
  ExitProcess(static_cast<UINT>(result));
}
