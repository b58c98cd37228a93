// The DXF file of a drawing: each piece on its role's layer, exact arcs as
// bulges, a closed outline closed, straight roles as LINEs after the
// polylines; read back by ezdxf and printed by LibreCAD.
#include "formats/dxf_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/tools/dxf_entities.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::DxfEntity;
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
// mirrored coordinate shows; an offset of two arcs; a former of four corners
// (its first vertex repeated); two marks.
Drawing EveryPiece() {
  Drawing drawing;
  drawing.pieces.push_back(Piece(Role::Curve, {0, 1.5, -3}, {0, 2, 0.25}));
  drawing.pieces.push_back(TwoArcs(Role::Offset));
  DrawingPiece former = Piece(Role::Former, {-4, 4, 4, -4, -4}, {0, 0, -7, -7, 0});
  former.closed = true;
  drawing.pieces.push_back(former);
  drawing.pieces.push_back(Piece(Role::Mark, {1, 3}, {2, 5}));
  drawing.pieces.push_back(Piece(Role::Mark, {-1, -3}, {-2, -6}));
  return drawing;
}

FileOptions WithUnits() {
  FileOptions options;
  options.dxfUnits = true;
  return options;
}

TEST(DxfFile, EzdxfReadsEveryPieceOnItsLayerAndLibreCadPrintsIt) {
  TempDir dir;
  const std::string path = dir.File("drawing.dxf");
  ASSERT_TRUE(Written(WriteDrawingDxf(path, EveryPiece(), WithUnits())));
  const auto listing = ListDxfEntities({path})[path];
  ASSERT_TRUE(listing.accepted) << listing.report;
  ASSERT_EQ(listing.entities.size(), 5u) << listing.report;
  const std::vector<std::string> layers = {"0", "OFFSET", "FORMER", "MARKS", "MARKS"};
  const std::vector<bool> closed = {false, false, true, false, false};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(listing.entities[i].layer, layers[i]) << i;
    EXPECT_EQ(listing.entities[i].closed, closed[i]) << i;
  }
  EXPECT_EQ(listing.entities[0].bulges, (std::vector<double>{0, 0, 0}));
  ASSERT_EQ(listing.entities[1].bulges.size(), 3u);
  EXPECT_NEAR(listing.entities[1].bulges[0], std::tan(M_PI / 8), 1e-7);
  EXPECT_EQ(listing.entities[1].bulges[1], -1);
  EXPECT_EQ(listing.entities[2].bulges.size(), 4u) << "the closed former repeats no vertex";
  const DxfEntity& mark = listing.entities[4];
  EXPECT_EQ(mark.type, "LINE");
  EXPECT_EQ((std::vector<double>(mark.coords, mark.coords + 4)),
            (std::vector<double>{-1, -2, -3, -6}));
  EXPECT_TRUE(testing_support::LibreCadUnprinted({path}, dir.File("librecad")).empty());
}

TEST(DxfFile, TheClosedFlagAndTheLayerAreTheOnlyNewGroups) {
  TempDir dir;
  const std::string path = dir.File("former.dxf");
  Drawing drawing;
  drawing.pieces = {EveryPiece().pieces[2], EveryPiece().pieces[3]};
  ASSERT_TRUE(Written(WriteDrawingDxf(path, drawing, FileOptions())));
  const std::string bytes = ReadWholeFile(path);
  EXPECT_NE(bytes.find("0\r\nPOLYLINE\r\n8\r\nFORMER\r\n66\r\n1\r\n10\r\n0.000000\r\n20\r\n"
                       "0.000000\r\n70\r\n1\r\n0\r\nVERTEX\r\n8\r\nFORMER\r\n"),
            std::string::npos);
  EXPECT_NE(bytes.find("0\r\nSEQEND\r\n8\r\nFORMER\r\n0\r\nLINE\r\n8\r\nMARKS\r\n10\r\n"
                       "1.0000000\r\n20\r\n2.0000000\r\n11\r\n3.0000000\r\n21\r\n5.0000000\r\n"
                       "0\r\nENDSEC\r\n"),
            std::string::npos);
}

// A curve alone has the lines the DXF writer promises: 30 + 8 a vertex, 8
// more for a stated unit, 2 more for each bulged vertex.
TEST(DxfFile, ACurveAloneHasTheLinesOfOnePolyline) {
  TempDir dir;
  for (bool units : {false, true}) {
    for (bool bulged : {false, true}) {
      Drawing drawing;
      drawing.pieces.push_back(TwoArcs(Role::Curve));
      if (!bulged) drawing.pieces[0].arcs.arcs.clear();
      const std::string path = dir.File("curve.dxf");
      ASSERT_TRUE(Written(WriteDrawingDxf(path, drawing, units ? WithUnits() : FileOptions())));
      const std::string bytes = ReadWholeFile(path);
      std::size_t lines = 0;
      for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
           at = bytes.find("\r\n", at + 2))
        ++lines;
      // The first two vertices are bulged, the last is not.
      const std::size_t expected = 30 + 8 * 3 + (units ? 8 : 0) + (bulged ? 2 * 2 : 0);
      EXPECT_EQ(lines, expected) << bulged;
    }
  }
}

}  // namespace
