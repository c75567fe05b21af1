// uchardet's guess of a byte sample's encoding, and the character set of the
// list that stands for the name it gives.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zevo {

// uchardet's name for the encoding of the bytes, written into name (size
// bytes, terminated; cut to fit); empty when uchardet names none.
void uchardet_name(const uint8_t* data, size_t n, char* name, size_t size);

// The identifier (charset_id.h) that reads the bytes as uchardet's name
// means them; kCsAuto for a name the table does not hold, whose character
// set this machine's list cannot open (code_page_available says which code
// pages the system has), or, for an ISO 8859 name that a Windows code page
// stands in for, when some byte of the data is a different letter there.
int charset_of_uchardet_name(const char* name, const uint8_t* data, size_t n,
                             bool (*code_page_available)(unsigned code_page));

// The Windows code page of the script that uchardet's name is of (1250
// Central European, 1251 Cyrillic, 1257 Baltic), whatever the list can
// open; 0 for any other name.
unsigned windows_code_page_of_script(const char* name);

}  // namespace zevo
