// Reads DXF files back with ezdxf through tests/tools/dxf_entities.py
// (strict read, clean audit, every modelspace entity with its layer), and
// prints them with LibreCAD, both once for a whole batch of files.
#pragma once

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/test_support.h"

namespace testing_support {

// One entity as ezdxf read it: a POLYLINE or LWPOLYLINE (closed, its
// vertices and their bulges), a LINE (x0, y0, x1, y1 in coords), a TEXT (at
// coords[0], coords[1], its height and text) or another type.
struct DxfEntity {
  std::string type;
  std::string layer;
  bool closed = false;
  std::vector<double> x, y;
  std::vector<double> bulges;  // one per vertex of a polyline
  double coords[4] = {0, 0, 0, 0};
  double height = 0;
  std::string text;
  bool IsPolyline() const { return type == "POLYLINE" || type == "LWPOLYLINE"; }
};

// A layer of the LAYER table.
struct DxfLayerEntry {
  int colour = 0;
  std::string linetype;
};

struct DxfListing {
  bool accepted = false;  // read and audited clean
  std::string report;     // the checker's lines for this file
  std::string version;    // "AC1009"
  int insUnits = -1, measurement = -1;  // -1: not in the header
  std::map<std::string, DxfLayerEntry> layers;
  std::vector<DxfEntity> entities;
};

// The entities of a file's listing line, or false for a line that is none.
inline bool ParseEntity(const std::string& line, DxfEntity* entity) {
  std::istringstream words(line);
  if (!(words >> entity->type >> entity->layer)) return false;
  if (entity->IsPolyline()) {
    int closed = 0;
    std::size_t count = 0;
    if (!(words >> closed >> count)) return false;
    entity->closed = closed == 1;
    double x = 0, y = 0, bulge = 0;
    while (words >> x >> y >> bulge) {
      entity->x.push_back(x);
      entity->y.push_back(y);
      entity->bulges.push_back(bulge);
    }
    return entity->bulges.size() == count;
  }
  if (entity->type == "LINE")
    return static_cast<bool>(words >> entity->coords[0] >> entity->coords[1] >>
                             entity->coords[2] >> entity->coords[3]);
  if (entity->type == "TEXT") {
    if (!(words >> entity->coords[0] >> entity->coords[1] >> entity->height)) return false;
    std::getline(words, entity->text);
    if (!entity->text.empty() && entity->text[0] == ' ') entity->text.erase(0, 1);
    return true;
  }
  return entity->type == "OTHER";
}

// The header and layer lines of a listing into *listing; false for a line
// that is neither.
inline bool ParseTableLine(const std::string& line, DxfListing* listing) {
  std::istringstream words(line);
  std::string kind;
  words >> kind;
  if (kind == "header") return static_cast<bool>(words >> listing->version >> listing->insUnits >>
                                                 listing->measurement);
  if (kind != "layer") return false;
  std::string name;
  DxfLayerEntry layer;
  if (!(words >> name >> layer.colour >> layer.linetype)) return false;
  listing->layers[name] = layer;
  return true;
}

// Each file's listing, by path.
inline std::map<std::string, DxfListing> ListDxfEntities(const std::vector<std::string>& paths) {
  std::string command = "/usr/bin/python3 " +
                        ShellQuote(std::string(DIDOVAVUZ_SOURCE_DIR) + "/tests/tools/dxf_entities.py");
  for (const std::string& path : paths) command += " " + ShellQuote(path);
  const CommandResult run = RunCommand(command);
  std::map<std::string, DxfListing> listings;
  std::istringstream lines(run.output);
  std::string line;
  DxfListing* current = nullptr;
  while (std::getline(lines, line)) {
    if (line.rfind("file ", 0) == 0) {
      current = &listings[line.substr(5)];
      continue;
    }
    if (current == nullptr) continue;
    current->report += line + "\n";
    if (line == "end") {
      current->accepted = true;
      continue;
    }
    if (ParseTableLine(line, current)) continue;
    DxfEntity entity;
    if (ParseEntity(line, &entity)) current->entities.push_back(entity);
    else current->accepted = false;
  }
  return listings;
}

// The files of which LibreCAD, headless, printed no PDF that qpdf finds
// clean. LibreCAD hangs on a file it cannot read, hence the bound: give it
// only files that ezdxf read.
inline std::vector<std::string> LibreCadUnprinted(const std::vector<std::string>& paths,
                                                  const std::string& outDir) {
  std::filesystem::create_directories(outDir);
  std::string command = "cd " + ShellQuote(outDir) + " && QT_QPA_PLATFORM=offscreen timeout " +
                        std::to_string(30 + paths.size()) + " librecad dxf2pdf -a -t " +
                        ShellQuote(outDir);
  for (const std::string& path : paths) command += " " + ShellQuote(path);
  RunCommand(command);
  std::vector<std::string> unprinted;
  for (const std::string& path : paths) {
    const std::string pdf = outDir + "/" + std::filesystem::path(path).stem().string() + ".pdf";
    if (!FileExists(pdf) || RunCommand("qpdf --check " + ShellQuote(pdf)).exitCode != 0)
      unprinted.push_back(path);
  }
  return unprinted;
}

}  // namespace testing_support
