#!/usr/bin/python3
"""Reads DXF files with ezdxf the strict way and lists what they hold.

Usage: dxf_entities.py FILE...

For each file prints "file PATH", then, when it reads with ezdxf.readfile
and its audit finds no error:
  header VERSION INSUNITS MEASUREMENT   ($INSUNITS and $MEASUREMENT, -1 absent)
  layer NAME COLOUR LINETYPE            (each layer of the LAYER table)
and one line per modelspace entity in file order:
  POLYLINE LAYER CLOSED(0|1) VERTICES X Y BULGE...   (a triple per vertex;
  LWPOLYLINE alike)
  LINE LAYER X0 Y0 X1 Y1
  TEXT LAYER X Y HEIGHT TEXT          (its \\U+XXXX escapes read by ezdxf)
  OTHER TYPE LAYER
and "end"; otherwise "rejected REASON". Exits 0 when every file was read.
"""
import sys

import ezdxf
from ezdxf.lldxf.encoding import decode_dxf_unicode


def polyline(kind, entity):
    if kind == "LWPOLYLINE":
        points = [(x, y, b) for x, y, _, _, b in entity.get_points()]
    else:
        points = [(v.dxf.location.x, v.dxf.location.y, v.dxf.bulge) for v in entity.vertices]
    triples = " ".join("%.9f %.9f %.9f" % p for p in points)
    return "%s %s %d %d %s" % (kind, entity.dxf.layer, 1 if entity.is_closed else 0,
                               len(points), triples)


def list_entities(path):
    try:
        doc = ezdxf.readfile(path)
    except (IOError, ezdxf.DXFError) as error:
        return "rejected unreadable: %s" % error
    auditor = doc.audit()
    if auditor.has_errors:
        return "rejected audit: %s" % "; ".join(e.message for e in auditor.errors)
    lines = ["header %s %s %s" % (doc.dxfversion, doc.header.get("$INSUNITS", -1),
                                  doc.header.get("$MEASUREMENT", -1))]
    for layer in doc.layers:
        lines.append("layer %s %d %s" % (layer.dxf.name, layer.dxf.color, layer.dxf.linetype))
    for entity in doc.modelspace():
        kind, layer = entity.dxftype(), entity.dxf.layer
        if kind in ("POLYLINE", "LWPOLYLINE"):
            lines.append(polyline(kind, entity))
        elif kind == "LINE":
            s, e = entity.dxf.start, entity.dxf.end
            lines.append("LINE %s %.7f %.7f %.7f %.7f" % (layer, s.x, s.y, e.x, e.y))
        elif kind == "TEXT":
            at = entity.dxf.insert
            lines.append("TEXT %s %.7f %.7f %.7f %s" % (layer, at.x, at.y, entity.dxf.height,
                                                       decode_dxf_unicode(entity.dxf.text)))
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
