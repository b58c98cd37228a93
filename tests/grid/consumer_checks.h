// Checks written files with the programs they are for, many files at once:
// qpdf, Ghostscript and poppler with our own /Length and xref check for PDF
// (tests/tools/pdf_check.h), Ghostscript for PostScript, ezdxf with a clean
// audit and LibreCAD printing it for DXF (in batches, so that each loads once
// per batch), rsvg-convert and Inkscape for SVG (tests/tools/svg_check.h),
// for CSV a strict look at every line and a read-back by the program's own
// reader, and hp2xx for HPGL (tests/tools/hpgl_check.h).
#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/app_state.h"
#include "input/csv_reader.h"
#include "tests/tools/hpgl_check.h"
#include "tests/tools/pdf_check.h"
#include "tests/tools/ps_check.h"
#include "tests/tools/svg_check.h"
#include "tests/tools/test_support.h"

namespace consumer_checks {

using testing_support::ShellQuote;

struct FileToCheck {
  std::string path;
  int format;
  PaperSize paper;
  std::string label;
};

// Ghostscript renders every page without a message, and the pages it renders
// are the pages the document announces.
inline std::string PostScriptFaults(const FileToCheck& file, const std::string& workDir) {
  std::filesystem::create_directory(workDir);
  const ps_check::Rendering rendering = ps_check::RenderPostScript(file.path, file.paper, 10, workDir);
  std::filesystem::remove_all(workDir);
  if (!rendering.Clean())
    return "gs (exit " + std::to_string(rendering.exitCode) + "): " + rendering.messages.substr(0, 300);
  const std::string bytes = testing_support::ReadWholeFile(file.path);
  const std::size_t announced = bytes.find("%%Pages: " + std::to_string(rendering.pages.size()) + "\r\n%%EOF\r\n");
  if (rendering.pages.empty() || announced == std::string::npos)
    return std::to_string(rendering.pages.size()) + " pages rendered, not the number announced";
  return "";
}

// hp2xx plots the file (arcs and all), with lines and finite extents, and
// the file ends by putting the pen away.
inline std::string HpglFaults(const FileToCheck& file, const std::string& dxf) {
  const testing_support::PlottedFile plotted = testing_support::PlotWithHp2xx(file.path, dxf);
  std::remove(dxf.c_str());
  if (!plotted.read) return "hp2xx plotted nothing: " + plotted.report.substr(0, 300);
  if (!(std::isfinite(plotted.maxX - plotted.minX) && std::isfinite(plotted.maxY - plotted.minY)))
    return "hp2xx's extents are not finite";
  const std::string bytes = testing_support::ReadWholeFile(file.path);
  const std::string end = "PU;\r\nSP0;\r\n";
  if (bytes.size() < end.size() || bytes.compare(bytes.size() - end.size(), end.size(), end) != 0)
    return "HPGL that does not end with PU;SP0;";
  return "";
}

// Every line is "x,y" with four decimals and CR LF, both numbers finite, and
// the program's own reader takes back every line as the point it holds.
inline std::string CsvFaults(const FileToCheck& file) {
  const std::string bytes = testing_support::ReadWholeFile(file.path);
  std::vector<double> xs, ys;
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) return "a line without CR LF";
    const std::string line = bytes.substr(start, end - start);
    double x, y;
    int length = 0;
    if (std::sscanf(line.c_str(), "%lf,%lf%n", &x, &y, &length) != 2 ||
        static_cast<std::size_t>(length) != line.size() || !std::isfinite(x) || !std::isfinite(y) ||
        line.find('.') == std::string::npos || line.size() - line.rfind('.') != 5)
      return "not a point line: " + line.substr(0, 60);
    xs.push_back(x);
    ys.push_back(y);
    start = end + 2;
  }
  std::vector<double> readX, readY;
  const std::string status = ReadCsvPointFile(file.path, &readX, &readY);
  if (status.rfind("Read ", 0) != 0 || readX != xs || readY != ys)
    return "read back as \"" + status + "\"";
  return "";
}

// LibreCAD prints each file of a batch to NAME.pdf in outDir, headless; a
// file it cannot read makes it hang (hence the bound) and prints nothing.
// The files whose PDF is missing or not clean for qpdf are returned.
inline std::set<std::string> LibreCadRejects(const std::vector<FileToCheck>& batch,
                                             const std::string& outDir, std::string* output) {
  std::filesystem::create_directories(outDir);
  const int seconds = 30 + static_cast<int>(batch.size());
  std::string command = "cd " + ShellQuote(outDir) + " && QT_QPA_PLATFORM=offscreen timeout " +
                        std::to_string(seconds) + " librecad dxf2pdf -a -t " + ShellQuote(outDir);
  for (const FileToCheck& file : batch) command += " " + ShellQuote(file.path);
  *output = testing_support::RunCommand(command).output;
  std::set<std::string> rejected;
  for (const FileToCheck& file : batch) {
    const std::string pdf = outDir + "/" + std::filesystem::path(file.path).stem().string() + ".pdf";
    const bool printed = testing_support::FileExists(pdf) &&
                         testing_support::RunCommand("qpdf --check " + ShellQuote(pdf)).exitCode == 0;
    if (!printed) rejected.insert(file.path);
  }
  std::filesystem::remove_all(outDir);
  return rejected;
}

// One python process (ezdxf) and one LibreCAD process check a batch of DXF
// files; one fault per file that either rejects.
inline std::vector<std::string> DxfBatchFaults(const std::vector<FileToCheck>& batch,
                                               const std::string& workDir) {
  std::string command = "/usr/bin/python3 " +
                        ShellQuote(std::string(DIDOVAVUZ_SOURCE_DIR) + "/tests/grid/check_dxf_files.py");
  for (const FileToCheck& file : batch) command += " " + ShellQuote(file.path);
  const testing_support::CommandResult run = testing_support::RunCommand(command);
  std::set<std::string> accepted;
  std::istringstream lines(run.output);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string verdict, path;
    long vertices = 0;
    if (words >> verdict >> vertices >> path && verdict == "ok" && vertices > 0) accepted.insert(path);
  }
  // LibreCAD gets only what ezdxf read: on a broken file it would hang.
  std::vector<FileToCheck> readable;
  for (const FileToCheck& file : batch)
    if (accepted.count(file.path) != 0) readable.push_back(file);
  std::string librecadOutput;
  const std::set<std::string> unprinted = LibreCadRejects(readable, workDir, &librecadOutput);
  std::vector<std::string> faults;
  for (const FileToCheck& file : batch) {
    if (accepted.count(file.path) == 0)
      faults.push_back(file.label + ": ezdxf: " + run.output.substr(0, 400));
    else if (unprinted.count(file.path) != 0)
      faults.push_back(file.label + ": LibreCAD printed no clean PDF: " + librecadOutput.substr(0, 400));
  }
  return faults;
}

// Faults from many threads, in any order.
struct Tally {
  std::mutex lock;
  std::vector<std::string> faults;
  void Add(const std::string& fault) {
    std::lock_guard<std::mutex> hold(lock);
    faults.push_back(fault);
  }
};

// Checks every file, on all cores; workRoot is an existing scratch folder.
// Each fault begins with the label of its file.
inline void CheckFilesInParallel(const std::vector<FileToCheck>& files, const std::string& workRoot,
                                 Tally* tally) {
  std::vector<FileToCheck> dxf;
  std::vector<const FileToCheck*> others;
  for (const FileToCheck& file : files) {
    if (file.format == Dxf) dxf.push_back(file);
    else others.push_back(&file);
  }
  const unsigned threads = std::max(2u, std::thread::hardware_concurrency());
  // A few DXF batches, each its own job, started first since they are longest.
  const std::size_t batches = std::min<std::size_t>(dxf.size(), std::max(1u, threads / 3));
  std::vector<std::vector<FileToCheck>> dxfBatches(batches);
  for (std::size_t i = 0; i < dxf.size(); ++i) dxfBatches[i % batches].push_back(dxf[i]);

  std::atomic<std::size_t> next{0};
  const std::size_t jobs = dxfBatches.size() + others.size();
  auto worker = [&]() {
    for (std::size_t job = next++; job < jobs; job = next++) {
      if (job < dxfBatches.size()) {
        const std::string dir = workRoot + "/librecad-" + std::to_string(job);
        for (const std::string& fault : DxfBatchFaults(dxfBatches[job], dir)) tally->Add(fault);
        continue;
      }
      const FileToCheck& file = *others[job - dxfBatches.size()];
      std::string faults;
      if (file.format == Pdf) faults = pdf_check::CheckPdf(file.path);
      else if (file.format == Ps) faults = PostScriptFaults(file, workRoot + "/gs-" + std::to_string(job));
      else if (file.format == Svg) faults = svg_check::SvgFaults(file.path, workRoot + "/rsvg-" + std::to_string(job) + ".png");
      else if (file.format == Hpgl) faults = HpglFaults(file, workRoot + "/hp2xx-" + std::to_string(job) + ".dxf");
      else faults = CsvFaults(file);
      if (!faults.empty()) tally->Add(file.label + ": " + faults);
    }
  };
  std::vector<std::thread> pool;
  for (unsigned i = 0; i < threads; ++i) pool.emplace_back(worker);
  for (std::thread& thread : pool) thread.join();
}

}  // namespace consumer_checks
