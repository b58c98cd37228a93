// Full-size PDF templates of the two curve families: one landscape page with
// the whole curve, or two pages with its left and right halves.
#pragma once

#include <cstdio>
#include <string>

#include "files/pdf_writer.h"
#include "template/plot_stream.h"

// Lengths in mm; a from CatenaryParameter, w half the span, p = percent / 100.
// Return "Created file %s", "Can't open file '%s'" or "Can't write file '%s'".
std::string WriteCatenaryPDF(const std::string& path, double a, double w, double D, double p,
                             bool twoPages);
std::string WriteCycloidPDF(const std::string& path, double W, double H, double p,
                            bool twoPages);

// One page's content of each kind.
void MakeCatenaryPDFGraph(PdfWriter* writer, double a, double w, double D, double p,
                          PathMode mode);
void MakePDFGraph(PdfWriter* writer, double R, double r, double W, double H, double p,
                  PathMode mode);

// The title and (with the caption on) the size line, in Helvetica 12.
void CatenaryPDFCaption(std::FILE* file, double L, double D);
void CycloidPDFCaption(std::FILE* file, double W, double H);

// The title text object shared by every PDF caption: the title in MacRoman,
// centred by its character count at the page's top.
void WritePDFTitle(std::FILE* file);
