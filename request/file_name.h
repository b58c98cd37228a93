// The automatic file name of a computed curve, composed the same way by every
// front end.
#pragma once

#include <string>

// The curve kind's name and size letters in a file name: "cycloid" with 'w'
// and 'h' for the Cycloid, "catenary" with 'L' and 'D' for every other kind.
const char* KindFileName(int kind);
char SizeAFileLetter(int kind);
char SizeBFileLetter(int kind);

// "%s-%c%4.2f-%c%4.2f.%s" from the kind's name, its letters, the two sizes in
// the unit they are shown in and the extension of the OutputFormat, e.g.
// cycloid-w200.00-h20.00.pdf or catenary-L1000.00-D50.00.dxf. Not cut to any
// length.
std::string CurveFileName(int kind, double sizeA, double sizeB, int format);

// Replaces everything after the last dot of *name by extension and returns
// true. A name of two bytes or fewer, or one without a dot after its first
// byte, is left alone: false.
bool ReplaceFileExtension(std::string* name, const char* extension);
