// DXF files as Inkscape's own DXF import takes them at "Read from file"
// scaling (tests/tools/inkscape_dxf_layers.py): true size whether the file
// is in mm or inches, however the sizes were typed, and one Inkscape layer
// for each of the file's layers, in its role's colour.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/roles.h"
#include "tests/tools/test_support.h"

namespace {

using testing_support::RunCommand;
using testing_support::ShellQuote;
using testing_support::TempDir;

struct ImportedLayer {
  std::string label, stroke;
  int paths = 0;
  double x0 = 0, x1 = 0;
};

std::vector<ImportedLayer> ImportWithInkscape(const std::string& path, std::string* report) {
  const testing_support::CommandResult run = RunCommand(
      "/usr/bin/python3 " +
      ShellQuote(std::string(DIDOVAVUZ_SOURCE_DIR) + "/tests/tools/inkscape_dxf_layers.py") + " " +
      ShellQuote(path));
  *report = run.output;
  std::vector<ImportedLayer> layers;
  if (run.exitCode != 0) return layers;
  std::istringstream lines(run.output);
  std::string word;
  ImportedLayer layer;
  while (lines >> word >> layer.label >> layer.stroke >> layer.paths >> layer.x0 >> layer.x1)
    if (word == "layer") layers.push_back(layer);
  return layers;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The span of a segmental arch's offset ring at its feet: the arc of radius
// R + d ends on the springing points' normals, c d / R above the springing
// line (c = R - H, the centre's depth below it), and runs on along its end
// tangent down to the line.
double OffsetSpan(double width, double height, double d) {
  const double radius = (width * width / 4 + height * height) / (2 * height);
  const double depth = radius - height;
  return width * (radius + d) / radius + 4 * depth * depth * d / (radius * width);
}

struct WantedLayer {
  Role role;
  int index;
  double spanMm;  // of its first line; 0: not measured
};

struct ImportCase {
  const char* label;
  const char* args;
  std::vector<WantedLayer> layers;
};

const ImportCase kImports[] = {
    {"mm, every role",
     "circular --width 1000 --height 300 --offset 18 --offset 36 --former 50 --divide 5 "
     "--dxf-units",
     {{Role::Curve, 0, 1000},
      {Role::Offset, 0, OffsetSpan(1000, 300, 18)},
      {Role::Offset, 1, OffsetSpan(1000, 300, 36)},
      {Role::Former, 0, 0},
      {Role::Mark, 0, 0},
      {Role::Label, 0, 0}}},
    {"typed in mm, converted to inches",
     "circular --width 1000 --height 300 --offset 18 --dxf-units=inch",
     {{Role::Curve, 0, 1000}, {Role::Offset, 0, OffsetSpan(1000, 300, 18)}, {Role::Label, 0, 0}}},
    {"typed in inches, as typed", "circular --unit inch --width 40 --height 12 --dxf-units",
     {{Role::Curve, 0, 1016}}},
    {"typed in inches, converted to mm, R2000",
     "circular --unit inch --width 40 --height 12 --offset 1 --dxf-units=mm --dxf-version r2000",
     {{Role::Curve, 0, 1016},
      {Role::Offset, 0, OffsetSpan(1016, 304.8, 25.4)},
      {Role::Label, 0, 0}}},
};

TEST(DxfImport, InkscapeReadsTrueSizeAndALayerForEachRole) {
  for (const ImportCase& c : kImports) {
    TempDir dir;
    const std::string path = dir.File("arch.dxf");
    const testing_support::CommandResult made =
        RunCommand(ShellQuote(DIDOVAVUZ_CLI) + " " + c.args + " -o " + ShellQuote(path));
    ASSERT_EQ(made.exitCode, 0) << c.label << "\n" << made.output;
    std::string report;
    const std::vector<ImportedLayer> layers = ImportWithInkscape(path, &report);
    ASSERT_EQ(layers.size(), c.layers.size()) << c.label << "\n" << report;
    for (std::size_t k = 0; k < layers.size(); ++k) {
      const WantedLayer& want = c.layers[k];
      const RoleLayer& row = RoleLayerOf(want.role, want.index);
      EXPECT_EQ(layers[k].label, row.dxfName) << c.label;
      // Texts have no stroke; every line is in its role's colour.
      if (want.role != Role::Label) {
        EXPECT_EQ(layers[k].stroke, Upper(row.svgColour)) << c.label;
      }
      if (want.spanMm > 0) {
        EXPECT_NEAR(layers[k].x1 - layers[k].x0, want.spanMm, 0.01) << c.label << " " << row.dxfName;
      }
    }
  }
}

}  // namespace
