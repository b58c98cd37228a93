#!/usr/bin/python3
"""Checks many DXF files in one process with the strict check of
tests/tools/check_dxf.py, so that ezdxf is loaded once, not once per file.

Usage: check_dxf_files.py FILE...

Prints one line per file: "ok N FILE" (N vertices) when check_dxf accepts it,
else "bad FILE: " and its reason. Exits 0 when every file was accepted.
"""
import contextlib
import io
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import check_dxf  # noqa: E402


def check(path):
    sys.argv = ["check_dxf.py", path]
    output = io.StringIO()
    with contextlib.redirect_stdout(output):
        status = check_dxf.main()
    lines = output.getvalue().splitlines()
    if status == 0 and lines and lines[0].startswith("vertices "):
        return "ok %s %s" % (lines[0].split()[1], path)
    return "bad %s: %s" % (path, " / ".join(lines[:3]))


def main():
    results = [check(path) for path in sys.argv[1:]]
    print("\n".join(results))
    return 0 if all(line.startswith("ok ") for line in results) else 1


if __name__ == "__main__":
    sys.exit(main())
