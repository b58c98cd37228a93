#!/usr/bin/python3
"""Reads a DXF file with ezdxf the strict way and prints its one polyline.

Usage: check_dxf.py FILE

Exit 0 and prints "vertices N" followed by one "x y" line per vertex when the
file reads with ezdxf.readfile (not the recover module, which accepts broken
files), its audit finds no error and its modelspace holds exactly one
POLYLINE and, beside it, only TEXT on layer LABELS (a title). Otherwise
prints the reason and exits 1.
"""
import sys

import ezdxf


def main():
    if len(sys.argv) != 2:
        print("usage: check_dxf.py FILE")
        return 1
    try:
        doc = ezdxf.readfile(sys.argv[1])
    except (IOError, ezdxf.DXFError) as error:
        print("unreadable: %s" % error)
        return 1
    auditor = doc.audit()
    if auditor.has_errors:
        for error in auditor.errors:
            print("audit error: %s" % error.message)
        return 1
    everything = list(doc.modelspace())
    entities = [e for e in everything
                if not (e.dxftype() == "TEXT" and e.dxf.layer == "LABELS")]
    if len(entities) != 1 or entities[0].dxftype() != "POLYLINE":
        print("modelspace holds %s" % [(e.dxftype(), e.dxf.layer) for e in everything])
        return 1
    vertices = list(entities[0].vertices)
    print("vertices %d" % len(vertices))
    for vertex in vertices:
        location = vertex.dxf.location
        print("%.7f %.7f" % (location.x, location.y))
    return 0


if __name__ == "__main__":
    sys.exit(main())
