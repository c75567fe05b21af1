// Shared helpers of the document tests: text of a document, an event
// recorder, and a document loaded from bytes.
#pragma once

#include "editor/doc/document.h"

#include <string>
#include <vector>

namespace doc_test {

using scrivel::DPos;
using scrivel::doc::Document;

std::wstring line(Document& d, uint32_t i);
std::vector<std::wstring> lines(Document& d);
// The whole text as get_text gives it (CR LF between lines).
std::wstring all_text(Document& d);

struct TextEvent {
  DPos s, e, e2;
  bool reparsed, normal, busy;
};

// Records every event, and whether the document was busy at each text event.
class Recorder : public scrivel::doc::DocEvHandler {
 public:
  explicit Recorder(Document* doc = nullptr) : doc_(doc) {}
  void on_text_update(const DPos& s, const DPos& e, const DPos& e2, bool reparsed,
                      bool normal) override {
    text.push_back({s, e, e2, reparsed, normal, doc_ && doc_->is_busy()});
  }
  void on_keyword_change() override { ++keyword_changes; }
  void on_dirtyflag_change(bool modified) override { dirty.push_back(modified); }
  void on_busy_end() override { ++busy_ends; }
  void clear() {
    text.clear();
    dirty.clear();
    keyword_changes = 0;
    busy_ends = 0;
  }

  std::vector<TextEvent> text;
  std::vector<bool> dirty;
  int keyword_changes = 0;
  int busy_ends = 0;

 private:
  Document* doc_;  // not owned
};

// Units of a keyword file for C: case-sensitive, both quote kinds, escapes,
// /* */ and //, and a few keywords.
std::wstring c_keywords();

void insert(Document& d, DPos at, const std::wstring& text);

}  // namespace doc_test
