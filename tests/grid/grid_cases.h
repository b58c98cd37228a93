// The settings grid shared by the consumer grid and the byte record: every
// curve kind in every format, on every paper, in both units, at several
// percents and scale pairs, plus the corners of the size bounds, and the arch
// shapes at sizes of doors and windows, each written through the window's
// "Create Curve".
#pragma once

#include <FL/Fl_Button.H>
#include <FL/Fl_Output.H>

#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/main_widgets.h"
#include "app/create_curve.h"
#include "request/curve_kinds.h"

namespace grid_cases {

struct GridCase {
  int kind;    // a CurveKind
  int format;  // an OutputFormat
  PaperSize paper;
  int unitIsMm;
  int percent;
  double scaleWidth, scaleHeight;
  double sizeA, sizeB;  // in the window's unit
};

inline std::string Describe(const GridCase& c) {
  static const char* kKinds[] = {"cycloid",   "catenary",      "csv-curve",
                                 "circular",  "elliptical",    "parabolic",
                                 "pointed",   "three-centred", "catenary-arch"};
  static const char* kPapers[] = {"Letter", "Legal", "A3", "A4"};
  return std::string(kKinds[c.kind]) + " " + OutputExtension(c.format) + " " +
         kPapers[c.paper] + (c.unitIsMm ? " mm " : " inch ") + std::to_string(c.sizeA) + " x " +
         std::to_string(c.sizeB) + " at " + std::to_string(c.percent) + " % scales " +
         std::to_string(c.scaleWidth) + ", " + std::to_string(c.scaleHeight);
}

inline const PaperSize kPapers[] = {Letter, Legal, A4, A3};
inline const int kFormats[] = {Ps, Pdf, Dxf, Csv, Svg, Hpgl};
inline const double kScalePairs[][2] = {{1, 1}, {0.1, 2}, {2, 0.1}};

inline std::vector<GridCase> BuildGrid(double csvWidth, double csvHeight) {
  std::vector<GridCase> grid;
  // The start sizes, 200 by 20 mm, in both units.
  for (int kind : {Cycloid, Catenary})
    for (int format : kFormats)
      for (PaperSize paper : kPapers)
        for (int mm : {1, 0})
          for (int percent : {100, 115, 1000})
            for (const auto& scales : kScalePairs) {
              const double unit = mm ? 1.0 : kMmPerInch;
              grid.push_back({kind, format, paper, mm, percent, scales[0], scales[1], 200 / unit,
                              20 / unit});
            }
  // The CSV curve: its mode keeps millimetres and 100 percent.
  for (int format : kFormats)
    for (PaperSize paper : kPapers)
      for (const auto& scales : kScalePairs)
        grid.push_back({CsvCurve, format, paper, 1, 100, scales[0], scales[1], csvWidth,
                        csvHeight});
  // The corners of the inputs' bounds.
  for (int kind : {Cycloid, Catenary})
    for (int format : kFormats)
      for (double sizeA : {1.0, 10000.0})
        for (double sizeB : {1.0, 10000.0})
          for (int percent : {100, 1000})
            for (double scale : {0.1, 2.0})
              grid.push_back({kind, format, Letter, 1, percent, scale, scale, sizeA, sizeB});
  // The arch shapes, which the percent does not reach: a small arch in both
  // units, plain and scaled unevenly (its arcs then sampled), on two papers;
  // and a large one in mm, which the pages tile.
  const struct {
    int kind;
    double small[2], large[2];  // width and height, mm
  } arches[] = {
      {CircularArch, {300, 100}, {1000, 300}},    {EllipticalArch, {300, 100}, {1000, 350}},
      {ParabolicArch, {300, 100}, {1000, 400}},   {PointedArch, {200, 150}, {1000, 900}},
      {ThreeCentredArch, {300, 100}, {1000, 300}}, {CatenaryArch, {300, 150}, {1200, 900}},
  };
  const double kArchScales[][2] = {{1, 1}, {0.5, 2}};
  for (const auto& arch : arches)
    for (int format : kFormats) {
      for (PaperSize paper : {Letter, A3})
        for (int mm : {1, 0})
          for (const auto& scales : kArchScales) {
            const double unit = mm ? 1.0 : kMmPerInch;
            grid.push_back({arch.kind, format, paper, mm, 100, scales[0], scales[1],
                            arch.small[0] / unit, arch.small[1] / unit});
          }
      grid.push_back({arch.kind, format, Letter, 1, 100, 1, 1, arch.large[0], arch.large[1]});
    }
  return grid;
}


inline std::string& ChosenFolder() {
  static std::string folder;
  return folder;
}
inline char* AnswerChooser(const char*, const char*, int) {
  return const_cast<char*>(ChosenFolder().c_str());
}
// The folder chooser answers `folder` from now on.
inline void AnswerChooserWith(const std::string& folder) {
  ChosenFolder() = folder;
  dirChooser = AnswerChooser;
}

// Whether status reports path as created: "Created file PATH", or that with
// a note after it (a cycloid's CSV by parameter, " (...)", or a tiled
// template's sheet count, ": ..."). *note gets the note.
inline bool SaysCreated(const std::string& status, const std::string& path, std::string* note) {
  const std::string created = "Created file " + path;
  if (status.rfind(created, 0) != 0) return false;
  *note = status.substr(created.size());
  return note->empty() || note->rfind(" (", 0) == 0 || note->rfind(": ", 0) == 0;
}

// Sets the window's state as the user would have it and presses Create Curve.
inline std::string CreateCurve(const GridCase& c, const std::string& fileName) {
  AppState& s = appState;
  s.curveKind = static_cast<CurveKind>(c.kind);
  s.curveName = KindRow(s.curveKind).word;
  s.outputFormat = static_cast<OutputFormat>(c.format);
  s.paper = c.paper;
  s.unitIsMm = c.unitIsMm;
  s.percent = c.percent;
  s.scaleWidth = c.scaleWidth;
  s.scaleHeight = c.scaleHeight;
  s.sizeA = c.sizeA;
  s.sizeB = c.sizeB;
  s.fileName = fileName;
  mainWidgets.statusOutput->value("");
  OnCreateCurve(mainWidgets.createButton, nullptr);
  return mainWidgets.statusOutput->value() ? mainWidgets.statusOutput->value() : "";
}

}  // namespace grid_cases
