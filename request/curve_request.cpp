#include "request/curve_request.h"

const char* OutputExtension(int format) {
  if (format == Pdf) return "pdf";
  if (format == Ps) return "ps";
  if (format == Dxf) return "dxf";
  if (format == Svg) return "svg";
  return "csv";
}
