// A minimal 2D DXF drawing: one open POLYLINE on layer 0 in an ENTITIES
// section. Numbers are written as given, in the caller's unit.
#pragma once

#include <cstdio>

void DXFHeader(std::FILE* file);
void DXFPolyline(std::FILE* file, int count, const double x[], const double y[]);
void DXFTrailer(std::FILE* file);
