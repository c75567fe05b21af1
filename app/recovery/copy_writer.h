// The worker that writes a recovery copy: the snapshot's text is handed
// over whole (the main thread keeps nothing of it), and the checksum, the
// write of up to 200 MB, the flush and the rename run on a thread of their
// own, so that the user interface never waits for the disk.
//
//   main thread:  start(name, header, text) ──► ... poll done() ──► succeeded()
//   worker:       write_copy(temp) ─► flush ─► rename ─► done
//
// stop() (also from the destructor) asks the worker to give up between two
// pieces of 1 MB and waits for it: after it returns, either the copy was
// renamed into place or nothing of this write is left on disk.
//
// The worker touches no document and takes no lock, so the main thread may
// wait for it anywhere, also in a listener's call that holds the
// document's lock (the copy is discarded from on_dirtyflag_change). While
// it runs it counts as a worker (ThreadManager), so the document takes its
// lock meanwhile; uncontended, that costs nothing a keystroke shows (the
// bench's keys with copies under way).
#pragma once

#include "app/recovery/recovery_copy.h"
#include "base/runnable.h"

#include <atomic>
#include <string>
#include <vector>

namespace lumora {

class CopyWriter : public zevo::Runnable {
 public:
  CopyWriter() = default;
  ~CopyWriter() override { stop(); }

  // Starts writing text as the copy named name (any write still running is
  // stopped first). False when no thread could be started; the text is
  // then written here, on the caller's thread, rather than lost.
  bool start(std::wstring name, CopyHeader header, std::vector<std::wstring> text);
  // The last write ended (or none was started).
  bool done() const { return !is_running(); }
  // The last write that ended put the copy in place.
  bool succeeded() const { return succeeded_.load(); }

 protected:
  void run() override;

 private:
  // Written by the main thread only while no worker runs; read by the worker.
  std::wstring name_;
  CopyHeader header_;
  std::vector<std::wstring> text_;
  std::atomic<bool> succeeded_{false};
};

}  // namespace lumora
