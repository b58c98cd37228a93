// The bounds within which a curve file is written. A request outside them
// is refused with a status text and writes nothing.
#pragma once

#include <string>

#include "curves/curve_frame.h"
#include "curves/curve_points.h"
#include "curves/int_conversion.h"
#include "curves/scale.h"
#include "request/file_rule.h"

// The widest frame the window's inputs allow (a size of 10000 mm at 1000
// percent and scale 2) and the longest span W·p of the cycloid's CSV rows
// (one row per mm), both in mm whatever the window's unit: an inch request
// is no larger.
constexpr double kMaxFrameWidth = 200000.0;
constexpr double kMaxCsvSpan = 100000.0;

// Each returns why a request cannot give a correct file, or "" when it can.
// Sizes are in the unit of the file's rule (request/file_rule.h).
//
// The cycloid: sizes and scale factors must be finite, its frame finite and
// within kMaxFrameWidth (and, on a PostScript or PDF page, its ends within
// the range of the page's single-precision numbers), every drawn point
// finite (and within that range on a page), its CSV span within kMaxCsvSpan.
std::string CycloidRefusal(double W, double H, double p, const Scale& scale, bool unitIsMm,
                           const FileRule& rule);
// The catenary: finite sizes and scale factors, span and depth above 0, a
// finite positive parameter and a frame as for the cycloid, also at ±w·|p|
// where a percent below -100 has its DXF samples. On ""
// *a holds the parameter found for half the span L and the depth D.
std::string CatenaryRefusal(double L, double D, double p, const Scale& scale, bool unitIsMm,
                            const FileRule& rule, double* a);

// Whether every sampled point is finite: "" or the overflow refusal. The
// samples' own arithmetic (2·w·p·i) can overflow where the frame does not.
std::string PointsRefusal(const CurvePoints& points);

// The curve read from points (mm): at least one point ("Can't create curve:
// the CSV curve has no points"), every point finite, the largest minus the
// smallest x and y finite ("Can't create curve: the extent of its points
// overflows") and, on a PostScript or PDF page, every coordinate within the
// range of the page's single-precision numbers.
std::string CsvCurveRefusal(const CurvePoints& points, const FileRule& rule);

// The points a curve was fitted to, where the file draws them: every one
// finite ("Can't create curve: a measured point is not finite at these
// sizes") and, on a PostScript or PDF page, within the range of its
// single-precision numbers ("Can't create curve: a measured point lies too
// far out for a PostScript or PDF page").
std::string MeasuredPointsRefusal(const CurvePoints& points, const FileRule& rule);

// The parts the point-file writers check again before they size buffers.
std::string FrameRefusal(const CurveFrame& frame, bool unitIsMm, const FileRule& rule);
std::string CsvSpanRefusal(double W, double p, bool unitIsMm, const FileRule& rule);
