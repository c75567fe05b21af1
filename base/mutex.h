// A named mutex shared between processes, held for the lifetime of the
// object: construction waits until no other holder has it, destruction lets
// it go. Instances of the program guard the shared recent-files settings with
// it.
#pragma once

#include "base/object.h"
#include "base/scoped_handles.h"

#include <windows.h>

namespace zevo {

class Mutex : public Object {
 public:
  // Creates or opens the mutex called name and takes it, waiting without time
  // limit while another holder has it. A mutex whose last holder ended
  // without letting go counts as taken. When the mutex cannot be created or
  // waited for, the handle stays null and the guarded work runs unguarded.
  explicit Mutex(const wchar_t* name);
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;
  // Releases and closes the mutex when it is held; nothing otherwise.
  ~Mutex() override;

  // Null when creation failed.
  HANDLE handle() const { return handle_.get(); }

 private:
  // Held exactly while this object owns the mutex: ~Mutex lets go of the
  // ownership, the member's own destructor then closes the handle.
  AutoCloseHandle handle_;
};

}  // namespace zevo
