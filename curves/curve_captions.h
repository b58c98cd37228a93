// The caption line of each curve kind: its sizes (and scale factors) as the
// templates print them under the curve. Sizes arrive in mm and are shown in
// the window's unit.
#pragma once

#include <string>

#include "curves/scale.h"

// "W=%4.2f,  h=%4.2f  scale=%4.3f %4.3f": the arch's width and height.
std::string CycloidCaption(double W, double H, const Scale& scale, bool unitIsMm);
// "R=%4.2f,  r=%4.2f": the arch's two radii, for an arch without width or height.
std::string CycloidRadiiCaption(double R, double r, bool unitIsMm);
// "L=%4.2f,  D=%4.2f  scale=%4.3f %4.3f": the catenary's span and depth.
std::string CatenaryCaption(double L, double D, const Scale& scale, bool unitIsMm);
// "W=%4.2f,  h=%4.2f": the extent of a curve read from points, in mm.
std::string PointCurveCaption(double width, double height);

// The diagnostic lines once a template is written: "Graph W=%g, h=%g plotted"
// (an arch, or a curve read from points) and "Graph a=%g, w=%g plotted".
std::string ArchPlottedLine(double W, double h);
std::string CatenaryPlottedLine(double a, double w);
