// The one way a page of a template begins, in either dialect: every layout
// (the one and two pages, the tiled sheets and their assembly page, the
// station table, the CSV curve's pages, the calibration page) opens its pages
// here, so that the printer's correction (pages/printer_correction.h) is
// drawn on each one or, for the calibration page, explicitly not.
#pragma once

#include "pages/paper.h"
#include "pages/printer_correction.h"
#include "render/pdf_writer.h"
#include "render/plot_stream.h"

// The correction a page is drawn with: the printer's, or none at all for a
// page that measures the printer (the calibration page), whose bars must
// come out as the printer prints them.
struct PageCorrection {
  const PrinterCorrection* printer;  // null: uncorrected
};
inline PageCorrection CorrectedBy(const PrinterCorrection& correction) { return {&correction}; }
constexpr PageCorrection kUncorrected{nullptr};

// Where a page goes: a PostScript page (its comment, the transform to mm
// from its lower left corner, the page's outer gsave left open), or the
// content stream object `contents` of a PDF document (its units points,
// from the lower left corner).
struct PageOpening {
  Paper paper;
  bool upright = false;  // x along the paper's short side
  PageCorrection correction = kUncorrected;
  PdfWriter* pdf = nullptr;  // for a PDF page
  int contents = 0;
};

// Begins the next page of the stream's document (stream.pageCount counts it)
// and, with a correction that is on, scales it by the correction's factors
// and writes its note (pages/printer_correction.h).
void OpenPage(PlotStream& stream, const PageOpening& page);
