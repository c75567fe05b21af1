#include "tests/app/res/dialog_template.h"

#include "tests/app/res/language_resources.h"

namespace lumora_test {

namespace {

// Walks a template's words: items start on 32-bit boundaries of the
// resource, which itself starts on one.
class Reader {
 public:
  explicit Reader(const void* data) : start_(static_cast<const BYTE*>(data)), at_(start_) {}

  WORD word() { return take<WORD>(); }
  DWORD dword() { return take<DWORD>(); }
  short coordinate() { return static_cast<short>(take<WORD>()); }
  BYTE byte() { return take<BYTE>(); }
  void skip(size_t bytes) { at_ += bytes; }
  void align() { at_ = start_ + ((at_ - start_ + 3) & ~static_cast<ptrdiff_t>(3)); }

  std::wstring text() {
    std::wstring s;
    for (WORD c = word(); c != 0; c = word())
      s.push_back(static_cast<wchar_t>(c));
    return s;
  }
  // A name or an ordinal (0xFFFF then its value); an ordinal gives
  // "#<value>", or the predefined class it stands for when classes is true.
  std::wstring name_or_ordinal(bool classes) {
    WORD first = word();
    if (first == 0) return std::wstring();
    if (first != 0xFFFF) {
      at_ -= sizeof(WORD);
      return text();
    }
    WORD ordinal = word();
    static const wchar_t* const kClasses[] = {L"Button",  L"Edit",      L"Static",
                                              L"ListBox", L"ScrollBar", L"ComboBox"};
    if (classes && ordinal >= 0x80 && ordinal <= 0x85) return kClasses[ordinal - 0x80];
    return L"#" + std::to_wstring(ordinal);
  }

 private:
  template <class T>
  T take() {
    T value;
    memcpy(&value, at_, sizeof(T));
    at_ += sizeof(T);
    return value;
  }

  const BYTE* start_;
  const BYTE* at_;
};

BOOL CALLBACK add_language(HMODULE, LPCWSTR, LPCWSTR name, WORD language, LONG_PTR param) {
  auto* dialogs = reinterpret_cast<std::map<WORD, std::set<UINT>>*>(param);
  (*dialogs)[language].insert(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)));
  return TRUE;
}

BOOL CALLBACK add_name(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR param) {
  // Named (not numbered) dialogs would show up as a huge id: none are made.
  EnumResourceLanguagesW(module, type, name, &add_language, param);
  return TRUE;
}

}  // namespace

bool load_dialog_in(WORD language, UINT id, DialogTemplate* dialog) {
  const void* data = find_resource_data(RT_DIALOG, MAKEINTRESOURCEW(id), language);
  if (!data) return false;
  Reader r(data);
  *dialog = DialogTemplate();
  bool extended = r.word() == 1 && r.word() == 0xFFFF;
  if (!extended) r = Reader(data);
  if (extended) r.dword();  // help id
  DWORD first = r.dword(), second = r.dword();
  dialog->style = extended ? second : first;  // DLGTEMPLATEEX: ex style, then style
  WORD count = r.word();
  r.coordinate();
  r.coordinate();
  dialog->cx = r.coordinate();
  dialog->cy = r.coordinate();
  r.name_or_ordinal(false);  // menu
  r.name_or_ordinal(false);  // class
  dialog->caption = r.text();
  if (dialog->style & DS_SETFONT) {
    dialog->font_size = r.word();
    if (extended) {
      r.word();  // weight
      r.byte();  // italic
      r.byte();  // character set
    }
    dialog->font = r.text();
  }
  for (WORD i = 0; i < count; ++i) {
    r.align();
    DialogControl control;
    if (extended) {
      r.dword();  // help id
      r.dword();  // ex style
      control.style = r.dword();
    } else {
      control.style = r.dword();
      r.dword();  // ex style
    }
    control.x = r.coordinate();
    control.y = r.coordinate();
    control.cx = r.coordinate();
    control.cy = r.coordinate();
    control.id = extended ? static_cast<int>(r.dword()) : static_cast<short>(r.word());
    control.class_name = r.name_or_ordinal(true);
    control.text = r.name_or_ordinal(false);
    r.skip(r.word());  // creation data
    dialog->controls.push_back(control);
  }
  return true;
}

std::map<WORD, std::set<UINT>> dialogs_by_language() {
  std::map<WORD, std::set<UINT>> dialogs;
  EnumResourceNamesW(GetModuleHandleW(nullptr), RT_DIALOG, &add_name,
                     reinterpret_cast<LONG_PTR>(&dialogs));
  return dialogs;
}

}  // namespace lumora_test
