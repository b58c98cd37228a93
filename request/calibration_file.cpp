/*
 * Names a calibration page after its paper and format, and writes it; the format's row is looked
 * up first, so one without pages is refused before the page writer is called.
 */
#include "request/calibration_file.h"

#include <cctype>

#include "pages/calibration_page.h"
#include "request/output_formats.h"

namespace {

const char kNotPagedStatus[] = "The calibration page is written as PDF or PostScript";

}  // namespace

std::string CalibrationFileName(const Paper& paper, OutputFormat format) {
  std::string name = MediaName(paper);
  // The cast to unsigned char matters: std::tolower is undefined for a negative char.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "calibration-" + name + "." + OutputExtension(format);
}

FileResult MakeCalibrationFile(const std::string& path, const Paper& paper, OutputFormat format) {
  const FormatRow* row = FormatRowOf(format);
  if (row == nullptr || !row->paged) return RefusedFile(kNotPagedStatus);
  return WriteCalibrationPage(path, paper, row->dialect);
}
