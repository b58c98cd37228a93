// Full-size PDF templates of the two curve families: one landscape page with
// the whole curve, or two pages with its left and right halves. Captions are
// written in points from the page's lower left corner; the drawing in mm, with
// x = 0 at the page's horizontal centre and y growing upward. The paper is
// appState.pageSize, its long side along x.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "render/pdf_writer.h"
#include "render/plot_stream.h"

// Lengths in mm; a from CatenaryParameter, w half the span, p = percent / 100.
// Return "Created file %s", "Can't open file '%s'" or "Can't write file '%s'".
std::string WriteCatenaryPDF(const std::string& path, double a, double w, double D, double p,
                             bool twoPages);
std::string WriteCycloidPDF(const std::string& path, double W, double H, double p,
                            bool twoPages);

// Writes the landscape pages of the document open in writer: one page when
// twoPages is false (page(Whole)), else two (page(LeftHalf), page(RightHalf)),
// each as its content stream; then `done` to doneStream, the cross-reference
// table, and closes it. Returns "Created file %s" or "Can't write file '%s'".
std::string WritePDFPages(PdfWriter* writer, const std::string& path, bool twoPages,
                          const std::function<void(PathMode)>& page, const std::string& done,
                          std::FILE* doneStream);

// One page's content of each kind: captions, the frame in mm with the curve's
// lowest line 35 mm (catenary) or 50 mm (cycloid) up, on a half page the
// shift that centres the half, the grey reference lines and the curve.
void MakeCatenaryPDFGraph(PdfWriter* writer, double a, double w, double D, double p,
                          PathMode mode);
void MakePDFGraph(PdfWriter* writer, double R, double r, double W, double H, double p,
                  PathMode mode);

// The title and (with the caption on) the size line, in Helvetica 12; sizes
// in mm, shown in the window's unit.
void CatenaryPDFCaption(std::FILE* file, double L, double D);
void CycloidPDFCaption(std::FILE* file, double W, double H);

// The title text object shared by every PDF caption: the title in MacRoman,
// centred by its character count (5 points each) 60 points under the top.
void WritePDFTitle(std::FILE* file);

// The size line's text object, only when appState.captionOn is set; `show`
// is the line's text-showing operators, e.g. "296 60 Td (W=...) Tj\n".
void WritePDFSizeLine(std::FILE* file, const std::string& show);

// The transforms from points to mm, with x = 0 at the page's horizontal
// centre and y = 0 baseHeight mm above its lower edge, magnified by
// `magnification`.
void WritePDFPageFrame(std::FILE* file, double magnification, int baseHeight);

// Moves a half page's drawing by dx mm to the right and 20 mm up.
void WritePDFHalfShift(std::FILE* file, double dx);
