// Every decoder over random and mutated bytes that end right before an
// inaccessible page, read to the end with buffers of several sizes: no read
// past the end, no write past the buffer, an end in bounded calls, and the
// same text whatever the buffer size where the decoder promises that.
#include "base/text/charset_id.h"
#include "base/text/r_basic_utf.h"
#include "base/text/r_mbcs.h"
#include "base/text/utf8_convert.h"
#include "tests/base/text/decoders/decoder_test_util.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <random>
#include <sstream>

namespace {

using namespace zevo::charset_ids;

using dectest::Piece;

struct Kind {
  const char* name;
  int charset;     // for make_decoder; 0 for the own UTF-8 converter
  bool per_unit;   // an rBasicUTF
  bool invariant;  // the text does not depend on the buffer size
};

// Whole-line decoders that convert through the platform can see malformed
// bytes differently when a line is handed over in other pieces, so only the
// other decoders promise the same text for every buffer size.
const Kind kKinds[] = {
    {"Latin-1", kCsLatin1, true, true},
    {"UTF-7", kCsUtf7, true, true},
    {"UTF-5", kCsUtf5, true, true},
    {"UTF-16BE mark", kCsUtf16BeBom, true, true},
    {"UTF-16LE mark", kCsUtf16LeBom, true, true},
    {"UTF-16BE", kCsUtf16Be, true, true},
    {"UTF-16LE", kCsUtf16Le, true, true},
    {"UTF-32BE mark", kCsUtf32BeBom, true, true},
    {"UTF-32LE mark", kCsUtf32LeBom, true, true},
    {"UTF-32BE", kCsUtf32Be, true, true},
    {"UTF-32LE", kCsUtf32Le, true, true},
    {"ISO-2022-JP", kCsIso2022Jp, false, true},
    {"EUC-JP", kCsEucJp, false, true},
    {"ISO-2022-KR", kCsIso2022Kr, false, true},
    {"ISO-2022-CN", kCsIso2022Cn, false, true},
    {"HZ", kCsHz, false, true},
    {"UTF-8 signature", kCsUtf8Sig, false, false},
    {"UTF-8", kCsUtf8, false, false},
    {"own UTF-8", 0, false, true},
    {"CP932", kCsShiftJis, false, false},
    {"CP949", kCsEucKr, false, false},
    {"CP936", kCsGb2312, false, false},
    {"CP950", kCsBig5, false, false},
    {"CP437", kCsDosUs, false, false},
    {"CP1250", kCsLatin2, false, false},
};

const size_t kSizes[] = {2, 3, 7, 1023, 1024};

std::unique_ptr<zevo::TextFileRPimpl> make(const Kind& kind, const lumora_test::GuardedBytes& g) {
  if (kind.charset == 0)
    return std::make_unique<zevo::rMBCS>(g.begin(), g.end(), kCsUtf8, zevo::utf8_char_next,
                                         zevo::utf8_to_utf16);
  return zevo::make_decoder(kind.charset, g.begin(), g.end());
}

// Reads a per-unit decoder through the virtual loop of rBasicUTF instead of
// the decoder's own statically bound copy.
class ThroughVirtualLoop : public zevo::TextFileRPimpl {
 public:
  explicit ThroughVirtualLoop(zevo::rBasicUTF& d) : TextFileRPimpl(nullptr, nullptr), d_(d) {}
  size_t read_line(wchar_t* buffer, size_t size) override {
    size_t n = d_.rBasicUTF::read_line(buffer, size);
    state_ = d_.state();
    return n;
  }

 private:
  zevo::rBasicUTF& d_;
};

std::string printable(const std::string& bytes) {
  std::ostringstream os;
  os << bytes.size() << " bytes:";
  for (size_t i = 0; i < bytes.size() && i < 96; ++i)
    os << ' ' << std::hex << static_cast<int>(static_cast<unsigned char>(bytes[i]));
  if (bytes.size() > 96) os << " ...";
  return os.str();
}

// Reads bytes with every decoder and buffer size.
void check_all_decoders(const std::string& bytes) {
  SCOPED_TRACE(printable(bytes));
  lumora_test::GuardedBytes g(bytes);
  const size_t bound = dectest::call_bound(bytes.size());
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    std::vector<std::wstring> reference;
    for (size_t size : {size_t{1024}, size_t{1023}, size_t{7}, size_t{3}, size_t{2}}) {
      SCOPED_TRACE(size);
      std::unique_ptr<zevo::TextFileRPimpl> d(make(kind, g));
      std::vector<Piece> pieces = dectest::read_pieces(*d, size, bound);
      std::vector<std::wstring> lines = dectest::lines_of(pieces);
      if (reference.empty()) reference = lines;
      if (kind.invariant) {
        EXPECT_EQ(lines, reference);
      }
      if (kind.per_unit) {
        std::unique_ptr<zevo::TextFileRPimpl> v(make(kind, g));
        ThroughVirtualLoop loop(dynamic_cast<zevo::rBasicUTF&>(*v));
        EXPECT_EQ(dectest::read_pieces(loop, size, bound), pieces);
      }
    }
  }
}

// Bytes that steer the decoders into their less common paths.
const char kSpecial[] =
    "\x1B$()*+.~{}NOJIBACD@\x0E\x0F\x8E\x8F+-/AZaz09GKV\r\n\x00\xFE\xFF\xEF\xBB"
    "\xBF\x80\xA1\xB0\xC3\xE3\xF0\xF8\xFC\x82\xA0\x81\x9F";

// Text in each of the encodings, and more: the seeds of the mutations.
const char* const kSamples[] = {
    "Hi+AGQAZQ-\r\n+ZeVnLIqe-+-x+",
    "\x1B$B"
    "0!$\""
    "\x1B(B"
    "A\r\n\x1B(I"
    "1\x0E"
    "2\x0F"
    "\x1B$)C\x0E"
    "0!\x0F"
    "\x1BN1",
    "\xB0\xA1\x8E\xB1\x8F\xB0\xA1\r\n\xA4\xA2",
    "A~{0!~}~~B~\r\n~{",
    "K1J042TQVEFFO0041",
    "\xEF\xBB\xBF"
    "A\xE3\x81\x82\xF0\x9F\x98\x80\r\n\xC3\xA9",
    "\xFF\xFE"
    "A\x00\r\x00\n\x00=\xD8\x00\xDE",
    "\x00\x00\xFE\xFF\x00\x01\xF6\x00\x00\x00\x00\r",
    "\x82\xA0\x88\x9F\r\n\xB1\x81",
    "\xB0\xA1\xA4\x40\x80\r\r\n\n",
};

std::vector<std::string> samples() {
  std::vector<std::string> s;
  for (const char* text : kSamples)
    s.emplace_back(text);
  // The literals above hold NUL bytes: give those their full length.
  s[6] = std::string(
      "\xFF\xFE"
      "A\x00\r\x00\n\x00=\xD8\x00\xDE",
      12);
  s[7] = std::string("\x00\x00\xFE\xFF\x00\x01\xF6\x00\x00\x00\x00\r", 12);
  return s;
}

std::string random_bytes(std::mt19937& rng, size_t length, bool special) {
  std::string bytes(length, '\0');
  for (char& b : bytes) {
    if (special)
      b = kSpecial[rng() % (sizeof(kSpecial) - 1)];
    else
      b = static_cast<char>(rng() & 0xFF);
  }
  return bytes;
}

std::string mutated(std::mt19937& rng, std::string bytes) {
  for (int n = 1 + rng() % 4; n > 0; --n) {
    size_t at = bytes.empty() ? 0 : rng() % bytes.size();
    switch (rng() % 4) {
      case 0:
        if (!bytes.empty()) bytes[at] = static_cast<char>(rng() & 0xFF);
        break;
      case 1:
        bytes.insert(at, 1, kSpecial[rng() % (sizeof(kSpecial) - 1)]);
        break;
      case 2:
        if (!bytes.empty()) bytes.erase(at, 1 + rng() % 3);
        break;
      default:
        bytes.insert(at, bytes.substr(at, rng() % 8));
        break;
    }
  }
  // Often cut short, so that the end falls inside a character or sequence.
  if (rng() % 2 && !bytes.empty()) bytes.resize(rng() % bytes.size());
  return bytes;
}

const unsigned kSeed = 20250917;

TEST(GuardedBytes, EndAtAnInaccessiblePage) {
  for (const std::string& bytes : {std::string(), std::string("abc"), std::string(5000, 'x')}) {
    lumora_test::GuardedBytes g(bytes);
    ASSERT_EQ(g.size(), bytes.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(g.begin()), g.size()), bytes);
    MEMORY_BASIC_INFORMATION info;
    ASSERT_NE(VirtualQuery(g.end(), &info, sizeof(info)), 0u);
    EXPECT_EQ(info.Protect, static_cast<DWORD>(PAGE_NOACCESS));
    if (!bytes.empty()) {
      ASSERT_NE(VirtualQuery(g.end() - 1, &info, sizeof(info)), 0u);
      EXPECT_EQ(info.Protect, static_cast<DWORD>(PAGE_READONLY));
    }
  }
}

TEST(DecoderRobustness, EveryPrefixOfTheSamples) {
  for (const std::string& sample : samples()) {
    for (size_t n = 0; n <= sample.size(); ++n) {
      check_all_decoders(sample.substr(0, n));
      if (HasFailure()) return;
    }
  }
}

TEST(DecoderRobustness, RandomBytes) {
  for (unsigned i = 0; i < 600; ++i) {
    const unsigned seed = kSeed + i;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    size_t length = i % 50 == 49 ? 1000 + rng() % 2000 : rng() % 48;
    check_all_decoders(random_bytes(rng, length, i % 2 == 1));
    if (HasFailure()) return;
  }
}

TEST(DecoderRobustness, MutatedSamples) {
  const std::vector<std::string> seeds = samples();
  for (unsigned i = 0; i < 400; ++i) {
    const unsigned seed = kSeed + 100000 + i;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    check_all_decoders(mutated(rng, seeds[rng() % seeds.size()]));
    if (HasFailure()) return;
  }
}

}  // namespace
