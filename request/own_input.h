// The file a curve was read from is never written over: a request whose path
// names it is refused, whichever way the path is spelt.
#pragma once

#include <string>

#include "request/curve_request.h"

// "" when request.sourcePath is empty or request.path names another file,
// else "Can't write over '%s': the curve was read from it" with the path as
// given. The path names the source when both, made absolute with "." and
// ".." and symbolic links resolved, are the same (the file need not exist
// any more), or when both exist and are one file: the same device and inode,
// as for a hard link or a symbolic link to it.
std::string OwnInputRefusal(const CurveRequest& request);

// Whether the paths a and b name one file in either of those two ways.
bool NamesOneFile(const std::string& a, const std::string& b);
