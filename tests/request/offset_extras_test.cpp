// An offset that falls into pieces: every piece in the extras, the facts
// and the station table, and drawn in every format, read back by the
// formats' consumers (ezdxf, an XML parser through Python, poppler's
// pdftotext, Ghostscript's ps2pdf); and an offset refused for leaving
// nothing, naming what limits it.
//
// The curve: a cycloid 200 wide and 300 high run to 200 % (two arches, each
// a loop), offset 50 inside: each loop's offset runs round it but for where
// the other loop comes nearer than 50, so it falls into two mirror pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "request/curve_extras.h"
#include "request/curve_kinds.h"
#include "request/curve_requests.h"
#include "request/request_drawing.h"
#include "tests/tools/dxf_entities.h"
#include "tests/tools/kind_requests.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::MadeStatus;
using testing_support::RunCommand;
using testing_support::ShellQuote;
using testing_support::TempDir;

CurveRequest Loops(OutputFormat format, const std::string& path) {
  CurveRequest request;
  request.kind = Cycloid;
  request.sizeA = 200;
  request.sizeB = 300;
  request.percent = 200;
  request.offsets = {-50};
  request.format = format;
  request.path = path;
  return request;
}

TEST(OffsetPieces, EveryPieceIsAnExtraAFactAndAColumn) {
  CurveRequest request = Loops(Pdf, "");
  std::string refusal;
  const auto shape = KindRow(request.kind).shape(request, kTemplateRule, &refusal);
  ASSERT_TRUE(shape) << refusal;
  CurveExtras extras;
  ASSERT_EQ(CurveExtrasOf(request, *shape, kTemplateRule, &extras), "");
  ASSERT_EQ(extras.offsets.size(), 2u);
  double length = 0;
  for (std::size_t k = 0; k < 2; ++k) {
    const OffsetLine& line = extras.offsets[k];
    EXPECT_EQ(line.distance, -50);
    EXPECT_EQ(line.piece, static_cast<int>(k));
    EXPECT_EQ(line.pieces, 2);
    length += PolylineLength(line.points);
  }
  // Mirror pieces: the second ends where the first starts, mirrored.
  const CurvePoints& a = extras.offsets[0].points;
  const CurvePoints& b = extras.offsets[1].points;
  EXPECT_NEAR(a.x[0], -b.x[b.count - 1], 0.01);
  EXPECT_NEAR(a.y[0], b.y[b.count - 1], 0.01);

  std::vector<CurveFact> facts;
  ASSERT_EQ(CurveFactsOf(request, &facts), "");
  bool counted = false, measured = false;
  for (const CurveFact& fact : facts) {
    if (fact.name == "pieces of offset -50.00") {
      counted = true;
      EXPECT_EQ(fact.value, 2);
      EXPECT_FALSE(fact.isLength);
    }
    if (fact.name == "arc length of offset -50.00") {
      measured = true;
      EXPECT_NEAR(fact.value, length, 1e-9);
    }
  }
  EXPECT_TRUE(counted && measured);

  request.stationSpacing = 10;
  StationTable table;
  ASSERT_EQ(StationTableOf(request, &table), "");
  ASSERT_EQ(table.columns.size(), 2u) << "the curve and one column for both pieces";
  // Each loop's piece gives heights on its own side of the middle.
  bool left = false, right = false;
  for (const StationRow& row : table.rows) {
    if (!row.heights[1].has) continue;
    left = left || row.x < -60;
    right = right || row.x > 60;
  }
  EXPECT_TRUE(left && right);
}

// Every format draws both pieces: two offset polylines in the DXF, two
// offset paths in the SVG, and on the templates' assembly page (page 1 of
// the tiled sheets) one label for each piece, as a whole offset has one.
TEST(OffsetPieces, EveryFormatDrawsEveryPiece) {
  TempDir dir;
  const std::string dxf = dir.File("loops.dxf"), svg = dir.File("loops.svg");
  const std::string pdf = dir.File("loops.pdf"), ps = dir.File("loops.ps");
  for (const auto& [format, path] :
       {std::pair{Dxf, dxf}, std::pair{Svg, svg}, std::pair{Pdf, pdf}, std::pair{Ps, ps}}) {
    EXPECT_EQ(MadeStatus(Loops(format, path)).rfind("Created file " + path, 0), 0u) << path;
  }
  const auto listings = testing_support::ListDxfEntities({dxf});
  ASSERT_TRUE(listings.at(dxf).accepted) << listings.at(dxf).report;
  int offsetLines = 0;
  for (const auto& entity : listings.at(dxf).entities)
    offsetLines += entity.type == "POLYLINE" && entity.layer == "OFFSET";
  EXPECT_EQ(offsetLines, 2);
  // The SVG's paths after the curve's are the offsets'.
  const auto paths = RunCommand(
      "/usr/bin/python3 -c \"import sys, xml.etree.ElementTree as E; "
      "p = [e for e in E.parse(sys.argv[1]).iter() if e.tag.endswith('path')]; "
      "i = [e.get('id') for e in p].index('curve'); print(len(p) - i - 1)\" " +
      ShellQuote(svg));
  EXPECT_EQ(paths.output, "2\n");
  const std::string psPdf = dir.File("loops-ps.pdf");
  ASSERT_EQ(RunCommand("ps2pdf " + ShellQuote(ps) + " " + ShellQuote(psPdf)).exitCode, 0);
  for (const std::string& file : {pdf, psPdf}) {
    const std::string command = "pdftotext -f 1 -l 1 " + ShellQuote(file) + " -";
    const std::string text = RunCommand(command).output;
    std::size_t labels = 0;
    for (std::size_t at = text.find("-50.0 mm"); at != std::string::npos;
         at = text.find("-50.0 mm", at + 1)) {
      ++labels;
    }
    EXPECT_EQ(labels, 2u) << file;
  }
}

std::string ExtrasRefusal(CurveKind kind, double width, double height, double offset) {
  CurveRequest request;
  request.kind = kind;
  request.sizeA = width;
  request.sizeB = height;
  request.offsets = {offset};
  std::string refusal;
  const auto shape = KindRow(kind).shape(request, kTemplateRule, &refusal);
  if (!shape) return refusal;
  CurveExtras extras;
  return CurveExtrasOf(request, *shape, kTemplateRule, &extras);
}

// A pointed arch's inner offsets end at half its span, where its two arcs'
// offsets shrink to the middle of its base, whatever the arcs' radius (here
// 855 for a span of 1000 and a rise of 900). A parabolic arch's end beyond
// its crown's radius W^2 / 8H: the figure named is where they end, an offset
// a millimetre short of it kept and one a millimetre past it refused.
TEST(OffsetRefusal, ARefusalNamesWhatLimitsTheOffset) {
  EXPECT_EQ(ExtrasRefusal(PointedArch, 1000, 900, -600),
            "Offset -600.00 mm leaves nothing of the curve: the largest offset on that side is "
            "500.00 mm");
  const std::string parabolic = ExtrasRefusal(ParabolicArch, 1000, 400, -900);
  const std::string lead =
      "Offset -900.00 mm leaves nothing of the curve: the largest offset on that side is ";
  ASSERT_EQ(parabolic.rfind(lead, 0), 0u) << parabolic;
  const double reach = std::atof(parabolic.c_str() + lead.size());
  EXPECT_GT(reach, 1000.0 * 1000 / (8 * 400));
  EXPECT_LT(reach, 900);
  EXPECT_EQ(ExtrasRefusal(ParabolicArch, 1000, 400, -(reach - 1)), "");
  EXPECT_NE(ExtrasRefusal(ParabolicArch, 1000, 400, -(reach + 1)), "");
}

}  // namespace
