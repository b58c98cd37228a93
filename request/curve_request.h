// The one plain value that a front end hands to the core: everything a file
// (or a preview) of a curve needs. The window builds it from its settings at
// "Create Curve" and on each preview redraw.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "curves/curve_points.h"
#include "curves/measured_point.h"
#include "curves/scale.h"
#include "formats/file_options.h"
#include "pages/page_settings.h"
#include "pages/paper.h"

enum CurveKind {
  Cycloid = 0,
  Catenary = 1,
  CsvCurve = 2,
  CircularArch = 3,
  EllipticalArch = 4,
  ParabolicArch = 5,
  PointedArch = 6,
  ThreeCentredArch = 7,
  CatenaryArch = 8,
};
enum OutputFormat { Ps = 0, Pdf = 1, Dxf = 2, Csv = 3, Svg = 4, Hpgl = 5 };
// The firebrick series whose mix info gives for a round ring (curves/brick_mix.h).
enum class RingBricks { kNone, kArch, kWedge };

constexpr std::size_t kMostOffsets = 4;

struct CurveRequest {
  CurveKind kind = Cycloid;
  double sizeA = 200.0;  // width (cycloid) or length (catenary), in the unit below
  double sizeB = 20.0;   // height or depth
  bool unitIsMm = true;  // false: the sizes are in inches
  int percent = 115;     // how far the curve runs beyond its base span
  Scale scale;
  Paper paper;
  OutputFormat format = Pdf;
  std::string title;     // UTF-8
  // The TrueType font file through which the templates print a title
  // beyond their own encodings; "" for the installed default.
  std::string titleFontPath;
  bool captionOn = true;
  // The PostScript and PDF templates only: the printer's correction
  // (lengths in mm whatever the unit), how tiled sheets stand and the strip
  // they share, in the unit above; 0 for the default, kDefaultOverlapMm.
  PrinterCorrection correction;
  SheetOrientation sheets = SheetOrientation::Landscape;
  double overlap = 0;
  std::string path;      // the file to write
  // The unit a DXF states ($INSUNITS, $MEASUREMENT), converting its numbers
  // to mm or inches where asked; none: its bytes are as they have always
  // been. Its dialect, R12 or R2000.
  DxfUnitChoice dxfUnits = DxfUnitChoice::Unstated;
  DxfVersionChoice dxfVersion = DxfVersionChoice::R12;
  // The SVG's look: plain, or laser (cut lines red, score lines blue), and
  // the roles a laser cuts (drawing/roles.h).
  bool svgLaser = false;
  RoleSet laserCut = DefaultCutRoles();
  // Every sampled piece of the drawing as lines and circular arcs within
  // kArcFitToleranceMm, for the files that hold arcs (request/file_rule.h).
  bool arcs = false;
  // What is drawn beside the curve (request/curve_extras.h), lengths in the
  // unit above: up to kMostOffsets signed offsets, the former's base (0 for
  // none), the parts of the division marks (0 for none) and the station
  // spacing of the station table (0 for none).
  std::vector<double> offsets;
  double formerBase = 0;
  int divisions = 0;
  double stationSpacing = 0;
  // The voussoirs of the ring whose depth is the farthest offset outside
  // the curve (curves/voussoirs.h): their odd count, or 0 to count them
  // from the course C and the joint J aimed at; both 0 for none. With a
  // count, the joint at the inner face (0: cut to the marks). In the unit
  // above.
  int voussoirs = 0;
  double course = 0;
  double joint = 0;
  // The firebrick mix the facts give for each circular part, of joint J.
  RingBricks bricks = RingBricks::kNone;
  // The file the front end's CSV curve was read from, or "": no request
  // writes over it (request/own_input.h).
  std::string sourcePath;
  // The curve read from a CSV file (mm), for kind CsvCurve; shared, never
  // changed once in a request.
  std::shared_ptr<const CurvePoints> points;
  // Kind CsvCurve: drawn as the smooth curve through its points
  // (curves/smooth_curve.h) instead of straight segments between them.
  bool smooth = false;
  // The points an arch of this request was fitted to (request/point_fit.h),
  // in file order and in the unit above: drawn as numbered crosses, listed
  // with their distances in a table page (templates) or as the file's rows
  // (CSV); none for any other request. Shared, never changed once in a
  // request.
  std::shared_ptr<const std::vector<MeasuredPoint>> measured;
  // Set by a front end from another thread when it no longer wants what is
  // being made of this request: the long loops (each offset's cut, and the
  // extras between offsets) then stop, and the request is refused with
  // kCancelledRefusal. Not a part of the request's value
  // (request/same_request.h); null: never.
  std::shared_ptr<const std::atomic<bool>> cancel;
};

// The refusal of a request whose making was cancelled; never shown.
constexpr const char kCancelledRefusal[] = "Cancelled: a newer change replaces this one";

// Whether the request's front end has asked its making to stop.
inline bool CancelAsked(const CurveRequest& request) {
  return request.cancel != nullptr && request.cancel->load(std::memory_order_relaxed);
}

