#!/usr/bin/python3
"""Reads DXF files with ezdxf the strict way and lists their entities.

Usage: dxf_entities.py FILE...

For each file prints "file PATH", then, when it reads with ezdxf.readfile
and its audit finds no error, one line per modelspace entity in file order:
  POLYLINE LAYER CLOSED(0|1) VERTICES BULGE...   (one bulge per vertex)
  LINE LAYER X0 Y0 X1 Y1
  OTHER TYPE LAYER
and "end"; otherwise "rejected REASON". Exits 0 when every file was read.
"""
import sys

import ezdxf


def list_entities(path):
    try:
        doc = ezdxf.readfile(path)
    except (IOError, ezdxf.DXFError) as error:
        return "rejected unreadable: %s" % error
    auditor = doc.audit()
    if auditor.has_errors:
        return "rejected audit: %s" % "; ".join(e.message for e in auditor.errors)
    lines = []
    for entity in doc.modelspace():
        kind, layer = entity.dxftype(), entity.dxf.layer
        if kind == "POLYLINE":
            bulges = " ".join("%.9f" % v.dxf.bulge for v in entity.vertices)
            lines.append("POLYLINE %s %d %d %s" % (layer, 1 if entity.is_closed else 0,
                                                   len(entity.vertices), bulges))
        elif kind == "LINE":
            s, e = entity.dxf.start, entity.dxf.end
            lines.append("LINE %s %.7f %.7f %.7f %.7f" % (layer, s.x, s.y, e.x, e.y))
        else:
            lines.append("OTHER %s %s" % (kind, layer))
    lines.append("end")
    return "\n".join(lines)


def main():
    all_read = True
    for path in sys.argv[1:]:
        listing = list_entities(path)
        all_read = all_read and not listing.startswith("rejected")
        print("file %s\n%s" % (path, listing))
    return 0 if all_read else 1


if __name__ == "__main__":
    sys.exit(main())
