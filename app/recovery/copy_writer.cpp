#include "app/recovery/copy_writer.h"

#include <utility>

namespace lumora {

bool CopyWriter::start(std::wstring name, CopyHeader header, std::vector<std::wstring> text) {
  stop();
  name_ = std::move(name);
  header_ = std::move(header);
  text_ = std::move(text);
  succeeded_ = false;
  if (Runnable::start()) return true;
  run();
  return false;
}

void CopyWriter::run() {
  succeeded_ = write_copy(name_, header_, text_, [this] { return is_exit_requested(); });
  // The text goes with the write: 200 MB for a 100 MB document.
  std::vector<std::wstring>().swap(text_);
}

}  // namespace lumora
