#!/usr/bin/python3
"""Loads a .kicad_pcb with KiCad's own pcbnew module and describes what KiCad
sees, one item per line, tab-separated, for the test that wrote the file:

  version <KiCad version>
  footprint <reference> <value> <x nm> <y nm> <pads> <reference shown> <value shown>
  pad <footprint reference> <pad name> <net code> <net name> <kind>
  fp_line <footprint reference> <layer> <x1 nm> <y1 nm> <x2 nm> <y2 nm>
  net <code> <name>
  track <layer> <x1 nm> <y1 nm> <x2 nm> <y2 nm> <width nm>
  via <x nm> <y nm> <diameter nm> <drill nm>
  drawing <layer> <x1 nm> <y1 nm> <x2 nm> <y2 nm>
  copper_layers <count>
  track_net <index> <net name> <nets KiCad's connectivity reaches>
  via_net <index> <net name> <nets KiCad's connectivity reaches>
  drc <violation> <x nm> <y nm> <first item's description>     (with a DRC report path)

The nets KiCad's connectivity reaches from a track or via: KiCad's own
geometry says which tracks, vias and pads touch each one (whatever their
nets); over the groups of tracks and vias so joined, the nets of the pads the
group touches, sorted and joined by ",".

With --library, for a board whose footprints name a library
("<nickname>:<item>") listed in the fp-lib-table beside it, each footprint
of the board is loaded from that library (the table's uri with ${KIPRJMOD}
as the board's folder) and compared with the board's footprint:

  library_table <nickname> <uri as written> <folder it resolves to>
  library_footprint <reference> <library nickname> <item name> <pads>
  library_fault <reference> <what differs>

A library footprint matches when it loads, has no nets, and has the board
footprint's pads (names, kinds, shapes, sizes, drills, positions relative to
the footprint, in order; a circle by its diameter) and drawing lines (layers
and ends relative to the footprint).

Exit status: 0 loaded, 1 KiCad refused the file, 77 no pcbnew module here.
"""
import os
import re
import sys

try:
    import pcbnew
except ImportError as error:
    print("pcbnew is not available: %s" % error, file=sys.stderr)
    sys.exit(77)

PAD_KINDS = {
    pcbnew.PAD_ATTRIB_PTH: "thru_hole",
    pcbnew.PAD_ATTRIB_SMD: "smd",
    pcbnew.PAD_ATTRIB_NPTH: "np_thru_hole",
    pcbnew.PAD_ATTRIB_CONN: "connect",
}


def layer_name(item):
    """The layer's standard name in KiCad 6 ("F.Silkscreen" for the file's "F.SilkS")."""
    return pcbnew.BOARD.GetStandardLayerName(item.GetLayer())


def emit(*fields):
    print("\t".join(str(field) for field in fields))


def main(path):
    try:
        board = pcbnew.LoadBoard(path)
    except Exception as error:  # KiCad raises IOError with its parser's message
        print("KiCad could not load %s: %s" % (path, error), file=sys.stderr)
        return 1
    if board is None:
        print("KiCad could not load %s" % path, file=sys.stderr)
        return 1
    emit("version", pcbnew.Version())
    emit("copper_layers", board.GetCopperLayerCount())
    for code, net in sorted(board.GetNetInfo().NetsByNetcode().items()):
        if code != 0:
            emit("net", code, net.GetNetname())
    for footprint in board.GetFootprints():
        position = footprint.GetPosition()
        pads = list(footprint.Pads())
        emit("footprint", footprint.GetReference(), footprint.GetValue(), position.x, position.y,
             len(pads), int(footprint.Reference().IsVisible()), int(footprint.Value().IsVisible()))
        for item in footprint.GraphicalItems():
            if isinstance(item, pcbnew.FP_SHAPE):
                emit("fp_line", footprint.GetReference(), layer_name(item), item.GetStart0().x,
                     item.GetStart0().y, item.GetEnd0().x, item.GetEnd0().y)
        for pad in pads:
            emit("pad", footprint.GetReference(), pad.GetName(), pad.GetNetCode(), pad.GetNetname(),
                 PAD_KINDS.get(pad.GetAttribute(), "other"))
    for track in board.GetTracks():
        if isinstance(track, pcbnew.PCB_VIA):
            emit("via", track.GetPosition().x, track.GetPosition().y, track.GetWidth(), track.GetDrillValue())
        else:
            emit("track", layer_name(track), track.GetStart().x, track.GetStart().y,
                 track.GetEnd().x, track.GetEnd().y, track.GetWidth())
    for drawing in board.GetDrawings():
        if isinstance(drawing, pcbnew.PCB_SHAPE):
            emit("drawing", layer_name(drawing), drawing.GetStart().x, drawing.GetStart().y,
                 drawing.GetEnd().x, drawing.GetEnd().y)
    emit_connected_nets(board)
    return 0


def emit_connected_nets(board):
    board.BuildConnectivity()
    connectivity = board.GetConnectivity()
    items = list(board.GetTracks())
    index = {item.m_Uuid.AsString(): i for i, item in enumerate(items)}
    parent = list(range(len(items)))

    def find(i):
        while parent[i] != i:
            parent[i] = parent[parent[i]]
            i = parent[i]
        return i

    pad_nets = [set() for _ in items]
    for i, item in enumerate(items):
        for other in connectivity.GetConnectedTracks(item):
            j = index[other.m_Uuid.AsString()]
            parent[find(i)] = find(j)
        for pad in connectivity.GetConnectedPads(item):
            if pad.GetNetCode() != 0:
                pad_nets[i].add(pad.GetNetname())
    group_nets = {}
    for i in range(len(items)):
        group_nets.setdefault(find(i), set()).update(pad_nets[i])
    counts = {"track_net": 0, "via_net": 0}
    for i, item in enumerate(items):
        kind = "via_net" if isinstance(item, pcbnew.PCB_VIA) else "track_net"
        nets = group_nets[find(i)]
        emit(kind, counts[kind], item.GetNetname(), ",".join(sorted(nets)))
        counts[kind] += 1


# "@(66.0400 mm, 152.4000 mm): Track [N-3] on F.Cu, length 38.1000 mm"
ITEM_LINE = re.compile(r"^\s*@\(([-0-9.]+) mm, ([-0-9.]+) mm\): (.*)$")


def emit_drc(board, report_path):
    if not pcbnew.WriteDRCReport(board, report_path, pcbnew.EDA_UNITS_MILLIMETRES, True):
        print("KiCad could not write the DRC report %s" % report_path, file=sys.stderr)
        return 1
    violation = None
    with open(report_path, encoding="utf-8") as report:
        for line in report:
            kind = re.match(r"^\[([a-z_]+)\]:", line)
            if kind:
                violation = kind.group(1)
                continue
            item = ITEM_LINE.match(line)
            if item and violation:
                emit("drc", violation, round(float(item.group(1)) * 1e6), round(float(item.group(2)) * 1e6),
                     item.group(3))
                violation = None  # the first item names the violation's place
    return 0


def sexpr_tokens(text):
    """The parentheses, quoted strings (unescaped) and bare words of an s-expression."""
    for match in re.finditer(r'[()]|"((?:[^"\\]|\\.)*)"|[^\s()"]+', text):
        if match.group(1) is not None:
            yield "string", re.sub(r"\\(.)", lambda m: {"n": "\n", "r": "\r"}.get(m.group(1), m.group(1)),
                                   match.group(1))
        else:
            yield "word", match.group(0)


def sexpr(text):
    """The s-expression as nested lists of strings."""
    stack = [[]]
    for kind, token in sexpr_tokens(text):
        if kind == "word" and token == "(":
            stack.append([])
        elif kind == "word" and token == ")":
            done = stack.pop()
            stack[-1].append(done)
        else:
            stack[-1].append(token)
    return stack[0]


def footprint_libraries(board_path):
    """Nickname -> folder, from the fp-lib-table beside the board."""
    folder = os.path.dirname(os.path.abspath(board_path))
    with open(os.path.join(folder, "fp-lib-table"), encoding="utf-8") as table:
        tree = sexpr(table.read())
    libraries = {}
    for row in tree[0][1:]:
        fields = {item[0]: item[1] for item in row[1:] if isinstance(item, list) and len(item) == 2}
        resolved = fields["uri"].replace("${KIPRJMOD}", folder)
        emit("library_table", fields["name"], fields["uri"], resolved)
        libraries[fields["name"]] = resolved
    return libraries


def pad_description(pad):
    """A pad as drawn: a circle's diameter is its size's x (KiCad keeps a
    board pad's y, but loads a library circle with y = x)."""
    size, drill, at = pad.GetSize(), pad.GetDrillSize(), pad.GetPos0()
    height = size.x if pad.GetShape() == pcbnew.PAD_SHAPE_CIRCLE else size.y
    return (pad.GetName(), PAD_KINDS.get(pad.GetAttribute(), "other"), pad.GetShape(), size.x, height,
            drill.x, drill.y, at.x, at.y)


def line_descriptions(footprint):
    return [(layer_name(item), item.GetStart0().x, item.GetStart0().y, item.GetEnd0().x, item.GetEnd0().y)
            for item in footprint.GraphicalItems() if isinstance(item, pcbnew.FP_SHAPE)]


def check_library(board_path):
    try:
        board = pcbnew.LoadBoard(board_path)
    except Exception as error:
        print("KiCad could not load %s: %s" % (board_path, error), file=sys.stderr)
        return 1
    libraries = footprint_libraries(board_path)
    for footprint in board.GetFootprints():
        reference = footprint.GetReference()
        fpid = footprint.GetFPID()
        nickname, item = str(fpid.GetLibNickname()), str(fpid.GetLibItemName())
        if nickname not in libraries:
            emit("library_fault", reference, "library %r is not in the fp-lib-table" % nickname)
            continue
        try:
            loaded = pcbnew.FootprintLoad(libraries[nickname], item)
        except Exception as error:
            loaded = None
            emit("library_fault", reference, "%s:%s does not load: %s" % (nickname, item, error))
        if loaded is None:
            emit("library_fault", reference, "%s:%s is not in the library" % (nickname, item))
            continue
        pads = list(loaded.Pads())
        emit("library_footprint", reference, nickname, item, len(pads))
        expected = [pad_description(pad) for pad in footprint.Pads()]
        found = [pad_description(pad) for pad in pads]
        if found != expected:
            emit("library_fault", reference, "pads %r, the board has %r" % (found, expected))
        nets = [pad.GetNetname() for pad in pads if pad.GetNetCode() != 0]
        if nets:
            emit("library_fault", reference, "pads with nets %r" % nets)
        if line_descriptions(loaded) != line_descriptions(footprint):
            emit("library_fault", reference, "lines %r, the board has %r"
                 % (line_descriptions(loaded), line_descriptions(footprint)))
    return 0


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--library":
        sys.exit(check_library(sys.argv[2]))
    if len(sys.argv) not in (2, 3):
        print("usage: check_kicad_pcb.py BOARD.kicad_pcb [DRC_REPORT]\n"
              "       check_kicad_pcb.py --library BOARD.kicad_pcb", file=sys.stderr)
        sys.exit(2)
    status = main(sys.argv[1])
    if status == 0 and len(sys.argv) == 3:
        status = emit_drc(pcbnew.LoadBoard(sys.argv[1]), sys.argv[2])
    sys.exit(status)
