/*
 * Formats curve sizes into caption and diagnostic lines, converting to the shown unit only where a
 * unitIsMm flag is passed.
 */
#include "curves/curve_captions.h"

#include "curves/units.h"
#include "output/file_text.h"

std::string CycloidCaption(double W, double H, const Scale& scale, bool unitIsMm) {
  return FormatText("W=%4.2f,  h=%4.2f  scale=%4.3f %4.3f", InShownUnit(W, unitIsMm),
                    InShownUnit(H, unitIsMm), scale.width, scale.height);
}

std::string CycloidRadiiCaption(double R, double r, bool unitIsMm) {
  return FormatText("R=%4.2f,  r=%4.2f", InShownUnit(R, unitIsMm), InShownUnit(r, unitIsMm));
}

std::string CatenaryCaption(double L, double D, const Scale& scale, bool unitIsMm) {
  return FormatText("L=%4.2f,  D=%4.2f  scale=%4.3f %4.3f", InShownUnit(L, unitIsMm),
                    InShownUnit(D, unitIsMm), scale.width, scale.height);
}

// Width and height are printed exactly as passed, whatever unit the other captions show.
std::string PointCurveCaption(double width, double height) {
  return FormatText("W=%4.2f,  h=%4.2f", width, height);
}

// Unlike the captions this ends in a newline, and %g keeps six significant digits: 1234.567 prints
// as 1234.57.
std::string ArchPlottedLine(double W, double h) {
  return FormatText("Graph W=%g, h=%g plotted\n", W, h);
}

std::string CatenaryPlottedLine(double a, double w) {
  return FormatText("Graph a=%g, w=%g plotted\n", a, w);
}
