// Measurement of automatic detection over sample files.
#include "base/app.h"
#include "base/text/charset_detect.h"
#include "base/text/charset_id.h"
#include "base/text/japanese_plausibility.h"
#include "base/text/uchardet_guess.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <fstream>
#include <sstream>
#include <string>

int wmain(int argc, wchar_t** argv) {
  zevo::create_process_services();
  std::string dir = argc > 1 ? std::string(argv[1], argv[1] + wcslen(argv[1])) : ".";
  std::ifstream manifest(dir + "\\manifest.txt");
  std::string line;
  while (std::getline(manifest, line)) {
    std::string name = line.substr(0, line.find(' '));
    std::ifstream in(dir + "\\" + name + ".bin", std::ios::binary);
    std::ostringstream b;
    b << in.rdbuf();
    std::string data = b.str();
    const uint8_t* p = reinterpret_cast<const uint8_t*>(data.data());
    size_t high = 0;
    for (char c : data) high += static_cast<uint8_t>(c) >= 0x80;
    char nkf[256], uch[64];
    zevo::nkf_guess(p, data.size(), nkf);
    zevo::uchardet_name(p, data.size(), uch, 64);
    zevo::ByteStats stats = zevo::scan_bytes(p, data.size());
    int id = zevo::charset_of_nkf_name(nkf);
    zevo::JapaneseCounts c = zevo::count_japanese(id == zevo::kCsEucJp ? id : zevo::kCsShiftJis, p, data.size());
    std::printf("%-22s %4u %4u nkf %-10s uch %-13s kana %3u common %3u rare %3u half %3u bad %3u |", name.c_str(),
                (unsigned)data.size(), (unsigned)high, nkf, uch, c.kana, c.common, c.rare, c.half_width, c.invalid);
    for (int on = 0; on < 2; ++on)
      for (int ansi : {1252, 932}) {
        zevo::DetectionOptions o;
        o.second_opinion = on;
        o.ansi_code_page = ansi;
        zevo::CharsetChoice ch = zevo::choose_charset(0, p, data.size(), stats, o);
        std::printf(" %6d/%d", ch.charset, ch.reason);
      }
    std::printf("\n");
  }
  zevo::destroy_process_services();
  return 0;
}
