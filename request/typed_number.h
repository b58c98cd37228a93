// Numbers typed in the window and on the command line take a decimal point
// whatever the desktop's language; a decimal comma is refused with a hint.
#pragma once

#include <string>

// True when typed holds a comma and reads as a number once each comma is a
// point, blanks around it and a leading "+" allowed ("1,5", " -0,25 ").
bool TypedWithDecimalComma(const std::string& typed);

// "LABEL: 'TYPED' is not a number: type a decimal point".
std::string DecimalCommaRefusal(const std::string& label, const std::string& typed);
