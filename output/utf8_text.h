// Reading UTF-8 text, as the window and the command line hand it over.
#pragma once

#include <cstddef>
#include <string>

// Length of the valid UTF-8 character at text[at] (2 to 4 bytes: shortest
// form, no surrogate, at most U+10FFFF) and its code point; 0 when the bytes
// there are not one. An ASCII byte is no such character: its caller takes it
// as it is.
std::size_t DecodeUtf8(const std::string& text, std::size_t at, unsigned long* code);
