// The DXF file of a drawing: each piece on its role's layer with that
// layer's colour and linetype, exact arcs as bulges, a closed outline
// closed, straight roles as LINEs after the polylines, the labels as TEXT;
// in R12 and R2000, in its own unit or converted; read back by ezdxf and
// printed by LibreCAD.
#include "formats/dxf_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/tools/dxf_entities.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::DxfEntity;
using testing_support::DxfListing;
using testing_support::ListDxfEntities;
using testing_support::ReadWholeFile;
using testing_support::TempDir;

DrawingPiece Piece(Role role, std::vector<double> x, std::vector<double> y) {
  DrawingPiece piece;
  piece.role = role;
  piece.points.count = static_cast<int>(x.size());
  piece.points.x = std::move(x);
  piece.points.y = std::move(y);
  return piece;
}

// A quarter circle anticlockwise from (10, 0) about the origin, then a half
// circle clockwise from (0, 10) to (-10, 10): bulges tan(π/8) and -1.
DrawingPiece TwoArcs(Role role) {
  DrawingPiece piece = Piece(role, {10, 0, -10}, {0, 10, 10});
  const double pi = std::acos(-1.0);
  piece.arcs.arcs = {{0, 0, 10, 0, pi / 2}, {-5, 10, 5, 0, -pi}};
  return piece;
}

// A drawing of every kind of piece: asymmetric points, so that a swapped or
// mirrored coordinate shows; a first offset of two arcs and a second of
// three vertices; a former of four corners (its first vertex repeated); two
// marks; a title beyond ASCII with the characters readers take for escapes.
const char kTitle[] = "\xc5\x81uk 5% ^ \\ \xce\xb1";
Drawing EveryPiece() {
  Drawing drawing;
  drawing.pieces.push_back(Piece(Role::Curve, {0, 1.5, -3}, {0, 2, 0.25}));
  DrawingPiece first = TwoArcs(Role::Offset);
  first.distance = 18;
  drawing.pieces.push_back(first);
  DrawingPiece second = Piece(Role::Offset, {0, 1, 2}, {-1, -1.5, -1});
  second.distance = -6;
  second.index = 1;
  drawing.pieces.push_back(second);
  DrawingPiece former = Piece(Role::Former, {-4, 4, 4, -4, -4}, {0, 0, -7, -7, 0});
  former.closed = true;
  drawing.pieces.push_back(former);
  drawing.pieces.push_back(Piece(Role::Mark, {1, 3}, {2, 5}));
  drawing.pieces.back().number = 1;
  drawing.pieces.push_back(Piece(Role::Mark, {-1, -3}, {-2, -6}));
  drawing.pieces.back().number = 2;
  drawing.title = kTitle;
  return drawing;
}

FileOptions Options(DxfUnitChoice units, DxfVersionChoice version = DxfVersionChoice::R12) {
  FileOptions options;
  options.dxfUnits = units;
  options.dxfVersion = version;
  return options;
}

std::string Layers(const DxfListing& listing) {
  std::string layers;
  for (const auto& [name, layer] : listing.layers)
    layers += name + " " + std::to_string(layer.colour) + " " + layer.linetype + "; ";
  return layers;
}

TEST(DxfFile, EveryPieceOnItsLayerWithItsColourInR12AndR2000) {
  const struct {
    const char* name;
    DxfVersionChoice version;
    const char* acadVersion;
    const char* polyline;
  } versions[] = {{"r12", DxfVersionChoice::R12, "AC1009", "POLYLINE"},
                  {"r2000", DxfVersionChoice::R2000, "AC1015", "LWPOLYLINE"}};
  TempDir dir;
  std::vector<std::string> paths;
  for (const auto& v : versions) {
    paths.push_back(dir.File(std::string(v.name) + ".dxf"));
    ASSERT_TRUE(Written(WriteDrawingDxf(paths.back(), EveryPiece(),
                                        Options(DxfUnitChoice::AsTyped, v.version))));
  }
  auto listings = ListDxfEntities(paths);
  for (std::size_t k = 0; k < paths.size(); ++k) {
    SCOPED_TRACE(versions[k].name);
    const DxfListing& listing = listings[paths[k]];
    ASSERT_TRUE(listing.accepted) << listing.report;
    EXPECT_EQ(listing.version, versions[k].acadVersion);
    EXPECT_EQ(listing.insUnits, 4);
    EXPECT_EQ(listing.measurement, 1) << "Inkscape reads the unit from $MEASUREMENT";
    // Defpoints is ezdxf's own.
    EXPECT_EQ(Layers(listing),
              "0 7 CONTINUOUS; Defpoints 7 Continuous; FORMER 1 CONTINUOUS; LABELS 7 CONTINUOUS; "
              "MARKS 4 CONTINUOUS; OFFSET1 3 DASHED; OFFSET2 5 DASHED; ");
    const std::vector<std::string> expected = {
        "POLYLINE 0",    "POLYLINE OFFSET1", "POLYLINE OFFSET2", "POLYLINE FORMER", "LINE MARKS",
        "LINE MARKS",    "TEXT LABELS",      "TEXT LABELS",      "TEXT LABELS",     "TEXT LABELS",
        "TEXT LABELS"};
    ASSERT_EQ(listing.entities.size(), expected.size()) << listing.report;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const DxfEntity& e = listing.entities[i];
      const std::string type = e.IsPolyline() ? "POLYLINE" : e.type;
      EXPECT_EQ(type + " " + e.layer, expected[i]) << i;
      if (e.IsPolyline()) {
        EXPECT_EQ(e.type, versions[k].polyline);
      }
    }
    EXPECT_EQ(listing.entities[0].bulges, (std::vector<double>{0, 0, 0}));
    ASSERT_EQ(listing.entities[1].bulges.size(), 3u);
    EXPECT_NEAR(listing.entities[1].bulges[0], std::tan(M_PI / 8), 1e-7);
    EXPECT_EQ(listing.entities[1].bulges[1], -1);
    EXPECT_TRUE(listing.entities[3].closed);
    EXPECT_EQ(listing.entities[3].bulges.size(), 4u) << "the closed former repeats no vertex";
    const DxfEntity& mark = listing.entities[5];
    EXPECT_EQ((std::vector<double>(mark.coords, mark.coords + 4)),
              (std::vector<double>{-1, -2, -3, -6}));
    // The offsets' distances at their middle vertices, the marks' numbers at
    // their outer ends, 1 mm right and above; the title below the box.
    const std::vector<std::vector<double>> at = {{1, 11, 3}, {2, -0.5, 3}, {4, 6, 3},
                                                 {-2, -5, 3}, {-10, -17, 5}};
    const std::vector<std::string> texts = {"+18.0 mm", "-6.0 mm", "1", "2", kTitle};
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const DxfEntity& text = listing.entities[6 + i];
      EXPECT_EQ(text.text, texts[i]) << i;
      EXPECT_EQ((std::vector<double>{text.coords[0], text.coords[1], text.height}), at[i]) << i;
    }
  }
  EXPECT_EQ(testing_support::LibreCadUnprinted(paths, dir.File("librecad")),
            std::vector<std::string>());
}

// The bytes of a former and a mark: the polyline's closed flag and the
// layers are the groups they add to the bare form's, and the mark's number
// follows the lines.
TEST(DxfFile, TheClosedFlagTheLayersAndTheNumberFollowTheLines) {
  TempDir dir;
  const std::string path = dir.File("former.dxf");
  Drawing drawing;
  drawing.pieces = {EveryPiece().pieces[3], EveryPiece().pieces[4]};
  ASSERT_TRUE(Written(WriteDrawingDxf(path, drawing, FileOptions())));
  const std::string bytes = ReadWholeFile(path);
  EXPECT_NE(bytes.find("0\r\nPOLYLINE\r\n8\r\nFORMER\r\n66\r\n1\r\n10\r\n0.000000\r\n20\r\n"
                       "0.000000\r\n70\r\n1\r\n0\r\nVERTEX\r\n8\r\nFORMER\r\n"),
            std::string::npos);
  EXPECT_NE(bytes.find("0\r\nSEQEND\r\n8\r\nFORMER\r\n0\r\nLINE\r\n8\r\nMARKS\r\n10\r\n"
                       "1.0000000\r\n20\r\n2.0000000\r\n11\r\n3.0000000\r\n21\r\n5.0000000\r\n"
                       "0\r\nTEXT\r\n8\r\nLABELS\r\n10\r\n4.0000000\r\n20\r\n6.0000000\r\n"
                       "40\r\n3.0000000\r\n1\r\n1\r\n7\r\nSTANDARD\r\n0\r\nENDSEC\r\n"),
            std::string::npos);
  EXPECT_NE(bytes.find("0\r\nSECTION\r\n2\r\nTABLES\r\n"), std::string::npos)
      << "layers other than 0 are declared";
}

// A curve alone, without unit, in R12 is the bare form: 30 + 8 lines a
// vertex, 2 more for each bulged vertex, and no table.
TEST(DxfFile, ACurveAloneKeepsTheBareForm) {
  TempDir dir;
  for (bool bulged : {false, true}) {
    Drawing drawing;
    drawing.pieces.push_back(TwoArcs(Role::Curve));
    if (!bulged) drawing.pieces[0].arcs.arcs.clear();
    const std::string path = dir.File("curve.dxf");
    ASSERT_TRUE(Written(WriteDrawingDxf(path, drawing, FileOptions())));
    const std::string bytes = ReadWholeFile(path);
    std::size_t lines = 0;
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
         at = bytes.find("\r\n", at + 2))
      ++lines;
    // The first two vertices are bulged, the last is not.
    EXPECT_EQ(lines, 30 + 8 * 3 + (bulged ? 2 * 2 : 0)) << bulged;
    EXPECT_EQ(bytes.find("TABLES"), std::string::npos);
  }
}

// The unit as typed, or converted exactly to mm or inches, states itself in
// $INSUNITS and $MEASUREMENT; the labels keep the window's unit.
TEST(DxfFile, UnitsAreStatedAndConvertedExactly) {
  const struct {
    const char* name;
    double mmPerUnit;  // the drawing's
    DxfUnitChoice units;
    int insUnits, measurement;
    double factor;  // the file's numbers per the drawing's
  } cases[] = {
      {"mm as typed", 1, DxfUnitChoice::AsTyped, 4, 1, 1},
      {"inches as typed", 25.4, DxfUnitChoice::AsTyped, 1, 0, 1},
      {"mm to inches", 1, DxfUnitChoice::Inches, 1, 0, 1 / 25.4},
      {"inches to mm", 25.4, DxfUnitChoice::Millimetres, 4, 1, 25.4},
      {"mm to mm", 1, DxfUnitChoice::Millimetres, 4, 1, 1},
      {"unstated", 25.4, DxfUnitChoice::Unstated, -1, -1, 1},
  };
  TempDir dir;
  std::vector<std::string> paths;
  for (const auto& c : cases) {
    Drawing drawing = EveryPiece();
    drawing.mmPerUnit = c.mmPerUnit;
    drawing.unitIsMm = c.mmPerUnit == 1;
    paths.push_back(dir.File(std::string(c.name) + ".dxf"));
    ASSERT_TRUE(Written(WriteDrawingDxf(paths.back(), drawing, Options(c.units))));
  }
  auto listings = ListDxfEntities(paths);
  const Drawing given = EveryPiece();
  for (std::size_t k = 0; k < paths.size(); ++k) {
    const auto& c = cases[k];
    SCOPED_TRACE(c.name);
    const DxfListing& listing = listings[paths[k]];
    ASSERT_TRUE(listing.accepted) << listing.report;
    EXPECT_EQ(listing.insUnits, c.insUnits);
    EXPECT_EQ(listing.measurement, c.measurement);
    const DxfEntity& offset = listing.entities[1];
    ASSERT_EQ(offset.x.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(offset.x[i], given.pieces[1].points.x[i] * c.factor, 1e-7);
      EXPECT_NEAR(offset.y[i], given.pieces[1].points.y[i] * c.factor, 1e-7);
    }
    EXPECT_NEAR(offset.bulges[0], std::tan(M_PI / 8), 1e-7) << "an arc stays the arc it was";
    EXPECT_EQ(listing.entities[6].text, c.mmPerUnit == 1 ? "+18.0 mm" : "+18.000 in");
    // Labels are 3 mm high whatever the unit.
    EXPECT_NEAR(listing.entities[6].height * c.mmPerUnit / c.factor, 3, 1e-6);
  }
}

}  // namespace
