// The scoped lock of EzLockable.
#include "base/ez_lockable.h"

#include "base/thread_manager.h"

namespace zevo {

EzLockable::Scope::Scope(EzLockable& target)
    : target_(target), entered_(thread_manager().running() != 0) {
  if (entered_) target_.lock();
}

EzLockable::Scope::~Scope() {
  if (entered_) target_.unlock();
}

}  // namespace zevo
