// Reads a DXF file back with ezdxf through tests/tools/check_dxf.py: strict
// read, clean audit, exactly one POLYLINE, and its vertices.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/test_support.h"

namespace testing_support {

struct DxfVertex {
  double x;
  double y;
};

struct DxfReadBack {
  bool accepted = false;  // read, audited clean, one POLYLINE
  std::string report;     // the checker's whole output, for failure messages
  std::vector<DxfVertex> vertices;
};

inline DxfReadBack ReadDxfWithEzdxf(const std::string& path) {
  DxfReadBack result;
  const CommandResult run = RunCommand("/usr/bin/python3 " +
                                       ShellQuote(std::string(DIDOVAVUZ_SOURCE_DIR) +
                                                  "/tests/tools/check_dxf.py") +
                                       " " + ShellQuote(path));
  result.report = run.output;
  std::istringstream lines(run.output);
  std::string word;
  std::size_t count = 0;
  if (run.exitCode != 0 || !(lines >> word >> count) || word != "vertices") return result;
  DxfVertex vertex;
  while (lines >> vertex.x >> vertex.y) result.vertices.push_back(vertex);
  result.accepted = result.vertices.size() == count;
  return result;
}

}  // namespace testing_support
