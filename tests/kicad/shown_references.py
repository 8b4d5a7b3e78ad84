#!/usr/bin/env python3
"""shown_references.py BEFORE.kicad_sch AFTER.kicad_sch

The references as eeschema shows them (with the unit letter of a symbol of
several units) of every placed symbol of two versions of one schematic: the
file as converted and the file as eeschema saved it. KiCad counts a symbol's
units by the "<name>_<unit>_<style>" drawings it reads, and drops a unit
without items when it saves; a placement that loses its letter, or whose
reference or unit changes, is a difference.

Exit 0 when every placement shows the same reference in both; 1 with the
differences; 2 when a file cannot be read.
"""

import sys

sys.dont_write_bytecode = True
import kicad_sexpr  # noqa: E402
from kicad_sexpr import child, children  # noqa: E402


def unit_letter(unit):
    """LIB_SYMBOL::SubReference: A to Z, then AA, AB, ..."""
    letters, rest = "", unit - 1
    while rest >= 26:
        letters += chr(ord("A") + rest // 26 - 1)
        rest %= 26
    return letters + chr(ord("A") + rest)


def shown_references(text):
    """{symbol uuid: reference as shown} of a .kicad_sch's text."""
    root = kicad_sexpr.parse(text)
    units = {}
    for symbol in children(child(root, "lib_symbols") or ["lib_symbols"], "symbol"):
        numbers = [int(drawing[1].rsplit("_", 2)[1]) for drawing in children(symbol, "symbol")]
        units[symbol[1]] = max(numbers + [1])
    references = {}  # symbol uuid -> the reference its symbol_instances entry gives
    for path in children(child(root, "symbol_instances") or ["symbol_instances"], "path"):
        reference = child(path, "reference")
        if reference:
            references[path[1].lstrip("/")] = reference[1]
    shown = {}
    for symbol in children(root, "symbol"):
        uuid = child(symbol, "uuid")[1]
        unit = int((child(symbol, "unit") or [None, "1"])[1])
        reference = references.get(uuid)
        if reference is None:
            reference = next(p[2] for p in children(symbol, "property") if p[1] == "Reference")
        count = units.get(child(symbol, "lib_id")[1], 1)
        shown[uuid] = reference + (unit_letter(unit) if count > 1 else "")
    return shown


def main(argv):
    if len(argv) != 3:
        print("usage: shown_references.py BEFORE.kicad_sch AFTER.kicad_sch", file=sys.stderr)
        return 2
    try:
        before, after = (shown_references(open(path, encoding="utf-8").read()) for path in argv[1:])
    except (OSError, ValueError, StopIteration, IndexError) as error:
        print("shown_references.py: %s" % error, file=sys.stderr)
        return 2
    differences = ["%s: %s before, %s after" % (uuid, before.get(uuid, "nothing"), after.get(uuid, "nothing"))
                   for uuid in sorted(set(before) | set(after)) if before.get(uuid) != after.get(uuid)]
    for line in differences:
        print(line)
    if differences:
        return 1
    print("every placement shows the same reference: %s" % " ".join(sorted(before.values())))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
