// The offsets, former, joint marks and stations of a request in its DXF,
// SVG and CSV files, checked by their consumers: ezdxf and LibreCAD,
// rsvg-convert and Inkscape, an XML parser, and the station table read back
// against the curves' own point functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "request/curve_request.h"
#include "request/curve_requests.h"
#include "tests/tools/dxf_entities.h"
#include "tests/tools/kind_requests.h"
#include "tests/tools/svg_check.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::FileExists;
using testing_support::MadeStatus;
using testing_support::ReadWholeFile;
using testing_support::RunCommand;
using testing_support::ShellQuote;
using testing_support::TempDir;

// A lopsided hump of 41 points, 200 mm wide, its top right of the middle,
// so that a mirrored or swapped file shows.
std::shared_ptr<const CurvePoints> LopsidedHump() {
  auto points = std::make_shared<CurvePoints>();
  for (int i = 0; i <= 40; ++i) {
    const double t = i / 40.0;
    points->x.push_back(200 * t);
    points->y.push_back(60 * std::sin(M_PI * t) * (1 + 0.4 * t));
  }
  points->count = 41;
  return points;
}

// A kind at sizes whose offsets (both ways for the arch and the points, out
// of the U for the catenary, whose former lies inside it) leave a former.
struct KindCase {
  const char* label;
  CurveKind kind;
  double sizeA, sizeB;
  std::vector<double> offsets;
};

const KindCase kKinds[] = {
    {"circular arch 1000 x 300 mm", CircularArch, 1000, 300, {18, -25}},
    {"catenary 1000 x 300 mm", Catenary, 1000, 300, {18, 30}},
    {"lopsided CSV hump", CsvCurve, 0, 0, {6, -4}},
};

CurveRequest RequestOf(const KindCase& k, OutputFormat format, const std::string& path) {
  CurveRequest request;
  request.kind = k.kind;
  request.sizeA = k.sizeA;
  request.sizeB = k.sizeB;
  request.format = format;
  request.path = path;
  if (k.kind == CsvCurve) {
    request.points = LopsidedHump();
    request.sizeA = 200;
    request.sizeB = 60;
    request.percent = 100;
  }
  return request;
}

// Which extras a file asks for: bit 0 the offsets, bit 1 the former, bit 2
// the marks of five parts.
constexpr int kCombinations = 8;
constexpr int kParts = 5;

CurveRequest WithExtras(CurveRequest request, const KindCase& k, int combination) {
  if (combination & 1) request.offsets = k.offsets;
  if (combination & 2) request.formerBase = 50;
  if (combination & 4) request.divisions = kParts;
  return request;
}

// The layers ezdxf finds, one letter each in file order: C the curve, O an
// offset on the layer of its place (OFFSET1, OFFSET2, ...), F the closed
// former, M a mark line, L a label; ? anything else.
std::string LayerLetters(const testing_support::DxfListing& listing) {
  std::string letters;
  int offsets = 0;
  for (const testing_support::DxfEntity& e : listing.entities) {
    const bool polyline = e.type == "POLYLINE";
    char letter = '?';
    if (polyline && e.layer == "0" && !e.closed) {
      letter = 'C';
    } else if (polyline && e.layer == "OFFSET" + std::to_string(offsets + 1) && !e.closed) {
      letter = 'O';
      ++offsets;
    } else if (polyline && e.layer == "FORMER" && e.closed) {
      letter = 'F';
    } else if (e.type == "LINE" && e.layer == "MARKS") {
      letter = 'M';
    } else if (e.type == "TEXT" && e.layer == "LABELS") {
      letter = 'L';
    }
    letters += letter;
  }
  return letters;
}

// The letters of a combination: the lines, then each offset's and each
// mark's label.
std::string ExpectedLetters(int combination, std::size_t offsets) {
  std::string letters = "C";
  if (combination & 1) letters += std::string(offsets, 'O');
  if (combination & 2) letters += 'F';
  if (combination & 4) letters += std::string(kParts - 1, 'M');
  if (combination & 1) letters += std::string(offsets, 'L');
  if (combination & 4) letters += std::string(kParts - 1, 'L');
  return letters;
}

// Inkscape's boxes of the SVG's elements with the ids given, px of 96 per
// inch; false when one is missing.
bool InkscapeBoxes(const std::string& path, const std::vector<std::string>& ids,
                   std::vector<std::vector<double>>* boxes, std::string* output) {
  const testing_support::CommandResult run = RunCommand("inkscape --query-all " + ShellQuote(path));
  *output = run.output;
  boxes->clear();
  for (const std::string& id : ids) {
    const std::size_t at = run.output.find("\n" + id + ",");
    std::vector<double> box(4);
    const std::string line = run.output.substr(at == std::string::npos ? 0 : at + 1);
    if (at == std::string::npos ||
        std::sscanf(line.c_str() + id.size(), ",%lf,%lf,%lf,%lf", &box[0], &box[1], &box[2],
                    &box[3]) != 4)
      return false;
    boxes->push_back(box);
  }
  return run.exitCode == 0;
}

// The ids and strokes of the SVG's elements by the XML parser: "id stroke
// children" lines for the root's children that have an id, and where they
// are Inkscape layers, "layer" and their label.
std::string IdsAndStrokes(const std::string& path) {
  const std::string script =
      "import sys, xml.etree.ElementTree as E\n"
      "ns = '{http://www.inkscape.org/namespaces/inkscape}'\n"
      "for e in E.parse(sys.argv[1]).getroot():\n"
      "    if e.get('id'):\n"
      "        mode = e.get(ns + 'groupmode')\n"
      "        named = ' %s %s' % (mode, e.get(ns + 'label')) if mode else ''\n"
      "        print(e.get('id'), e.get('stroke'), len(list(e)) + 0, end=named + '\\n')\n";
  return RunCommand("/usr/bin/python3 -c " + ShellQuote(script) + " " + ShellQuote(path)).output;
}

TEST(ExtrasFiles, EveryCombinationInDxfReadsOnItsLayersAndPrintsInLibreCad) {
  TempDir dir;
  std::vector<std::string> paths, expected, labels;
  for (const KindCase& k : kKinds) {
    for (int combination = 1; combination < kCombinations; ++combination) {
      for (bool units : {false, true}) {
        const std::string path = dir.File("k" + std::to_string(paths.size()) + ".dxf");
        CurveRequest request = WithExtras(RequestOf(k, Dxf, path), k, combination);
        request.dxfUnits = units ? DxfUnitChoice::AsTyped : DxfUnitChoice::Unstated;
        // Inches for the computed kinds when the unit is stated.
        if (units && k.kind != CsvCurve) {
          request.unitIsMm = false;
          request.sizeA /= 25.4;
          request.sizeB /= 25.4;
          for (double& d : request.offsets) d /= 25.4;
          request.formerBase /= 25.4;
        }
        const std::string label = std::string(k.label) + ", extras " + std::to_string(combination) +
                                  (units ? ", unit stated" : "");
        ASSERT_EQ(MadeStatus(request), "Created file " + path) << label;
        paths.push_back(path);
        expected.push_back(ExpectedLetters(combination, k.offsets.size()));
        labels.push_back(label);
      }
    }
  }
  auto listings = testing_support::ListDxfEntities(paths);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const testing_support::DxfListing& listing = listings[paths[i]];
    ASSERT_TRUE(listing.accepted) << labels[i] << "\n" << listing.report;
    EXPECT_EQ(LayerLetters(listing), expected[i]) << labels[i];
  }
  EXPECT_EQ(testing_support::LibreCadUnprinted(paths, dir.File("librecad")),
            std::vector<std::string>());
}

// The circular arch's inner offset is a concentric arc cut where it meets
// the springing line: one bulge, tan(sweep / 4) of its own shorter sweep.
TEST(ExtrasFiles, TheCircularArchsOffsetsAreBulgedLikeTheArch) {
  TempDir dir;
  const std::string path = dir.File("arch.dxf");
  const KindCase& arch = kKinds[0];
  ASSERT_EQ(MadeStatus(WithExtras(RequestOf(arch, Dxf, path), arch, 1)), "Created file " + path);
  auto listing = testing_support::ListDxfEntities({path})[path];
  ASSERT_TRUE(listing.accepted) << listing.report;
  ASSERT_EQ(LayerLetters(listing), "COOLL");
  const std::vector<double>& curve = listing.entities[0].bulges;
  ASSERT_EQ(curve.size(), 2u);
  EXPECT_NEAR(curve[0], -0.6, 1e-7) << "tan(sweep / 4), clockwise from the left springing";
  const double R = (500.0 * 500 + 300.0 * 300) / 600, inner = R - 25;
  const double sweep = 2 * std::acos((R - 300) / inner);
  const std::vector<double>& cut = listing.entities[2].bulges;
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_NEAR(cut[0], -std::tan(sweep / 4), 1e-7);
}

// Every combination in SVG, plain and laser: well-formed, rendered by
// rsvg-convert, its groups and colours as the style says; with every extra,
// Inkscape finds the former within the drawing.
TEST(ExtrasFiles, EveryCombinationInSvgRendersAndTheBoxHoldsTheFormer) {
  TempDir dir;
  for (const KindCase& k : kKinds) {
    for (int combination = 1; combination < kCombinations; ++combination) {
      for (bool laser : {false, true}) {
        const std::string label = std::string(k.label) + ", extras " + std::to_string(combination) +
                                  (laser ? ", laser" : "");
        const std::string path = dir.File("drawing.svg");
        CurveRequest request = WithExtras(RequestOf(k, Svg, path), k, combination);
        request.svgLaser = laser;
        ASSERT_EQ(MadeStatus(request), "Created file " + path) << label;
        EXPECT_EQ(svg_check::SvgFaults(path, dir.File("rsvg.png")), "") << label;
        // Every role a layer of its own, each offset too; in the plain style
        // each in its DXF colour, in the laser style cut red or scored blue.
        const auto layer = [&](const char* id, const char* plain, bool cut, std::size_t lines) {
          const char* colour = !laser ? plain : cut ? "#FF0000" : "#0000FF";
          return std::string(id) + " " + colour + " " + std::to_string(lines) + " layer " + id +
                 "\n";
        };
        std::string expected = layer("guides", "#0000ff", false, 2) + layer("curve", "#000000", true, 1);
        if (combination & 1)
          expected += layer("offset1", "#00FF00", false, 1) + layer("offset2", "#0000FF", false, 1);
        if (combination & 2) expected += layer("former", "#FF0000", true, 1);
        if (combination & 4) expected += layer("marks", "#00FFFF", false, kParts - 1);
        EXPECT_EQ(IdsAndStrokes(path), expected) << label;
        const std::string bytes = ReadWholeFile(path);
        EXPECT_NE(bytes.find("  arc length "), std::string::npos) << label;
        if (combination != kCombinations - 1 || laser) continue;
        std::vector<std::vector<double>> boxes;
        std::string output;
        ASSERT_TRUE(InkscapeBoxes(path, {"former"}, &boxes, &output)) << label << "\n" << output;
        double width = 0, height = 0;
        ASSERT_EQ(std::sscanf(bytes.c_str() + bytes.find("width=\""), "width=\"%lfmm\" height=\"%lfmm",
                              &width, &height), 2);
        const double pxPerMm = 96 / 25.4;
        const std::vector<double>& former = boxes[0];
        EXPECT_GT(former[0], 0) << label;
        EXPECT_GT(former[1], 0) << label;
        EXPECT_LT(former[0] + former[2], width * pxPerMm) << label;
        EXPECT_LT(former[1] + former[3], height * pxPerMm) << label;
        // The former's base line, below an arch and above the catenary's U,
        // is the drawing's outermost line, the margin from its edge.
        const double margin = 5 * pxPerMm;
        const double nearest = std::min(std::fabs(former[1] - margin),
                                        std::fabs(former[1] + former[3] - (height * pxPerMm - margin)));
        EXPECT_LT(nearest, 0.5) << label << "\n" << output;
      }
    }
  }
}

// The station table's lines split at commas; an empty cell is NaN.
std::vector<std::vector<double>> TableRows(const std::string& bytes, std::string* header) {
  std::vector<std::vector<double>> rows;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    const std::string line = bytes.substr(start, end - start);
    if (start == 0) {
      *header = line;
      continue;
    }
    std::vector<double> row;
    std::size_t from = 0;
    for (std::size_t comma; ; from = comma + 1) {
      comma = line.find(',', from);
      const std::string cell = line.substr(from, comma == std::string::npos ? comma : comma - from);
      row.push_back(cell.empty() ? NAN : std::stod(cell));
      if (comma == std::string::npos) break;
    }
    rows.push_back(row);
  }
  return rows;
}

// The catenary's parameter a for span L and depth D: a·cosh(L/2a) - a = D.
double CatenaryParameter(double L, double D) {
  double low = 1e-3, high = 1e9;
  for (int i = 0; i < 200; ++i) {
    const double a = std::sqrt(low * high);
    (a * std::cosh(L / (2 * a)) - a > D ? low : high) = a;
  }
  return std::sqrt(low * high);
}

// The tables against the curves' explicit heights: the circle of the arch
// (an offset d is the circle of radius R + d, the outer one ending on the
// springing's normal before its straight run down, the inner one cut at the
// springing line) and the catenary y = a·cosh(x/a) - a; two decimals in mm,
// four in inches, the lines in CR LF.
TEST(ExtrasFiles, TheStationTableHoldsTheCurvesHeights) {
  TempDir dir;
  const double R = (500.0 * 500 + 300.0 * 300) / 600, cy = 300 - R;
  const double springing = std::atan2(-cy, 500);  // the springing's angle below the centre's level
  const auto circle = [&](double x, double d) {
    const double r = R + d;
    const double reach = std::min(r * std::cos(springing), std::sqrt(r * r - cy * cy));
    return std::fabs(x) <= reach + 1e-9 ? cy + std::sqrt(r * r - x * x) : NAN;
  };
  const double a = CatenaryParameter(1000, 300);
  {
    CurveRequest arch = RequestOf(kKinds[0], Csv, dir.File("arch.csv"));
    arch.offsets = {18, -25};
    arch.stationSpacing = 50;
    ASSERT_EQ(MadeStatus(arch), "Created file " + arch.path);
    std::string header;
    const auto rows = TableRows(ReadWholeFile(arch.path), &header);
    EXPECT_EQ(header, "x,curve,offset +18.00,offset -25.00");
    ASSERT_GE(rows.size(), 19u) << "x from -450 to 450 mm at least";
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const std::vector<double>& row = rows[i];
      ASSERT_EQ(row.size(), 4u);
      EXPECT_EQ(row[0], rows[0][0] + 50.0 * static_cast<double>(i));
      EXPECT_LE(std::fabs(row[0]), 500);
      // Every height from the arcs: only the rounding to two decimals.
      EXPECT_NEAR(row[1], circle(row[0], 0), 0.0051) << row[0];
      EXPECT_NEAR(row[2], circle(row[0], 18), 0.0051) << row[0];
      // Beyond x = ±471.5 mm the inner offset has no point: an empty cell.
      if (std::isnan(circle(row[0], -25))) EXPECT_TRUE(std::isnan(row[3])) << row[0];
      else EXPECT_NEAR(row[3], circle(row[0], -25), 0.0051) << row[0];
    }
  }
  {
    CurveRequest catenary = RequestOf(kKinds[1], Csv, dir.File("catenary.csv"));
    catenary.unitIsMm = false;
    catenary.sizeA = 1000 / 25.4;
    catenary.sizeB = 300 / 25.4;
    catenary.offsets = {0.5};
    catenary.stationSpacing = 2;
    ASSERT_EQ(MadeStatus(catenary), "Created file " + catenary.path);
    const std::string bytes = ReadWholeFile(catenary.path);
    std::string header;
    const auto rows = TableRows(bytes, &header);
    EXPECT_EQ(header, "x,curve,offset +0.5000");
    EXPECT_NE(bytes.find("\r\n0.0000,0.0000,-0.5000\r\n"), std::string::npos)
        << "the lowest point and the offset below it, four decimals";
    const double aInch = a / 25.4;
    ASSERT_EQ(rows.size(), 23u) << "x from -22 to 22 in, within the curve's 115 % of its span";
    for (const std::vector<double>& row : rows)
      EXPECT_NEAR(row[1], aInch * std::cosh(row[0] / aInch) - aInch, 0.000051) << row[0];
  }
}

// An offset deeper than the arch's radius refuses each file with the same
// words, writing nothing.
TEST(ExtrasFiles, ARefusedExtraWritesNoFile) {
  TempDir dir;
  for (OutputFormat format : {Dxf, Svg, Csv}) {
    CurveRequest request = RequestOf(kKinds[0], format, dir.File("refused"));
    request.offsets = {18, -600};
    if (format == Csv) request.stationSpacing = 100;
    EXPECT_EQ(StatusText(MakeCurveFile(request)),
              "Offset -600.00 mm leaves nothing of the curve: its smallest radius of curvature on "
              "that side is 566.67 mm")
        << format;
    EXPECT_FALSE(FileExists(request.path)) << format;
  }
}

// Stations are the CSV's alone: a DXF or SVG asking for them has the bytes
// of one without (whose bytes test_grid_bytes holds), and the extras leave
// the curve's own polyline as it was.
TEST(ExtrasFiles, StationsLeaveTheDrawingsAndExtrasLeaveTheCurve) {
  TempDir dir;
  for (const KindCase& k : kKinds) {
    for (OutputFormat format : {Dxf, Svg}) {
      CurveRequest plain = RequestOf(k, format, dir.File("plain"));
      CurveRequest stations = RequestOf(k, format, dir.File("stations"));
      stations.stationSpacing = 25;
      ASSERT_TRUE(Written(MakeCurveFile(plain)));
      ASSERT_TRUE(Written(MakeCurveFile(stations)));
      EXPECT_EQ(ReadWholeFile(stations.path), ReadWholeFile(plain.path)) << k.label << format;
    }
    CurveRequest plain = RequestOf(k, Dxf, dir.File("plain.dxf"));
    CurveRequest extras = WithExtras(RequestOf(k, Dxf, dir.File("extras.dxf")), k, kCombinations - 1);
    ASSERT_TRUE(Written(MakeCurveFile(plain)));
    ASSERT_TRUE(Written(MakeCurveFile(extras)));
    // The curve's polyline, from its POLYLINE to its SEQEND.
    const auto curve = [](const std::string& bytes) {
      const std::size_t start = bytes.find("0\r\nPOLYLINE\r\n");
      return bytes.substr(start, bytes.find("0\r\nSEQEND\r\n", start) - start);
    };
    const std::string alone = curve(ReadWholeFile(plain.path));
    EXPECT_NE(alone.find("VERTEX"), std::string::npos) << k.label;
    EXPECT_EQ(curve(ReadWholeFile(extras.path)), alone) << k.label;
  }
}

}  // namespace
