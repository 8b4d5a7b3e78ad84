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

Exit status: 0 loaded, 1 KiCad refused the file, 77 no pcbnew module here.
"""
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
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print("usage: check_kicad_pcb.py BOARD.kicad_pcb", file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
