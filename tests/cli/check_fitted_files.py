#!/usr/bin/python3
"""Reads the crosses and numbers of measured points back from a fitted template.

Usage: check_fitted_files.py dxf FILE | svg FILE

dxf: reads FILE with ezdxf (strict read, clean audit) and prints, for each
pair of LINEs on layer POINTS (the two strokes of a cross), "cross X Y D":
the point where the strokes cross and its distance from the curve on layer
0, the POLYLINE taken as the LINEs and ARCs ezdxf makes of it (exact arcs,
not the Bezier curves of its paths); then for each TEXT on LABELS that is a
number (the points' numbers; the labels' layer holds every text) "number
TEXT X Y" (its insertion point).

svg: parses FILE as XML and prints, for the group id="points", "cross X Y"
for each pair of its paths (SVG's own coordinates, y down) and "number TEXT
X Y" for each of its texts, and "fill COLOUR STROKE" of those texts.

Prints "rejected REASON" and exits 1 when the file cannot be read.
"""
import math
import sys
import xml.etree.ElementTree as ElementTree


def crossing(a, b):
    """Where the lines a and b ((x0, y0, x1, y1) each) cross."""
    (x0, y0, x1, y1), (u0, v0, u1, v1) = a, b
    dx, dy, du, dv = x1 - x0, y1 - y0, u1 - u0, v1 - v0
    den = dx * dv - dy * du
    if den == 0:
        return None
    t = ((u0 - x0) * dv - (v0 - y0) * du) / den
    return x0 + t * dx, y0 + t * dy


def distance_to_segment(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = dx * dx + dy * dy
    t = 0 if length == 0 else max(0, min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length))
    return math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy)


def distance_to_arc(p, arc):
    """From p to an ezdxf ARC: counter-clockwise from its start angle to its end."""
    cx, cy, r = arc.dxf.center.x, arc.dxf.center.y, arc.dxf.radius
    start, end = math.radians(arc.dxf.start_angle), math.radians(arc.dxf.end_angle)
    angle = math.atan2(p[1] - cy, p[0] - cx)
    sweep, at = (end - start) % (2 * math.pi), (angle - start) % (2 * math.pi)
    if at <= sweep:
        return abs(math.hypot(p[0] - cx, p[1] - cy) - r)
    ends = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in (start, end)]
    return min(math.hypot(p[0] - x, p[1] - y) for x, y in ends)


def distance_to_curve(p, pieces):
    best = math.inf
    for piece in pieces:
        if piece.dxftype() == "ARC":
            best = min(best, distance_to_arc(p, piece))
        else:
            start, end = piece.dxf.start, piece.dxf.end
            best = min(best, distance_to_segment(p, (start.x, start.y), (end.x, end.y)))
    return best


def pairs(lines):
    return [crossing(lines[i], lines[i + 1]) for i in range(0, len(lines) - 1, 2)]


def read_dxf(path):
    import ezdxf
    try:
        doc = ezdxf.readfile(path)
    except (IOError, ezdxf.DXFError) as error:
        return ["rejected unreadable: %s" % error]
    auditor = doc.audit()
    if auditor.has_errors:
        return ["rejected audit"]
    msp = doc.modelspace()
    curves = [e for e in msp if e.dxftype() == "POLYLINE" and e.dxf.layer == "0"]
    if len(curves) != 1:
        return ["rejected %d curves on layer 0" % len(curves)]
    curve = list(curves[0].virtual_entities())
    lines = [(e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y)
             for e in msp if e.dxftype() == "LINE" and e.dxf.layer == "POINTS"]
    out = []
    for centre in pairs(lines):
        out.append("cross %.6f %.6f %.6f" % (centre[0], centre[1],
                                             distance_to_curve(centre, curve)))
    for e in msp:
        if e.dxftype() == "TEXT" and e.dxf.layer == "LABELS" and e.dxf.text.isdigit():
            out.append("number %s %.6f %.6f" % (e.dxf.text, e.dxf.insert.x, e.dxf.insert.y))
    return out


def read_svg(path):
    try:
        root = ElementTree.parse(path).getroot()
    except (IOError, ElementTree.ParseError) as error:
        return ["rejected %s" % error]
    ns = "{http://www.w3.org/2000/svg}"
    groups = [g for g in root.iter(ns + "g") if g.get("id") == "points"]
    if len(groups) != 1:
        return ["rejected %d groups of points" % len(groups)]
    lines = []
    for element in groups[0].findall(ns + "path"):
        words = element.get("d").replace(",", " ").split()
        if len(words) != 6 or words[0] != "M" or words[3] != "L":
            return ["rejected path %s" % element.get("d")]
        lines.append(tuple(float(words[i]) for i in (1, 2, 4, 5)))
    out = ["cross %.6f %.6f" % centre for centre in pairs(lines)]
    for text in groups[0].findall(ns + "text"):
        out.append("number %s %s %s" % (text.text, text.get("x"), text.get("y")))
        out.append("fill %s %s" % (text.get("fill"), text.get("stroke")))
    return out


def main():
    readers = {"dxf": read_dxf, "svg": read_svg}
    if len(sys.argv) != 3 or sys.argv[1] not in readers:
        print(__doc__)
        return 2
    lines = readers[sys.argv[1]](sys.argv[2])
    print("\n".join(lines))
    return 1 if lines and lines[0].startswith("rejected") else 0


if __name__ == "__main__":
    sys.exit(main())
