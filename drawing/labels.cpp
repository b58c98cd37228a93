/*
 * Turns a finished drawing into placed texts: one pass labels the offsets and the numbered marks
 * and points in piece order, then the title comes last, placed against the box of the whole
 * drawing.
 */
#include "drawing/labels.h"

#include <cstddef>

#include "output/file_text.h"

std::string LabelLength(double shown, bool unitIsMm, bool sign) {
  if (unitIsMm) return FormatText(sign ? "%+.1f mm" : "%.1f mm", shown);
  return FormatText(sign ? "%+.3f in" : "%.3f in", shown);
}

std::string OffsetLabel(const DrawingPiece& offset, bool unitIsMm) {
  return LabelLength(offset.distance, unitIsMm, true);
}

std::vector<DrawingText> LabelsOf(const Drawing& drawing) {
  std::vector<DrawingText> labels;
  // In an inch drawing mmPerUnit is 25.4, so a 3 mm text is about 0.118 units high.
  const double toUnit = 1 / drawing.mmPerUnit;
  const double shift = kLabelShiftMm * toUnit, height = kLabelTextMm * toUnit;
  const auto at = [&](const CurvePoints& p, int k, std::string text) {
    const std::size_t i = static_cast<std::size_t>(k);
    labels.push_back({p.x[i] + shift, p.y[i] + shift, height, std::move(text)});
  };
  for (const DrawingPiece& piece : drawing.pieces) {
    // Without a vertex, the indices below would fall outside the arrays.
    if (piece.points.count <= 0) continue;
    if (piece.role == Role::Offset)
      at(piece.points, piece.points.count / 2, OffsetLabel(piece, drawing.unitIsMm));
    if ((piece.role == Role::Mark || piece.role == Role::Points) && piece.number != 0)
      at(piece.points, piece.points.count - 1, std::to_string(piece.number));
  }
  if (!drawing.title.empty()) {
    const PointBounds box = DrawingBox(drawing);
    const double title = kTitleTextMm * toUnit;
    // The baseline lies 10 mm below the box; 5 mm capitals leave 5 mm clear.
    labels.push_back({box.minX, box.minY - 2 * title, title, drawing.title});
  }
  return labels;
}
