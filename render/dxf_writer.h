// A minimal 2D DXF drawing: POLYLINEs, LINEs and TEXTs in an ENTITIES
// section. Numbers are written in the caller's unit with "%9.7f" (a zero
// without its sign); every line ends in CR LF. The caller holds the file's
// text sink and calls DXFHeader, then DXFLayerPolyline, DXFLayerLine and
// DXFLayerText for the entities, then DXFTrailer: one open polyline on layer 0 without bulges makes 30 +
// 8·count lines in all, and 8 more when the header states the unit. The
// layers the entities name need no table (readers make a layer for each
// name).
#pragma once

#include <string>

#include "output/text_sink.h"

// The unit the drawing's numbers are in, for the header to state: None
// states none (readers then guess: LibreCAD takes mm, ezdxf metres).
enum class DxfUnits { None, Millimetres, Inches };

// The header section, a comment and the start of the ENTITIES section. With
// DxfUnits::None the section is empty, named "Header" as the files have
// always had it; with a unit it is the "HEADER" that readers take, holding
// $ACADVER AC1009 (the R12 dialect the entities are written in) and
// $INSUNITS 4 for mm or 1 for inches.
void DXFHeader(TextSink& sink, DxfUnits units = DxfUnits::None);
// One POLYLINE at the origin on `layer` (a name without blanks or line
// ends) with a VERTEX for each of the count points (x[i], y[i]), then its
// SEQEND; a count of 0 or less writes no vertex. bulge[i] (group 42) goes on
// each vertex whose segment to the next is a circular arc: bulge =
// tan(included angle / 4), negative clockwise (bulge may be null: every
// segment straight). closed sets its flag (group 70 = 1): readers then join
// the last vertex to the first, so the caller leaves out a repeated first
// point.
void DXFLayerPolyline(TextSink& sink, const char* layer, int count, const double x[],
                      const double y[], const double bulge[], bool closed);
// One LINE on `layer` from (x0, y0) to (x1, y1).
void DXFLayerLine(TextSink& sink, const char* layer, double x0, double y0, double x1, double y1);
// One TEXT on `layer`: text's baseline starting at (x, y), its letters
// height high; a control character of text is written as a blank.
void DXFLayerText(TextSink& sink, const char* layer, double x, double y, double height,
                  const std::string& text);
// The end of the ENTITIES section and the end-of-file marker.
void DXFTrailer(TextSink& sink);
