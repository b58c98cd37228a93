// Two requests are the same when every field is: what was made of one then
// serves the other. Each field told apart on its own; NaN sizes match, the
// cancel flag is no part of the value.
#include "request/same_request.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// Each row changes one field of a copy of the same base request, so a failure names the one field
// the comparison passed over. The loop tries just the rows listed: a field added to the request
// needs its own row here.
TEST(SameRequest, EveryFieldTellsTwoRequestsApart) {
  // Declared ahead of the table because two of its lambdas capture these pointers by reference and
  // run later, in the loop.
  const auto points = std::make_shared<const CurvePoints>();
  const auto measured = std::make_shared<const std::vector<MeasuredPoint>>();
  // A std::function rather than a plain function pointer, since the rows for points and measured
  // capture a local.
  struct Case {
    const char* field;
    std::function<void(CurveRequest&)> change;
  };
  // Each change must set a value other than the one base holds; a row that repeats it would leave
  // the requests equal and fail.
  const Case cases[] = {
      {"kind", [](CurveRequest& r) { r.kind = Catenary; }},
      {"sizeA", [](CurveRequest& r) { r.sizeA = 201; }},
      {"sizeB", [](CurveRequest& r) { r.sizeB = 21; }},
      {"unitIsMm", [](CurveRequest& r) { r.unitIsMm = false; }},
      {"percent", [](CurveRequest& r) { r.percent = 116; }},
      {"scale.width", [](CurveRequest& r) { r.scale.width = 0.5; }},
      {"scale.height", [](CurveRequest& r) { r.scale.height = 0.5; }},
      {"paper", [](CurveRequest& r) { r.paper = A4; }},
      {"format", [](CurveRequest& r) { r.format = Svg; }},
      {"title", [](CurveRequest& r) { r.title = "Kiln"; }},
      {"titleFontPath", [](CurveRequest& r) { r.titleFontPath = "/f.ttf"; }},
      {"captionOn", [](CurveRequest& r) { r.captionOn = false; }},
      {"correction.measuredX", [](CurveRequest& r) { r.correction.measuredX = 251; }},
      {"correction.measuredY", [](CurveRequest& r) { r.correction.measuredY = 179; }},
      {"correction.profile", [](CurveRequest& r) { r.correction.profile = "office"; }},
      {"sheets", [](CurveRequest& r) { r.sheets = SheetOrientation::Upright; }},
      {"overlap", [](CurveRequest& r) { r.overlap = 12; }},
      {"path", [](CurveRequest& r) { r.path = "/tmp/a.pdf"; }},
      {"dxfUnits", [](CurveRequest& r) { r.dxfUnits = DxfUnitChoice::Inches; }},
      {"dxfVersion", [](CurveRequest& r) { r.dxfVersion = DxfVersionChoice::R2000; }},
      {"svgLaser", [](CurveRequest& r) { r.svgLaser = true; }},
      {"laserCut", [](CurveRequest& r) { r.laserCut = RoleBit(Role::Curve); }},
      {"arcs", [](CurveRequest& r) { r.arcs = true; }},
      {"an offset", [](CurveRequest& r) { r.offsets = {18}; }},
      {"the offsets' order", [](CurveRequest& r) { r.offsets = {-5, 18}; }},
      {"formerBase", [](CurveRequest& r) { r.formerBase = 60; }},
      {"divisions", [](CurveRequest& r) { r.divisions = 9; }},
      {"stationSpacing", [](CurveRequest& r) { r.stationSpacing = 100; }},
      {"voussoirs", [](CurveRequest& r) { r.voussoirs = 15; }},
      {"course", [](CurveRequest& r) { r.course = 65; }},
      {"joint", [](CurveRequest& r) { r.joint = 3; }},
      {"bricks", [](CurveRequest& r) { r.bricks = RingBricks::kWedge; }},
      {"sourcePath", [](CurveRequest& r) { r.sourcePath = "/tmp/in.csv"; }},
      {"points", [&points](CurveRequest& r) { r.points = points; }},
      {"smooth", [](CurveRequest& r) { r.smooth = true; }},
      {"measured", [&measured](CurveRequest& r) { r.measured = measured; }},
  };
  CurveRequest base;
  // Two different offsets, so that {18} differs in length and {-5, 18} in order alone, with the
  // same values.
  base.offsets = {18, -5};
  for (const Case& c : cases) {
    // A fresh copy for every row, so changes do not pile up and hide a field that is not compared.
    CurveRequest changed = base;
    c.change(changed);
    EXPECT_FALSE(SameRequest(base, changed)) << c.field;
    // Asked both ways round, as the answer must not depend on which request comes first.
    EXPECT_FALSE(SameRequest(changed, base)) << c.field;
    // Without this, a comparison that always answered false would pass.
    EXPECT_TRUE(SameRequest(changed, changed)) << c.field;
  }
}

TEST(SameRequest, NanMatchesNanAndTheCancelFlagIsNoPartOfTheValue) {
  CurveRequest a;
  a.sizeA = std::nan("");
  // NaN is unequal to itself under ==, so comparing sizeA that way would tell this copy from its
  // source.
  CurveRequest b = a;
  EXPECT_TRUE(SameRequest(a, b)) << "a refused size is found again";
  b.cancel = std::make_shared<std::atomic<bool>>(true);
  EXPECT_TRUE(SameRequest(a, b));
  // Shows that the flag is set in b and not in a, so the match above was made across a real
  // difference.
  EXPECT_TRUE(CancelAsked(b));
  EXPECT_FALSE(CancelAsked(a));
}

}  // namespace
