#!/usr/bin/python3
"""Reads the polylines of DXF files back as lines and arcs, the way CAM
programs take their bulges, with ezdxf.

Usage: dxf_arcs.py FILE...

For each file prints "file PATH", then, when ezdxf.readfile reads it and its
audit finds no error, for each POLYLINE or LWPOLYLINE of the modelspace:
  polyline LAYER SEGMENTS ARCS CLOSED(0|1)
  turns T...        (at each vertex between two segments, the angle in
                     radians from the first one's end direction to the
                     second one's start direction)
  points X Y ...    (each segment at 16 steps: a line's, or the arc that
                     ezdxf.math.bulge_to_arc makes of its bulge)
and "end"; otherwise "rejected REASON". Exits 0 when every file was read.
"""
import math
import sys

import ezdxf
from ezdxf.math import Vec2, bulge_to_arc

STEPS = 16


def vertices(entity):
    if entity.dxftype() == "LWPOLYLINE":
        return [(Vec2(x, y), b) for x, y, _, _, b in entity.get_points()]
    return [(Vec2(v.dxf.location.x, v.dxf.location.y), v.dxf.bulge) for v in entity.vertices]


def segment_points(start, end, bulge):
    if bulge == 0:
        return [start.lerp(end, k / STEPS) for k in range(STEPS + 1)]
    centre, a0, a1, radius = bulge_to_arc(start, end, bulge)
    # ezdxf gives the arc counter-clockwise from a0 to a1.
    sweep = (a1 - a0) % (2 * math.pi)
    points = [centre + Vec2.from_angle(a0 + sweep * k / STEPS, radius) for k in range(STEPS + 1)]
    return points if bulge > 0 else points[::-1]


def directions(start, end, bulge):
    """The segment's directions at its start and its end, as angles."""
    chord = (end - start).angle
    half = 2 * math.atan(bulge)
    return chord - half, chord + half


def describe(entity):
    items = vertices(entity)
    closed = entity.is_closed
    if closed and items:
        items = items + [(items[0][0], 0)]
    segments = [(items[i][0], items[i + 1][0], items[i][1]) for i in range(len(items) - 1)]
    arcs = sum(1 for s in segments if s[2] != 0)
    lines = ["polyline %s %d %d %d" % (entity.dxf.layer, len(segments), arcs, 1 if closed else 0)]
    turns = []
    for first, second in zip(segments, segments[1:]):
        arrive = directions(*first)[1]
        leave = directions(*second)[0]
        turns.append(math.remainder(leave - arrive, 2 * math.pi))
    lines.append("turns " + " ".join("%.9f" % t for t in turns))
    points = []
    for s in segments:
        points += ["%.9f %.9f" % (p.x, p.y) for p in segment_points(*s)]
    lines.append("points " + " ".join(points))
    return lines


def list_arcs(path):
    try:
        doc = ezdxf.readfile(path)
    except (IOError, ezdxf.DXFError) as error:
        return "rejected unreadable: %s" % error
    auditor = doc.audit()
    if auditor.has_errors:
        return "rejected audit: %s" % "; ".join(e.message for e in auditor.errors)
    lines = []
    for entity in doc.modelspace():
        if entity.dxftype() in ("POLYLINE", "LWPOLYLINE"):
            lines += describe(entity)
    lines.append("end")
    return "\n".join(lines)


def main():
    all_read = True
    for path in sys.argv[1:]:
        listing = list_arcs(path)
        all_read = all_read and not listing.startswith("rejected")
        print("file %s\n%s" % (path, listing))
    return 0 if all_read else 1


if __name__ == "__main__":
    sys.exit(main())
