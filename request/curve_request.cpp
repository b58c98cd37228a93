/*
 * Gives a format's file extension from its row, or csv without one.
 */
#include "request/curve_request.h"

#include "request/output_formats.h"

const char* OutputExtension(int format) {
  const FormatRow* row = FormatRowOf(format);
  return row != nullptr ? row->extension : "csv";
}
