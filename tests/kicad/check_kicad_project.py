#!/usr/bin/python3
"""Checks that the files of a converted KiCad 6 project agree with each other:

  check_kicad_project.py [--pins-on-pads] DIR NAME

DIR holds NAME.kicad_sch, sym-lib-table and the symbol library it names, and,
when the conversion had a board, NAME.kicad_pcb, fp-lib-table and the
footprint library it names. "${KIPRJMOD}" in a table's uri is DIR.

Schematic and symbol library (read here, as text):
- every placed symbol's lib_id "<nickname>:<name>" names a library of the
  sym-lib-table and a symbol of that library, and the placed unit is one of
  the symbol's units;
- the schematic's own copy of that symbol (lib_symbols) has the library's
  units and, unit by unit, its pins (number, type, shape, position,
  orientation, length);
- the reference and footprint a placed symbol's symbol_instances entry gives
  are those of its own fields (KiCad shows the entry's);
- the units of one reference name one footprint.

Schematic and board (the board loaded with KiCad's pcbnew module):
- a placed symbol's Footprint field, when set, is "<nickname>:<item>" with
  <item>.kicad_mod in the folder the fp-lib-table gives the nickname, and the
  board has a footprint of the symbol's reference with exactly that FPID;
- a board footprint whose reference a symbol has is named by that symbol's
  Footprint field;
- every pin number of a placed unit is a pad name of the board footprint of
  its reference: a fault with --pins-on-pads, otherwise reported as "info";
- the board has an outline on Edge.Cuts, and KiCad's design rule check finds
  no malformed outline and no track end unconnected although it lands on a
  pad, via or track of the track's layer (an end the Tango file itself leaves
  in the air is the design's own and is reported as "info").

Output: one line per finding, "fault\\t..." or "info\\t...", then a summary.
Exit status: 0 no fault, 1 faults, 2 usage, 77 the project has a board and
there is no pcbnew module here.
"""
import os
import re
import sys
import tempfile

import kicad_sexpr
from kicad_sexpr import child, children

FAULTS = []


def fault(*fields):
    FAULTS.append(fields)
    print("\t".join(["fault"] + [str(field) for field in fields]))


def info(*fields):
    print("\t".join(["info"] + [str(field) for field in fields]))


# --- s-expressions -----------------------------------------------------------

def read_sexpr(path):
    """The file's s-expression (kicad_sexpr.parse). Raises ValueError with the
    place of a malformed file."""
    with open(path, encoding="utf-8") as source:  # strict: a byte that is not UTF-8 is a fault
        text = source.read()
    try:
        return kicad_sexpr.parse(text)
    except kicad_sexpr.SexprError as error:
        raise ValueError("%s: %s" % (path, error)) from None


def properties(node):
    return {item[1]: item[2] for item in children(node, "property") if len(item) >= 3}


# --- libraries -----------------------------------------------------------------

def library_table(folder, file_name, kind):
    """Nickname -> resolved uri, from the table file in folder."""
    path = os.path.join(folder, file_name)
    tree = read_sexpr(path)
    if tree[0] != kind:
        fault(file_name, "starts with %r, not %r" % (tree[0], kind))
    libraries = {}
    for row in children(tree, "lib"):
        fields = {item[0]: item[1] for item in row[1:] if isinstance(item, list) and len(item) == 2}
        if "name" not in fields or "uri" not in fields:
            fault(file_name, "a row without name or uri: %r" % (row,))
            continue
        libraries[fields["name"]] = fields["uri"].replace("${KIPRJMOD}", folder)
    return libraries


def pin_description(pin):
    """(number, type, shape, x, y, angle, length) of a symbol's pin."""
    at = child(pin, "at") or [None, "?", "?", "0"]
    length = child(pin, "length") or [None, "?"]
    number = child(pin, "number") or [None, "?"]
    return (number[1], pin[1], pin[2], float(at[1]), float(at[2]), float(at[3]) if len(at) > 3 else 0.0,
            float(length[1]))


def symbol_units(symbol):
    """Unit number -> sorted pin descriptions, from the symbol's
    "<name>_<unit>_<style>" drawings; unit 0 holds what all units share."""
    units = {}
    for drawing in children(symbol, "symbol"):
        parts = drawing[1].rsplit("_", 2)
        if len(parts) != 3 or not parts[1].isdigit():
            fault("symbol", symbol[1], "unit drawing named %r" % drawing[1])
            continue
        pins = units.setdefault(int(parts[1]), [])
        pins.extend(pin_description(pin) for pin in children(drawing, "pin"))
    return {unit: sorted(pins) for unit, pins in units.items()}


def unit_pins(units, unit):
    return sorted(units.get(unit, []) + units.get(0, []))


# --- the schematic -------------------------------------------------------------

def check_schematic(folder, name):
    """The placed symbols: [(reference, unit, footprint, pin numbers, uuid)]."""
    sym_libraries = library_table(folder, "sym-lib-table", "sym_lib_table")
    libraries = {}
    for nickname, uri in sym_libraries.items():
        if not os.path.isfile(uri):
            fault("sym-lib-table", nickname, "names %s, which is not there" % uri)
            continue
        tree = read_sexpr(uri)
        libraries[nickname] = {symbol[1]: symbol for symbol in children(tree, "symbol")}
        for symbol in children(tree, "symbol"):
            if child(symbol, "extends"):
                fault(uri, symbol[1], "extends another symbol; this check compares own pins only")

    schematic = read_sexpr(os.path.join(folder, name + ".kicad_sch"))
    lib_symbols = child(schematic, "lib_symbols") or ["lib_symbols"]
    embedded = {symbol[1]: symbol for symbol in children(lib_symbols, "symbol")}
    instances = {}
    for path in children(child(schematic, "symbol_instances") or ["symbol_instances"], "path"):
        instances[path[1]] = {item[0]: item[1] for item in path[2:] if isinstance(item, list) and len(item) == 2}

    compared = set()
    placed = []
    for symbol in children(schematic, "symbol"):
        lib_id = child(symbol, "lib_id")[1]
        unit = int((child(symbol, "unit") or [None, "1"])[1])
        fields = properties(symbol)
        reference = fields.get("Reference", "?")
        where = "%s (%s unit %d)" % (reference, lib_id, unit)
        uuid = (child(symbol, "uuid") or [None, ""])[1]
        instance = instances.get("/" + uuid)
        if instance is None:
            fault(where, "no symbol_instances entry for /%s" % uuid)
        else:
            if instance.get("reference") != reference:
                fault(where, "symbol_instances gives reference %r" % instance.get("reference"))
            if instance.get("unit") is not None and int(instance["unit"]) != unit:
                fault(where, "symbol_instances gives unit %s" % instance["unit"])
            if instance.get("footprint") not in ("", None, fields.get("Footprint", "")):
                fault(where, "symbol_instances gives footprint %r, the field %r"
                      % (instance["footprint"], fields.get("Footprint", "")))

        nickname, _, item = lib_id.partition(":")
        library_symbol = libraries.get(nickname, {}).get(item)
        if nickname not in sym_libraries:
            fault(where, "library %r is not in the sym-lib-table" % nickname)
        elif library_symbol is None:
            fault(where, "%r is not a symbol of library %r" % (item, nickname))
        copy = embedded.get(lib_id)
        if copy is None:
            fault(where, "lib_symbols has no %r" % lib_id)
        units = symbol_units(library_symbol) if library_symbol else {}
        if library_symbol and copy and lib_id not in compared:
            compared.add(lib_id)
            copied = symbol_units(copy)
            if sorted(copied) != sorted(units):
                fault(lib_id, "lib_symbols has units %s, the library %s" % (sorted(copied), sorted(units)))
            for number in sorted(set(units) | set(copied)):
                if copied.get(number, []) != units.get(number, []):
                    fault(lib_id, "unit %d: lib_symbols has pins %r, the library %r"
                          % (number, copied.get(number, []), units.get(number, [])))
        unit_count = max(list(units) + [1])
        if library_symbol and not 1 <= unit <= unit_count:
            fault(where, "the library symbol has units 1 to %d" % unit_count)
        pins = [pin[0] for pin in unit_pins(units, unit)]
        placed_pins = {pin[1] for pin in children(symbol, "pin")}
        known = {pin[0] for pins_of_unit in units.values() for pin in pins_of_unit}
        if library_symbol and not placed_pins <= known:
            fault(where, "pins %s are not pins of %s" % (sorted(placed_pins - known), lib_id))
        placed.append((reference, unit, fields.get("Footprint", ""), pins, uuid))

    footprints_of = {}
    for reference, unit, footprint, _, _ in placed:
        footprints_of.setdefault(reference, set()).add(footprint)
    for reference, footprints in sorted(footprints_of.items()):
        if len(footprints) > 1:
            fault(reference, "its units name different footprints %s" % sorted(footprints))
    print("schematic\t%d placed symbols, %d library symbols, %d in lib_symbols"
          % (len(placed), sum(len(symbols) for symbols in libraries.values()), len(embedded)))
    return placed


# --- the board -----------------------------------------------------------------

def check_board(folder, name, placed, pins_on_pads):
    try:
        import pcbnew
    except ImportError as error:
        print("pcbnew is not available: %s" % error, file=sys.stderr)
        return 77
    board_path = os.path.join(folder, name + ".kicad_pcb")
    try:
        board = pcbnew.LoadBoard(board_path)
    except Exception as error:  # KiCad raises IOError with its parser's message
        fault(board_path, "KiCad does not load it: %s" % error)
        return 1
    fp_libraries = library_table(folder, "fp-lib-table", "fp_lib_table")
    board_footprints = {}
    board_paths = {}
    for footprint in board.GetFootprints():
        fpid = footprint.GetFPID()
        board_footprints.setdefault(footprint.GetReference(), []).append(
            ("%s:%s" % (fpid.GetLibNickname(), fpid.GetLibItemName()), {pad.GetName() for pad in footprint.Pads()}))
        board_paths[footprint.GetReference()] = footprint.GetPath().AsString()
    # A footprint is linked to one unit of its symbol ("Update PCB from
    # Schematic" looks for any of them), and only a footprint with a symbol is.
    unit_paths = {}
    for reference, _, _, _, uuid in placed:
        unit_paths.setdefault(reference, set()).add("/" + uuid)
    for reference, path in sorted(board_paths.items()):
        if reference in unit_paths and path not in unit_paths[reference]:
            fault(reference, "the board's footprint has path %r, not the path of a unit of its symbol %s"
                  % (path, sorted(unit_paths[reference])))
        elif reference not in unit_paths and path not in ("", "/"):
            fault(reference, "the board's footprint has path %r, but no symbol has its reference" % path)

    symbol_references = set()
    pin_mismatches = 0
    for reference, unit, footprint, pins, _ in placed:
        symbol_references.add(reference)
        where = "%s unit %d" % (reference, unit)
        on_board = board_footprints.get(reference, [])
        if len(on_board) > 1:
            fault(where, "the board has %d footprints of this reference" % len(on_board))
        if not footprint:
            if on_board:
                fault(where, "no Footprint field, the board's footprint is %s" % on_board[0][0])
            continue
        nickname, colon, item = footprint.partition(":")
        if not colon or not item:
            fault(where, "Footprint %r is not <nickname>:<item>" % footprint)
        elif nickname not in fp_libraries:
            fault(where, "Footprint %r: library %r is not in the fp-lib-table" % (footprint, nickname))
        elif not os.path.isfile(os.path.join(fp_libraries[nickname], item + ".kicad_mod")):
            fault(where, "Footprint %r: no %s.kicad_mod in %s" % (footprint, item, fp_libraries[nickname]))
        if not on_board:
            fault(where, "Footprint %r, the board has no footprint %s" % (footprint, reference))
            continue
        fpid, pads = on_board[0]
        if fpid != footprint:
            fault(where, "Footprint %r, the board's footprint %s is %r" % (footprint, reference, fpid))
        missing = [pin for pin in pins if pin not in pads]
        if missing:
            pin_mismatches += 1
            report = fault if pins_on_pads else info
            report(where, "pins %s are not pads of footprint %s (pads %s)" % (missing, fpid, sorted(pads)))
    unlinked = sorted(set(board_footprints) - symbol_references)
    if unlinked:
        info("board footprints without a symbol: %s" % " ".join(unlinked))

    outline = [d for d in board.GetDrawings() if d.GetLayer() == pcbnew.Edge_Cuts]
    outline += [g for f in board.GetFootprints() for g in f.GraphicalItems() if g.GetLayer() == pcbnew.Edge_Cuts]
    if not outline:
        fault(board_path, "nothing on Edge.Cuts")
    check_drc(pcbnew, board)
    print("board\t%d footprints, %d on Edge.Cuts, %d symbols with pins that are not pads"
          % (sum(len(f) for f in board_footprints.values()), len(outline), pin_mismatches))
    return 0


# "@(66.0400 mm, 152.4000 mm): Track [N-3] on F.Cu, length 38.1000 mm"
ITEM_LINE = re.compile(r"^\s*@\(([-0-9.]+) mm, ([-0-9.]+) mm\): (.*)$")


def end_lands(pcbnew, board, track, point):
    """Whether the track's end at point lies on a pad, via or other track of the track's layer."""
    layer = track.GetLayer()
    for footprint in board.GetFootprints():
        for pad in footprint.Pads():
            if pad.IsOnLayer(layer) and pad.HitTest(point):
                return True
    for other in board.GetTracks():
        if other is track or other.m_Uuid.AsString() == track.m_Uuid.AsString():
            continue
        if isinstance(other, pcbnew.PCB_VIA):
            if other.IsOnLayer(layer) and other.HitTest(point):
                return True
        elif other.GetLayer() == layer and other.HitTest(point):
            return True
    return False


def check_drc(pcbnew, board):
    with tempfile.TemporaryDirectory() as scratch:
        report_path = os.path.join(scratch, "drc.rpt")
        if not pcbnew.WriteDRCReport(board, report_path, pcbnew.EDA_UNITS_MILLIMETRES, True):
            fault("KiCad wrote no DRC report")
            return
        with open(report_path, encoding="utf-8") as report:
            lines = report.read().splitlines()
    tracks = [t for t in board.GetTracks() if not isinstance(t, pcbnew.PCB_VIA)]
    violation, counts = None, {}
    for line in lines:
        kind = re.match(r"^\[([a-z_]+)\]: (.*)$", line)
        if kind:
            violation = kind.group(1)
            counts[violation] = counts.get(violation, 0) + 1
            if violation == "invalid_outline" or "malformed" in kind.group(2).lower():
                fault("drc", violation, kind.group(2))
            continue
        item = ITEM_LINE.match(line)
        if not (item and violation == "track_dangling"):
            continue
        violation = None  # the first item names the track, by its start
        x, y = round(float(item.group(1)) * 1e6), round(float(item.group(2)) * 1e6)
        named = [t for t in tracks if abs(t.GetStart().x - x) <= 100 and abs(t.GetStart().y - y) <= 100]
        if not named:
            fault("drc", "track_dangling", "no track starts at %s" % item.group(3))
            continue
        track = named[0]
        if end_lands(pcbnew, board, track, track.GetStart()) and end_lands(pcbnew, board, track, track.GetEnd()):
            fault("drc", "track_dangling", "both ends land on copper of the layer: %s" % item.group(3))
        else:
            info("drc", "track_dangling", "an end lands on nothing in the design: %s" % item.group(3))
    if counts:
        info("drc", " ".join("%s=%d" % pair for pair in sorted(counts.items())))


def main(arguments):
    pins_on_pads = "--pins-on-pads" in arguments
    arguments = [argument for argument in arguments if argument != "--pins-on-pads"]
    if len(arguments) != 2:
        print("usage: check_kicad_project.py [--pins-on-pads] DIR NAME", file=sys.stderr)
        return 2
    folder, name = os.path.abspath(arguments[0]), arguments[1]
    try:
        placed = check_schematic(folder, name)
        status = 0
        if os.path.exists(os.path.join(folder, name + ".kicad_pcb")):
            status = check_board(folder, name, placed, pins_on_pads)
    except (OSError, ValueError, IndexError, UnicodeDecodeError) as error:
        fault("unreadable project: %s" % error)
        status = 1
    if status == 77:
        return 77
    print("%d faults" % len(FAULTS))
    return 1 if FAULTS or status else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
