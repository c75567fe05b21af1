// The common root of the base library's classes: only a virtual destructor, so
// that an owner can delete anything it holds through a base pointer.
#pragma once

namespace zevo {

class Object {
 public:
  virtual ~Object() = default;
};

}  // namespace zevo
