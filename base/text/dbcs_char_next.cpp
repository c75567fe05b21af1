#include "base/text/dbcs_char_next.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace zevo {

namespace {

std::unique_ptr<LeadByteTable> load_table(unsigned codepage) {
  auto table = std::make_unique<LeadByteTable>();  // no lead bytes
  table->codepage = codepage;
  CPINFO info;
  if (GetCPInfo(codepage, &info)) {
    // Pairs of inclusive ranges, ended by a zero pair.
    for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i]; i += 2)
      for (unsigned b = info.LeadByte[i]; b <= info.LeadByte[i + 1]; ++b)
        table->lead[b] = true;
  }
  return table;
}

// Every table built so far. A file asks for one code page, so the list
// stays a handful long, and it is searched only when the code page differs
// from the last one asked for.
struct LeadByteTables {
  std::mutex lock;
  std::vector<std::unique_ptr<LeadByteTable>> tables;  // never removed while the process runs
};

// The table of the code page last asked for, on any thread: the step's
// common case is one comparison away.
std::atomic<const LeadByteTable*> g_last{nullptr};

}  // namespace

const LeadByteTable& lead_byte_table(unsigned codepage) {
  static LeadByteTables all;
  std::lock_guard<std::mutex> hold(all.lock);
  for (const std::unique_ptr<LeadByteTable>& t : all.tables) {
    if (t->codepage == codepage) return *t;
  }
  all.tables.push_back(load_table(codepage));
  return *all.tables.back();
}

LPSTR WINAPI dbcs_char_next(WORD codepage, LPCSTR p, DWORD) {
  // Acquire pairs with the release below: a table found here is complete.
  const LeadByteTable* table = g_last.load(std::memory_order_acquire);
  if (!table || table->codepage != codepage) {
    table = &lead_byte_table(codepage);
    g_last.store(table, std::memory_order_release);
  }
  if (!*p) return const_cast<LPSTR>(p);
  bool pair = table->lead[static_cast<unsigned char>(*p)] && p[1] != '\0';
  return const_cast<LPSTR>(p + (pair ? 2 : 1));
}

}  // namespace zevo
