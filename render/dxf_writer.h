// A minimal 2D DXF drawing: one open POLYLINE on layer 0 in an ENTITIES
// section. Numbers are written as given, in the caller's unit, with "%9.7f";
// every line ends in CR LF. The caller holds the file's text sink and calls
// DXFHeader, DXFPolyline once, then DXFTrailer: 30 + 8·count lines in all,
// and 8 more when the header states the unit.
#pragma once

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
// One POLYLINE at the origin with a VERTEX for each of the count points
// (x[i], y[i]), then its SEQEND. A count of 0 or less writes no vertex.
void DXFPolyline(TextSink& sink, int count, const double x[], const double y[]);
// The same with bulge[i] (group 42) on each vertex whose segment to the next
// is a circular arc: bulge = tan(included angle / 4), negative clockwise; a
// vertex whose bulge is 0 is written as DXFPolyline writes it.
void DXFBulgePolyline(TextSink& sink, int count, const double x[], const double y[],
                      const double bulge[]);
// The end of the ENTITIES section and the end-of-file marker.
void DXFTrailer(TextSink& sink);
