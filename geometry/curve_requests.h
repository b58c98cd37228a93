// File requests of the two curve families: solve the parameters, test the
// page fit and call the writer of the format.
#pragma once

#include <string>

// The returned status text is empty when no file is written and nothing is to
// be said (a catenary in CSV).
std::string MakeCycloidFile(const std::string& path, double W, double H, double p, int format);
std::string MakeCatenaryFile(const std::string& path, double L, double D, double p, int format);

// True when the frame xLeft..xRight (mm) is wider than the long side of
// appState.pageSize less 30 points allows.
bool CurveTooWide(double xLeft, double xRight);
