#include "render/point_file.h"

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

// A drawing of every entity kind: asymmetric points, so that a swapped or
// mirrored coordinate shows; an offset of two bulged segments (a quarter
// circle anticlockwise, then a half circle clockwise); a former of four
// corners; two marks.
DxfDrawing EveryEntity() {
  DxfDrawing drawing;
  DxfPolylineEntity curve;
  curve.x = {0, 1.5, -3};
  curve.y = {0, 2, 0.25};
  drawing.polylines.push_back(curve);
  DxfPolylineEntity offset;
  offset.layer = "OFFSET";
  offset.x = {10, 0, -10};
  offset.y = {0, 10, 10};
  offset.bulge = {std::tan(M_PI / 8), -1, 0};
  drawing.polylines.push_back(offset);
  DxfPolylineEntity former;
  former.layer = "FORMER";
  former.x = {-4, 4, 4, -4};
  former.y = {0, 0, -7, -7};
  former.closed = true;
  drawing.polylines.push_back(former);
  drawing.lines.push_back({"MARKS", 1, 2, 3, 5});
  drawing.lines.push_back({"MARKS", -1, -2, -3, -6});
  return drawing;
}

TEST(DxfDrawing, EzdxfReadsEveryEntityOnItsLayerAndLibreCadPrintsIt) {
  TempDir dir;
  const std::string path = dir.File("drawing.dxf");
  ASSERT_TRUE(Written(WriteDxfDrawing(path, EveryEntity(), DxfUnits::Millimetres)));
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

TEST(DxfDrawing, TheClosedFlagAndTheLayerAreTheOnlyNewGroups) {
  TempDir dir;
  const std::string path = dir.File("former.dxf");
  DxfDrawing drawing;
  drawing.polylines.push_back(EveryEntity().polylines[2]);
  drawing.lines.push_back(EveryEntity().lines[0]);
  ASSERT_TRUE(Written(WriteDxfDrawing(path, drawing)));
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
TEST(DxfDrawing, ACurveAloneHasTheLinesOfOnePolyline) {
  TempDir dir;
  const DxfPolylineEntity offset = EveryEntity().polylines[1];
  for (DxfUnits units : {DxfUnits::None, DxfUnits::Inches}) {
    for (bool bulged : {false, true}) {
      DxfDrawing drawing;
      drawing.polylines.push_back(offset);
      drawing.polylines[0].layer = "0";
      if (!bulged) drawing.polylines[0].bulge.clear();
      const std::string path = dir.File("curve.dxf");
      ASSERT_TRUE(Written(WriteDxfDrawing(path, drawing, units)));
      const std::string bytes = ReadWholeFile(path);
      std::size_t lines = 0;
      for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
           at = bytes.find("\r\n", at + 2))
        ++lines;
      // The offset's first two vertices are bulged, its last is not.
      const std::size_t expected = 30 + 8 * 3 + (units == DxfUnits::None ? 0 : 8) +
                                   (bulged ? 2 * 2 : 0);
      EXPECT_EQ(lines, expected) << bulged;
    }
  }
}

TEST(CsvTable, HeaderRowsEmptyCellsAndDecimals) {
  TempDir dir;
  const std::string path = dir.File("table.csv");
  CsvTable table;
  table.columns = {"x", "curve", "offset +18.00"};
  table.rows = {{{true, -100}, {true, 12.345}, {false, 99}},
                {{true, -0.004}, {true, -0.0}, {true, NAN}},
                {{true, 100.5}, {true, -2.5}}};
  table.decimals = 2;
  ASSERT_TRUE(Written(WriteCsvTableFile(path, table)));
  EXPECT_EQ(ReadWholeFile(path),
            "x,curve,offset +18.00\r\n-100.00,12.35,\r\n0.00,0.00,\r\n100.50,-2.50\r\n");
  table.decimals = 4;
  table.rows.resize(1);
  ASSERT_TRUE(Written(WriteCsvTableFile(path, table)));
  EXPECT_EQ(ReadWholeFile(path), "x,curve,offset +18.00\r\n-100.0000,12.3450,\r\n");
}

}  // namespace
