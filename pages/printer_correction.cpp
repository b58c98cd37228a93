#include "pages/printer_correction.h"

#include "output/file_text.h"
#include "render/points.h"

namespace {

const char kNoteFormat[] = "Printer correction x %.4f, y %.4f";
const char kProfileFormat[] = " (printer %s)";
// Where the note goes, mm from the page's lower left corner: below every
// other label of every page.
constexpr double kNoteX = 10;
constexpr double kNoteY = 6;
constexpr double kNoteType = 2.5;

}  // namespace

bool CorrectionOn(const PrinterCorrection& correction) {
  return correction.measuredX > 0 && correction.measuredY > 0;
}

double CorrectionFactorX(const PrinterCorrection& correction) {
  return CorrectionOn(correction) ? kCalibrationBarX / correction.measuredX : 1;
}

double CorrectionFactorY(const PrinterCorrection& correction) {
  return CorrectionOn(correction) ? kCalibrationBarY / correction.measuredY : 1;
}

std::string CorrectionNote(const PrinterCorrection& correction) {
  std::string note =
      FormatText(kNoteFormat, CorrectionFactorX(correction), CorrectionFactorY(correction));
  if (!correction.profile.empty()) note += FormatText(kProfileFormat, correction.profile.c_str());
  return note;
}

void WriteCorrectionStart(PlotStream& stream, const PrinterCorrection& correction, bool upright,
                          double pointsPerUnit) {
  if (!CorrectionOn(correction)) return;
  const double fx = CorrectionFactorX(correction), fy = CorrectionFactorY(correction);
  // The factors belong to the paper's sides: an upright page's x is the
  // short side, which the calibration page's y measured.
  PlotScaleXY(stream, upright ? fy : fx, upright ? fx : fy);
  const double mm = kPointsPerMm / pointsPerUnit;
  PlotSaveState(stream);
  if (mm != 1) PlotScale(stream, mm);
  PlotText(stream, kNoteX, kNoteY, kNoteType, CorrectionNote(correction));
  PlotRestoreState(stream);
}
