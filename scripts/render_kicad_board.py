#!/usr/bin/python3
"""Renders a .kicad_pcb with KiCad's own pcbnew module: the board's layers
plotted in colour into one SVG, cropped to the board with a small margin.

  /usr/bin/python3 scripts/render_kicad_board.py BOARD.kicad_pcb OUT.svg

docs/preamp-kicad.png was made from examples/preamp/expected/preamp.kicad_pcb
with this script and rsvg-convert (Debian package librsvg2-bin):
  rsvg-convert -w 1200 -b white OUT.svg -o docs/preamp-kicad.png
"""
import re
import shutil
import sys
import tempfile

import pcbnew

# Back to front, so the component side is drawn last, each in KiCad's own
# default colour for the layer.
LAYERS = [
    (pcbnew.B_SilkS, "#E8B2A7"), (pcbnew.B_Cu, "#4D7FC4"), (pcbnew.In1_Cu, "#7FC87F"),
    (pcbnew.F_Cu, "#C83434"), (pcbnew.F_SilkS, "#D2B600"), (pcbnew.Dwgs_User, "#C2C2C2"),
    (pcbnew.Cmts_User, "#5994DC"), (pcbnew.Eco1_User, "#B4DBD2"), (pcbnew.Eco2_User, "#D8C852"),
    (pcbnew.Edge_Cuts, "#D0D2CD"),
]


def plot_controller(board, work, drill_marks):
    """A plotter of `board` into `work` at scale 1 in board coordinates (no
    page frame, no centring, no mirror), texts included, Edge.Cuts only on
    its own layer."""
    controller = pcbnew.PLOT_CONTROLLER(board)
    options = controller.GetPlotOptions()
    options.SetOutputDirectory(work)
    options.SetPlotFrameRef(False)
    options.SetAutoScale(False)
    options.SetScale(1)
    options.SetMirror(False)
    options.SetUseAuxOrigin(False)
    options.SetExcludeEdgeLayer(True)
    options.SetPlotValue(True)
    options.SetPlotReference(True)
    options.SetDrillMarksType(drill_marks)
    return controller


def main(board_path, svg_path):
    board = pcbnew.LoadBoard(board_path)
    work = tempfile.mkdtemp()
    controller = plot_controller(board, work, pcbnew.PCB_PLOT_PARAMS.FULL_DRILL_SHAPE)
    head, bodies = None, []
    # One plot per layer (the module plots in black), recoloured and stacked.
    for layer, colour in LAYERS:
        if not board.IsLayerEnabled(layer):
            continue
        controller.SetLayer(layer)
        controller.OpenPlotfile(board.GetLayerName(layer).replace(".", "_"), pcbnew.PLOT_FORMAT_SVG, "")
        controller.PlotLayer()
        plotted = controller.GetPlotFileName()
        controller.ClosePlot()
        with open(plotted, encoding="utf-8") as plot:
            svg = plot.read()
        start, end = svg.index("<g "), svg.rindex("</svg>")
        head = head or svg[:start]
        bodies.append(svg[start:end].replace("#000000", colour))
    shutil.rmtree(work, ignore_errors=True)
    with open(svg_path, "w", encoding="utf-8") as out:
        out.write(cropped(head + "<!--background-->\n" + "".join(bodies) + "</svg>\n", board))
    return 0


def cropped(svg, board):
    """The plot's page narrowed to the board: the SVG's user unit is 1 nm."""
    box = board.ComputeBoundingBox(False)
    margin = pcbnew.FromMM(5)
    x, y = box.GetX() - margin, box.GetY() - margin
    width, height = box.GetWidth() + 2 * margin, box.GetHeight() + 2 * margin
    svg = re.sub(r'width="[0-9.]+cm" height="[0-9.]+cm" viewBox="[0-9 ]+"',
                 'width="%.4fcm" height="%.4fcm" viewBox="%d %d %d %d"'
                 % (width / 1e7, height / 1e7, x, y, width, height), svg, count=1)
    return svg.replace("<!--background-->", '<rect x="%d" y="%d" width="%d" height="%d" fill="#001023"/>'
                       % (x, y, width, height), 1)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
