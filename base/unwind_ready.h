// Makes the C++ runtime ready to throw before memory can run out.
#pragma once

namespace zevo {

// Throws and catches one exception. The first throw of a process runs the
// unwinder's one-time set-ups (its frame lookup and register tables), each
// through pthread_once, and the thread library allocates a record for every
// once that has not yet run without checking the allocation: a first throw
// of std::bad_alloc with the address space used up wrote through a null
// pointer there. After this call every later throw finds them done.
void make_unwinding_ready();

}  // namespace zevo
