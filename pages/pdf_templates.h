// Full-size PDF templates: one landscape page with the whole curve, or two
// pages with its left and right halves. Captions are written in points from
// the page's lower left corner; the drawing in mm, with x = 0 at the page's
// horizontal centre and y growing upward. The paper's long side runs along x.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pages/curve_template.h"
#include "pages/page_settings.h"
#include "pages/station_pages.h"
#include "render/pdf_writer.h"

// The PDF template of any computed curve: one page, or two when the curve's
// frame is too wide for one; the kind's diagnostic lines on stderr.
FileResult WriteTemplatePDF(const std::string& path, const CurveTemplate& curve,
                            const PageSettings& settings);
// The same document ending with the pages of the tables (pages/station_pages.h).
FileResult WriteTemplatePDF(const std::string& path, const CurveTemplate& curve,
                            const PageSettings& settings,
                            const std::vector<StationSheet>& tables);

// Lengths in mm; a from CatenaryParameter, w half the span, p = percent / 100.
// Two pages when the curve's frame is too wide for one. The file is created,
// or failed with the safe save's text ("Can't open file '%s'", "'%s' is not a
// regular file" for a folder, device or FIFO, "Can't write file '%s'").
FileResult WriteCatenaryPDF(const std::string& path, double a, double w, double D, double p,
                            const PageSettings& settings);
FileResult WriteCycloidPDF(const std::string& path, double W, double H, double p,
                           const PageSettings& settings);

// Writes the landscape pages of the settings' paper in the document open in
// writer: one page when twoPages is false (page(Whole)), else two
// (page(LeftHalf), page(RightHalf)), each as its content stream opened with
// the settings' correction (pages/page_opening.h) and written through
// `stream`; then `done` to stderr and the cross-reference table.
void WritePDFPages(PdfWriter* writer, const PageSettings& settings, bool twoPages,
                   const std::function<void(PlotStream&, PathMode)>& page, const std::string& done);
// The same followed by the tables' pages, when they have any: the document
// then has the layout's pages and the tables'.
void WritePDFPages(PdfWriter* writer, const PageSettings& settings, bool twoPages,
                   const std::function<void(PlotStream&, PathMode)>& page, const std::string& done,
                   const std::vector<StationSheet>& tables);

// The pages WriteCatenaryPDF and WriteCycloidPDF draw the curve on: the one
// page with x = 0 at the middle of the long side, or the two half pages, each
// half centred and 20 mm higher; the base PdfBaseHeight() mm up.
std::vector<PathPage> PdfTemplatePages(const CurveTemplate& curve, const Paper& paper);

// One page's content of a computed curve, after its opening: the captions,
// the frame in mm with
// the curve's base PdfBaseHeight() mm up, on a half page the shift that
// centres the half, the grey guide lines and the curve.
void WritePDFTemplatePage(PlotStream& stream, const CurveTemplate& curve,
                          const PageSettings& settings, PathMode mode);

// The title text object of every PDF page, 60 points under the top: the
// title in MacRoman, centred by its character count (5 points each), or in
// the title font where ShowsInTitleFont, centred by its glyphs' advances;
// then, with the caption on, the caption line `caption` at `captionX`
// points, 60 up.
void WritePDFCaptions(PlotStream& stream, const PageSettings& settings, double captionX,
                      const std::string& caption);

// The transforms from points to mm, with x = 0 at the page's horizontal
// centre and y = 0 baseHeight mm above its lower edge, magnified by
// `magnification`.
void WritePDFPageFrame(PlotStream& stream, const Paper& paper, double magnification,
                       int baseHeight);

// A half page's drawing lies this much higher than a whole page's, mm.
constexpr int kPdfHalfPageRise = 20;

// Moves a half page's drawing by dx mm to the right and kPdfHalfPageRise up.
void WritePDFHalfShift(PlotStream& stream, double dx);
