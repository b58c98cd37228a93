// File requests of the two curve families: solve the parameters, test the
// page fit and call the writer of the format (an OutputFormat). Sizes arrive
// in mm, or in the window's unit for DXF, and are used as they come.
#pragma once

#include <string>

// Returns the writer's status text, or a refusal (request/curve_bounds.h)
// when the sizes cannot give a correct file; nothing is written then.
std::string MakeCycloidFile(const std::string& path, double W, double H, double p, int format);
// As MakeCycloidFile for the catenary of span L and depth D. In CSV there is
// no catenary file: nothing is written and the text is empty.
std::string MakeCatenaryFile(const std::string& path, double L, double D, double p, int format);

// True when the frame xLeft..xRight (mm) is wider than the long side of
// appState.pageSize less 30 points allows; a frame of exactly that width fits.
bool CurveTooWide(double xLeft, double xRight);
