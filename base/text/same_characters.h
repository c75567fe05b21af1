// Whether two single-byte code pages read bytes as the same characters:
// where a Windows code page stands in for one it does not hold
// (uchardet_guess.h), and where two Latin code pages read a text alike
// (second_opinion.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

namespace zevo {

// True when every byte of the data from `first` up reads as the same
// character in both code pages (a byte neither defines counts as the same).
// Bytes below `first` are not looked at.
bool reads_same_characters(unsigned a, unsigned b, const uint8_t* data, size_t n, uint8_t first);

}  // namespace zevo
