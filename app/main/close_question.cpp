#include "app/main/close_question.h"

#include "app/main/resource_text.h"
#include "app/res/resource_ids.h"

#include <cwchar>
#include <vector>

namespace lumora {

zevo::String untitled_name() {
  return resource_text(IDS_UNTITLED);
}

zevo::String close_question_text(const wchar_t* file_name) {
  const zevo::String name = file_name && *file_name ? zevo::String(file_name) : untitled_name();
  const zevo::String format = resource_text(IDS_ASK_SAVE);
  // The format's "%ls" gives way to the name: its length and the format's
  // are room enough.
  std::vector<wchar_t> text(static_cast<size_t>(format.length() + name.length()) + 1);
  std::swprintf(text.data(), text.size(), format.c_str(), name.c_str());
  return zevo::String(text.data());
}

}  // namespace lumora
