// The recent-files list of ConfigManager: kept in the user's own section and
// shared by every running instance. Each change reads the file's list, changes
// it and writes it back while the named mutex is held, and tells the others
// only after letting the mutex go, so that an instance refreshing on that
// news never waits on the one that sent it. Each holds the file in memory
// for its while (one read, at most one write), however long the file.
#include "app/config/config_manager.h"

#include "base/mutex.h"

#include <windows.h>

namespace lumora {

namespace {

zevo::String mru_key(int i) {
  zevo::String key(L"MRU");
  zevo::String number;
  number.set_int(i + 1);
  key.append(number.c_str(), number.length());
  return key;
}

bool same_text(const zevo::String& a, const wchar_t* b) {
  return lstrcmpW(a.c_str(), b) == 0;
}

}  // namespace

void ConfigManager::read_mru_keys() {
  ini_.set_section_as_user_name();
  for (int i = 0; i < kMruSlots; ++i)
    mru[i] = ini_.get_path(mru_key(i).c_str(), L"");
}

void ConfigManager::write_mru_keys() {
  ini_.set_section_as_user_name();
  for (int i = 0; i < kMruSlots; ++i)
    ini_.put_path(mru_key(i).c_str(), mru[i]);
}

void ConfigManager::notify_mru_changed() {
  if (mru_changed_) mru_changed_(mru_changed_context_);
}

void ConfigManager::add_mru(const wchar_t* path) {
  if (!path || !*path) return;
  bool written;
  {
    zevo::Mutex guard(kMruMutexName);
    zevo::IniFile::Batch batch(ini_);
    read_mru_keys();
    int k = kMruSlots - 1;  // absent: the last entry drops out
    for (int i = 0; i < kMruSlots; ++i) {
      if (same_text(mru[i], path)) {
        k = i;
        break;
      }
    }
    for (int i = k; i > 0; --i)
      mru[i] = mru[i - 1];
    mru[0] = path;
    write_mru_keys();
    written = batch.commit();
  }
  // Told with the mutex let go: a message waits for the user.
  written_or_told(written);
  notify_mru_changed();
}

void ConfigManager::remove_mru(const wchar_t* path) {
  if (!path || !*path) return;
  bool written;
  {
    zevo::Mutex guard(kMruMutexName);
    zevo::IniFile::Batch batch(ini_);
    read_mru_keys();
    int kept = 0;
    for (int i = 0; i < kMruSlots; ++i) {
      if (!same_text(mru[i], path)) {
        if (kept != i) mru[kept] = mru[i];
        ++kept;
      }
    }
    if (kept == kMruSlots) return;  // not in the list: nothing to write or tell
    for (int i = kept; i < kMruSlots; ++i)
      mru[i] = zevo::Path();
    write_mru_keys();
    written = batch.commit();
  }
  written_or_told(written);
  notify_mru_changed();
}

void ConfigManager::refresh_mru() {
  zevo::Mutex guard(kMruMutexName);
  zevo::IniFile::Batch batch(ini_);
  read_mru_keys();
}

zevo::Path ConfigManager::get_mru(int i) const {
  if (i < 0 || i >= mru_num) return zevo::Path();
  return mru[i];
}

}  // namespace lumora
