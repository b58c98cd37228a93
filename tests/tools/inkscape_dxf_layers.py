#!/usr/bin/python3
"""Imports a DXF file with Inkscape's own DXF import, scaled as "Read from
file" says, and lists the Inkscape layers it makes.

Usage: inkscape_dxf_layers.py FILE

Prints one line per layer, in the order of the SVG:
  layer LABEL STROKE PATHS X0 X1
STROKE is the first path's stroke colour ("-" for none), PATHS the count of
paths, X0 and X1 the first path's first and last x in mm (Inkscape's px are
96 to the inch). Exits 1 with the reason when the import fails.
"""
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

EXTENSIONS = "/usr/share/inkscape/extensions"
INKSCAPE = "{http://www.inkscape.org/namespaces/inkscape}"
SVG = "{http://www.w3.org/2000/svg}"
MM_PER_PX = 25.4 / 96


def main():
    if len(sys.argv) != 2:
        print("usage: inkscape_dxf_layers.py FILE")
        return 1
    run = subprocess.run(["/usr/bin/python3", "dxf_input.py", "--scalemethod=file",
                          os.path.abspath(sys.argv[1])],
                         cwd=EXTENSIONS, capture_output=True, timeout=120)
    if run.returncode != 0:
        print("import failed: %s" % run.stderr.decode(errors="replace")[-500:])
        return 1
    root = ET.fromstring(run.stdout)
    for group in root.iter(SVG + "g"):
        if group.get(INKSCAPE + "groupmode") != "layer":
            continue
        paths = list(group.iter(SVG + "path"))
        stroke, x0, x1 = "-", 0.0, 0.0
        if paths:
            found = re.search(r"stroke:\s*(#[0-9A-Fa-f]{6})", paths[0].get("style", ""))
            stroke = found.group(1).upper() if found else "-"
            numbers = [float(n) for n in re.findall(r"-?[0-9.]+(?:e-?[0-9]+)?", paths[0].get("d"))]
            x0, x1 = numbers[0] * MM_PER_PX, numbers[-2] * MM_PER_PX
        print("layer %s %s %d %.4f %.4f" % (group.get(INKSCAPE + "label"), stroke, len(paths), x0,
                                             x1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
