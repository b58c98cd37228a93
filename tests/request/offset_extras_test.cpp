// An offset that falls into pieces: every piece in the extras, the facts,
// the station table and the drawing, and drawn in every format, read back
// by the formats' consumers (ezdxf, an XML parser through Python, hp2xx,
// poppler's pdftotext and pdfinfo, Ghostscript's ps2pdf); and an offset
// refused for leaving nothing, naming what limits it.
//
// The curve: a cycloid 200 wide and 300 high run to 200 % (two arches, each
// a loop), offset 50 inside: each loop's offset runs round it but for where
// the other loop comes nearer than 50, so it falls into two mirror pieces.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "output/file_text.h"
#include "request/curve_extras.h"
#include "request/curve_kinds.h"
#include "request/curve_requests.h"
#include "request/request_drawing.h"
#include "request/output_formats.h"
#include "tests/tools/dxf_entities.h"
#include "tests/tools/hpgl_check.h"
#include "tests/tools/kind_requests.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::MadeStatus;
using testing_support::PlottedFile;
using testing_support::PlotWithHp2xx;
using testing_support::RunsOfPen;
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

// In the drawing each piece is a piece of the offset's own index, in the
// order asked for: the split offset's pieces one index, the whole offset
// after them the next.
TEST(OffsetPieces, EachPieceCarriesItsOffsetsIndex) {
  CurveRequest request = Loops(Pdf, "");
  request.offsets = {-50, 10};
  Drawing drawing;
  ASSERT_EQ(DrawingOf(request, kTemplateRule, &drawing), "");
  std::vector<int> indexes;
  for (const DrawingPiece* piece : PiecesOf(drawing, Role::Offset)) {
    ASSERT_GE(piece->index, 0);
    ASSERT_LT(piece->index, 2);
    EXPECT_EQ(piece->distance, request.offsets[static_cast<std::size_t>(piece->index)]);
    indexes.push_back(piece->index);
  }
  EXPECT_EQ(indexes, (std::vector<int>{0, 0, 1}));
}

// A file of the looping cycloid at a size, offset in proportion, and how
// its offset's pieces are counted there.
enum class Count { kDxfPolylines, kSvgPaths, kHp2xxRuns, kLabels, kAssemblyLabels };
struct FormatCase {
  const char* what;
  OutputFormat format;
  double width, height, offset;
  int pages;  // a template's pages (0: tiled, with an assembly page), or 0
  Count count;
};

CurveRequest LoopsAt(const FormatCase& c, const std::string& path) {
  CurveRequest request = Loops(c.format, path);
  request.sizeA = c.width;
  request.sizeB = c.height;
  request.offsets = {c.offset};
  return request;
}

// The pages of a PDF as poppler counts them.
int PagesOf(const std::string& pdf) {
  const std::string info = RunCommand("pdfinfo " + ShellQuote(pdf)).output;
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
}

// The PDF poppler reads of a template: the file, or Ghostscript's PDF of a
// PostScript file.
std::string PdfOf(const FormatCase& c, const std::string& path, const TempDir& dir) {
  if (c.format != Ps) return path;
  const std::string pdf = dir.File("from-ps.pdf");
  EXPECT_EQ(RunCommand("ps2pdf " + ShellQuote(path) + " " + ShellQuote(pdf)).exitCode, 0);
  return pdf;
}

// Labels of the offset's distance in the text poppler reads from pages
// first to last (-1: every page).
int LabelsOn(const std::string& pdf, double distance, int first, int last) {
  const std::string range =
      last < 0 ? std::string() : FormatText("-f %d -l %d ", first, last);
  const std::string text = RunCommand("pdftotext " + range + ShellQuote(pdf) + " -").output;
  const std::string label = FormatText("%+.1f mm", distance);
  int labels = 0;
  for (std::size_t at = text.find(label); at != std::string::npos; at = text.find(label, at + 1))
    ++labels;
  return labels;
}

// The offset's pieces as the file's consumer finds them.
int PiecesDrawn(const FormatCase& c, const std::string& path, const TempDir& dir) {
  switch (c.count) {
    case Count::kDxfPolylines: {
      const auto listings = testing_support::ListDxfEntities({path});
      EXPECT_TRUE(listings.at(path).accepted) << listings.at(path).report;
      int lines = 0;
      for (const auto& entity : listings.at(path).entities)
        lines += entity.type == "POLYLINE" && entity.layer == RoleLayerOf(Role::Offset, 0).dxfName;
      return lines;
    }
    case Count::kSvgPaths:
      // The offset's layer holds one path a piece.
      return std::atoi(
          RunCommand("/usr/bin/python3 -c \"import sys, xml.etree.ElementTree as E; "
                     "g = [e for e in E.parse(sys.argv[1]).iter() if e.get('id') == sys.argv[2]]; "
                     "print(sum(1 for e in g[0].iter() if e.tag.endswith('path')))\" " +
                     ShellQuote(path) + " " + RoleLayerOf(Role::Offset, 0).svgId)
              .output.c_str());
    case Count::kHp2xxRuns: {
      const PlottedFile plotted = PlotWithHp2xx(path, dir.File("hp2xx.dxf"));
      EXPECT_TRUE(plotted.read) << plotted.report;
      return RunsOfPen(plotted, RoleRowOf(Role::Offset).hpglPen);
    }
    case Count::kLabels:
      return LabelsOn(PdfOf(c, path, dir), c.offset, 1, -1);
    case Count::kAssemblyLabels:
      return LabelsOn(PdfOf(c, path, dir), c.offset, 1, 1);
  }
  return 0;
}

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.what; }

class EveryFormat : public testing::TestWithParam<FormatCase> {};

// Every format draws every piece, as many as the drawing holds: polylines
// on the DXF's layer of the offset, paths in its SVG layer, runs of the
// offsets' pen in HPGL, and on the templates one label a piece (where a
// whole offset has one), on the one or two pages or on the assembly page of
// the tiled sheets.
TEST_P(EveryFormat, DrawsEveryPieceOfTheOffset) {
  const FormatCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.File(std::string("loops.") + FormatRowOf(c.format)->extension);
  const CurveRequest request = LoopsAt(c, path);
  const std::string status = MadeStatus(request);
  ASSERT_EQ(status.rfind("Created file " + path, 0), 0u) << status;
  if (c.format == Pdf || c.format == Ps) {
    EXPECT_EQ(status.find("sheets") != std::string::npos, c.pages == 0) << status;
    if (c.pages > 0) {
      EXPECT_EQ(PagesOf(PdfOf(c, path, dir)), c.pages);
    }
  }
  Drawing drawing;
  ASSERT_EQ(DrawingOf(request, FormatRowOf(c.format)->rule, &drawing), "");
  const std::size_t pieces = PiecesOf(drawing, Role::Offset).size();
  ASSERT_GT(pieces, 1u);
  EXPECT_EQ(PiecesDrawn(c, path, dir), static_cast<int>(pieces));
}

INSTANTIATE_TEST_SUITE_P(
    OffsetPieces, EveryFormat,
    testing::Values(
        FormatCase{"DXF", Dxf, 200, 300, -50, 0, Count::kDxfPolylines},
        FormatCase{"SVG", Svg, 200, 300, -50, 0, Count::kSvgPaths},
        FormatCase{"HPGL", Hpgl, 200, 300, -50, 0, Count::kHp2xxRuns},
        FormatCase{"PDF on one page", Pdf, 60, 90, -15, 1, Count::kLabels},
        FormatCase{"PDF on two pages", Pdf, 180, 120, -25, 2, Count::kLabels},
        FormatCase{"PDF on tiled sheets", Pdf, 200, 300, -50, 0, Count::kAssemblyLabels},
        FormatCase{"PostScript on one page", Ps, 60, 90, -15, 1, Count::kLabels},
        FormatCase{"PostScript on two pages", Ps, 180, 120, -25, 2, Count::kLabels},
        FormatCase{"PostScript on tiled sheets", Ps, 200, 300, -50, 0, Count::kAssemblyLabels}),
    [](const testing::TestParamInfo<FormatCase>& info) {
      std::string name;
      for (const char* p = info.param.what; *p != 0; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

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
// 855 for a span of 1000 and a rise of 900). A tall parabolic arch's end
// beyond its crown's radius W^2 / 8H: the figure named is where they end, an
// offset a millimetre short of it kept and one a millimetre past it refused.
TEST(OffsetRefusal, ARefusalNamesWhatLimitsTheOffset) {
  EXPECT_EQ(ExtrasRefusal(PointedArch, 1000, 900, -600),
            "Offset -600.00 mm leaves nothing of the curve: the largest offset on that side is "
            "500.00 mm");
  const std::string parabolic = ExtrasRefusal(ParabolicArch, 300, 1000, -900);
  const std::string lead =
      "Offset -900.00 mm leaves nothing of the curve: the largest offset on that side is ";
  ASSERT_EQ(parabolic.rfind(lead, 0), 0u) << parabolic;
  const double reach = std::atof(parabolic.c_str() + lead.size());
  EXPECT_GT(reach, 300.0 * 300 / (8 * 1000));
  EXPECT_LT(reach, 900);
  EXPECT_EQ(ExtrasRefusal(ParabolicArch, 300, 1000, -(reach - 1)), "");
  EXPECT_NE(ExtrasRefusal(ParabolicArch, 300, 1000, -(reach + 1)), "");
}

}  // namespace
