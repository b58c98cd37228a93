// The two curve families as point files: DXF polylines and the cycloid's CSV
// rows at even x spacing. Lengths in mm, or in the window's unit for DXF.
#pragma once

#include <string>

std::string WriteCatenaryDxf(const std::string& path, double a, double w, double p);
std::string WriteCycloidDxf(const std::string& path, double W, double H, double p);
std::string WriteCycloidCsv(const std::string& path, double W, double H, double p);
