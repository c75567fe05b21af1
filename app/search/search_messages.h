// What the search manager tells the user: that a search found nothing, how
// many replacements a replace-all made, and that one ran out of memory. The program shows message
// boxes (MessageBoxMessages); tests put a recorder in their place.
#pragma once

#include <windows.h>

namespace lumora {

class SearchMessages {
 public:
  // "Not Found.": a task-modal information box with no owner, titled with
  // the program's name.
  virtual void not_found() = 0;
  // "%d times Replaced." with the count: an information box titled with the
  // program's name, owned by owner (null: none).
  virtual void replaced(int count, HWND owner) = 0;
  // That a Replace or a Replace All ran out of memory and changed nothing: a warning box
  // titled with the program's name, owned by owner (null: none).
  virtual void out_of_memory(HWND owner) = 0;

 protected:
  // Never deleted through this interface.
  ~SearchMessages() = default;
};

// The message boxes, with the texts of the program's string table.
class MessageBoxMessages final : public SearchMessages {
 public:
  void not_found() override;
  void replaced(int count, HWND owner) override;
  void out_of_memory(HWND owner) override;
};

}  // namespace lumora
