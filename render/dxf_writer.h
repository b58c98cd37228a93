// A 2D DXF drawing: POLYLINEs (LWPOLYLINEs in R2000), LINEs and TEXTs in an
// ENTITIES section, in one of two forms.
//
// The bare form, R12 with layer 0 alone and no unit: an empty section named
// "Header" (as these files have always had it; importers skip it), a
// comment, the entities; one open polyline without bulges makes 30 +
// 8·count lines in all. Readers make a layer for each name they meet.
//
// The declared form, whenever a file names a layer other than 0 or a unit,
// or is R2000: a HEADER with $ACADVER, the extent ($EXTMIN, $EXTMAX) and
// with a unit $INSUNITS and $MEASUREMENT (which Inkscape reads), and TABLES
// with the linetypes CONTINUOUS and DASHED, a LAYER entry with its colour
// and linetype for every layer the entities use, and the text style
// STANDARD. R2000 adds what its readers need around the entities, as one
// fixed skeleton: handles and $HANDSEED, the BLOCK_RECORD table, the model
// and paper space BLOCKS, and the OBJECTS section's root dictionary.
//
// Numbers are written in the caller's unit with "%9.7f" (a zero without its
// sign); every line ends in CR LF. The caller holds the file's text sink and
// calls DXFHeader, then DXFPolyline, DXFLine and DXFText for the entities
// (exactly the count it declared), then DXFTrailer.
#pragma once

#include <string>
#include <vector>

#include "output/text_sink.h"

// The unit the drawing's numbers are in, for the header to state: None
// states none (readers then guess: LibreCAD takes mm, ezdxf metres,
// Inkscape inches).
enum class DxfUnits { None, Millimetres, Inches };

// R12 (AC1009: POLYLINE and VERTEX entities) or R2000 (AC1015: LWPOLYLINE
// with bulges, which several CAM and cabinet programs need).
enum class DxfVersion { R12, R2000 };

// A layer the file declares: its name (letters, digits, $, - and _), its
// AutoCAD colour index and its linetype, CONTINUOUS or DASHED.
struct DxfLayer {
  std::string name;
  int colour = 7;
  std::string linetype = "CONTINUOUS";
};

// What a file declares before its entities.
struct DxfDocument {
  DxfVersion version = DxfVersion::R12;
  DxfUnits units = DxfUnits::None;
  // The layers the entities use, each once, in the order to list them.
  std::vector<DxfLayer> layers;
  // DASHED's dash and gap, in the drawing's unit.
  double dash = 3, gap = 1.5;
  // The drawing's extent: lower left and upper right corners.
  double extMin[2] = {0, 0}, extMax[2] = {0, 0};
  // How many entities follow (the handles they take in R2000).
  int entities = 0;
};

// Whether the document is written in the bare form.
bool IsBareDxf(const DxfDocument& document);

// A file being written: its sink, its version and the handle its next
// entity takes (R2000).
struct DxfFile {
  TextSink* sink = nullptr;
  DxfVersion version = DxfVersion::R12;
  unsigned long nextHandle = 0;
};

// The sections before the entities, the comment and the start of the
// ENTITIES section.
DxfFile DXFHeader(TextSink& sink, const DxfDocument& document);
// One polyline on `layer` through the count points (x[i], y[i]): an R12
// POLYLINE at the origin with a VERTEX each and its SEQEND, or an R2000
// LWPOLYLINE; a count of 0 or less has no vertex. bulge[i] (group 42) goes
// on each vertex whose segment to the next is a circular arc: bulge =
// tan(included angle / 4), negative clockwise (bulge may be null: every
// segment straight). closed sets its flag (group 70 = 1): readers then join
// the last vertex to the first, so the caller leaves out a repeated first
// point.
void DXFPolyline(DxfFile& file, const char* layer, int count, const double x[], const double y[],
                 const double bulge[], bool closed);
// One LINE on `layer` from (x0, y0) to (x1, y1).
void DXFLine(DxfFile& file, const char* layer, double x0, double y0, double x1, double y1);
// One TEXT on `layer` in style STANDARD, its baseline starting at (x, y),
// `height` high; text in UTF-8, as DxfTextValue writes it.
void DXFText(DxfFile& file, const char* layer, double x, double y, double height,
             const std::string& text);
// One TEXT as DXFText, but centred on (x, y) both ways.
void DXFCentredText(DxfFile& file, const char* layer, double x, double y, double height,
                    const std::string& text);
// The end of the ENTITIES section, the OBJECTS section of R2000 and the
// end-of-file marker.
void DXFTrailer(DxfFile& file);

// text (UTF-8) as a DXF text value that every reader shows as typed: ASCII
// letters, digits and punctuation as they are, other characters as R12's
// "\U+XXXX" (so too "\", "%" and "^", which readers take for escapes and
// control codes), control characters as blanks, a byte that is no UTF-8
// character and a character beyond U+FFFF (which four hex digits cannot
// name) as U+FFFD.
std::string DxfTextValue(const std::string& text);
