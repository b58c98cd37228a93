// The texts of a drawing beside its lines (role Label): each joint mark's
// and measured point's number, each offset's distance and the title, with
// where a drawing file puts them. Lengths in the drawing's unit, x to the right, y upward.
#pragma once

#include <string>
#include <vector>

#include "drawing/drawing.h"

// A length as the labels give it, in the window's unit: mm with one
// decimal, inches with three; with `sign` its sign always shown.
std::string LabelLength(double shown, bool unitIsMm, bool sign);
// An offset's label: its signed distance ("+18.0 mm").
std::string OffsetLabel(const DrawingPiece& offset, bool unitIsMm);

// One line of text: its baseline starts at (x, y); height is its capitals'.
struct DrawingText {
  double x = 0, y = 0;
  double height = 0;
  std::string text;  // UTF-8
};

// The labels a drawing file shows: each mark's number and each measured
// point's (on the second stroke of its cross) at its last vertex,
// each offset's distance at its middle vertex (an arch's crown), both
// kLabelTextMm high and kLabelShiftMm right of and above their point; the
// title, when there is one, kTitleTextMm high below the drawing's box, a
// title's height clear of it.
constexpr double kLabelTextMm = 3;
constexpr double kLabelShiftMm = 1;
constexpr double kTitleTextMm = 5;
std::vector<DrawingText> LabelsOf(const Drawing& drawing);
