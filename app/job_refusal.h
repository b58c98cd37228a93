// Why "Create Curve" would write nothing for the window's settings, said in
// the window's words: the field at fault by its label, and how to mend it
// where the window can work that out.
#pragma once

#include <string>

#include "app/app_state.h"
#include "request/curve_request.h"
#include "request/page_plan.h"

// "" when the settings give a file, else, first found:
// - a sheet's or a roll's sides out of range (PaperOfSettings);
// - a value out of its range (RequestRefusal), an offset named by its field
//   ("Offset 2 must be from 0.1 to 1000 mm either way");
// - why the extras cannot be drawn; for a former that cannot be drawn at
//   its base, "Former base must lie beyond the curve: at least 12.4 mm",
//   the least base on the field's steps (0.1 mm, 0.01 in) that is drawn,
//   found by asking the extras themselves (the extras' own words when no
//   base up to the largest is drawn);
// - why the voussoirs cannot be laid;
// - the page plan's refusal (too many sheets).
// The plan and the extras are asked only when `whole` is true: they cost a
// curve and its offsets, so the main window alone asks for the ranges.
std::string JobRefusal(const AppState& settings, bool whole);

// The part of JobRefusal beyond the ranges, for a request within them whose
// page plan is known: why its extras cannot be drawn (asked only when its
// template's drawing is refused: drawn extras are never refused), else the
// plan's refusal. Reads the request alone, so it runs on any thread.
std::string RefusalBeyondRanges(const CurveRequest& request, bool drawingRefused,
                                const PagePlan& plan);

// The former base field's step in the unit: 0.1 mm or 0.01 in.
double FormerStep(bool unitIsMm);
