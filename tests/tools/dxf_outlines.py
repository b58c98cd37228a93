#!/usr/bin/python3
"""Reads a DXF file with ezdxf and lists the closed polylines of one layer.

Usage: dxf_outlines.py LAYER FILE

Prints, when the file reads with ezdxf.readfile and its audit finds no
error, "outline N" for each closed POLYLINE on LAYER in file order followed
by its N vertices, one "X Y" line each, and "label TEXT X Y" for each
TEXT on LAYER (its alignment point), then "end"; otherwise "rejected
REASON" and exits 1.
"""
import sys

import ezdxf


def main():
    layer, path = sys.argv[1], sys.argv[2]
    try:
        doc = ezdxf.readfile(path)
    except (IOError, ezdxf.DXFError) as error:
        print("rejected unreadable: %s" % error)
        return 1
    auditor = doc.audit()
    if auditor.has_errors:
        print("rejected audit: %s" % "; ".join(e.message for e in auditor.errors))
        return 1
    for entity in doc.modelspace():
        if entity.dxftype() == "TEXT" and entity.dxf.layer == layer:
            point = entity.dxf.align_point
            print("label %s %.7f %.7f" % (entity.dxf.text, point.x, point.y))
            continue
        if entity.dxftype() != "POLYLINE" or entity.dxf.layer != layer or not entity.is_closed:
            continue
        vertices = list(entity.vertices)
        print("outline %d" % len(vertices))
        for vertex in vertices:
            print("%.7f %.7f" % (vertex.dxf.location.x, vertex.dxf.location.y))
    print("end")
    return 0


if __name__ == "__main__":
    sys.exit(main())
