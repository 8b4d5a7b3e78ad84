#!/usr/bin/python3
"""Compares solvane's board preview (the SVG of --preview) with KiCad's own
plot of the .kicad_pcb written in the same run, copper layer by copper layer.

Both drawings are cut to the board's bounding box as pcbnew computes it,
rasterised with rsvg-convert at the same size, and reduced to drawn or not
drawn pixels (ImageMagick). The overlap of each copper layer is the
intersection over union of the drawn pixels; every layer must reach --min.

  compare_board_preview.py --cli SOLVANE_CLI --gen SOLVANE_GEN --source SOURCE_DIR [--min 0.9]

Boards compared: the examples preamp and flatboard, and boards made by
solvane-gen. Exit 0 when every layer reaches the minimum, 1 when one does
not, 77 (skipped) when pcbnew, rsvg-convert or ImageMagick is missing.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

SKIPPED = 77
NM_PER_BOARD_UNIT = 2540  # 0.0001 inch
MARGIN_NM = 1_000_000
MOST_PIXELS = 4000  # on the longer side
# KiCad holds board coordinates within +-(2^31 - 1) / sqrt(2) nm and moves any
# point beyond onto that limit when it loads a board (the generated boards are
# 2.5 m wide): only the part of the board well inside is compared.
KICAD_LIMIT_NM = 1_518_500_249 - 5_000_000

EXAMPLES = [
    ("preamp", ["--pcb", "examples/preamp/preamp.pcb"]),
    ("flatboard", ["--pcb", "examples/flatboard/flatboard.pcb"]),
]
GENERATED = [(11, "0.03"), (23, "0.05")]  # seed, size in MB
IMAGEMAGICK = "convert"  # the path main() found


def find_imagemagick():
    """ImageMagick's convert (or IM 7's magick), known by what -version says:
    another program may be called convert."""
    for name in ("convert", "magick"):
        path = shutil.which(name)
        if path is None:
            continue
        try:
            version = subprocess.run([path, "-version"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                     timeout=60).stdout
        except (OSError, subprocess.SubprocessError):
            continue
        if b"ImageMagick" in version:
            return path
    return None


def plot_layers(board, layers, work):
    """KiCad's plot of each layer: path of its SVG (user unit 1 nm)."""
    import pcbnew
    from render_kicad_board import plot_controller
    controller = plot_controller(board, work, pcbnew.PCB_PLOT_PARAMS.NO_DRILL_SHAPE)
    plots = {}
    for layer in layers:
        name = board.GetLayerName(layer)
        controller.SetLayer(layer)
        controller.OpenPlotfile("kicad-" + name.replace(".", "_"), pcbnew.PLOT_FORMAT_SVG, "")
        controller.PlotLayer()
        plots[name] = controller.GetPlotFileName()
        controller.ClosePlot()
    return plots


NUMBER = re.compile(r"-?\d+(?:\.\d+)?")
GEOMETRY = re.compile(r'(\s(?:d|points|cx|cy|r|x|y|x1|y1|x2|y2|width|height)=")([^"]*)(")|(stroke-width:)([^;"]*)')


def in_micrometres(svg):
    """KiCad's plot with its coordinates and widths (nanometres) in
    micrometres: a large board's nanometres go past what rsvg-convert draws."""
    def scaled(numbers):
        return NUMBER.sub(lambda n: "%.3f" % (float(n.group(0)) / 1000), numbers)

    def geometry(match):
        if match.group(1):
            return match.group(1) + scaled(match.group(2)) + match.group(3)
        return match.group(4) + scaled(match.group(5))
    body = svg.index(">", svg.index("<svg")) + 1  # the page is set by with_view
    return svg[:body] + GEOMETRY.sub(geometry, svg[body:])


def with_view(svg, box, pixels):
    """The SVG's page replaced by `box` (x, y, width, height in its user unit)."""
    head = 'width="%d" height="%d" viewBox="%s %s %s %s"' % (pixels + box)
    svg, count = re.subn(r'width="[^"]*" height="[^"]*" viewBox="[^"]*"', head, svg, count=1)
    if count != 1:
        raise ValueError("no page size in the SVG")
    return svg


def our_layer(svg, layer):
    """Solvane's SVG with the group of `layer` alone: no background, no other layer."""
    start = svg.index("<svg")
    root_end = svg.index(">", start) + 1
    group = re.search(r'<g id="%s" [^>]*>.*?</g>\n' % re.escape(layer), svg, re.S)
    return svg[:root_end] + "\n" + (group.group(0) if group else "") + "</svg>\n"


def drawn_pixels(svg_text, size, work, name):
    """One byte per pixel, 1 where the drawing covers the pixel, else 0."""
    svg_path = os.path.join(work, name + ".svg")
    png_path = os.path.join(work, name + ".png")
    with open(svg_path, "w", encoding="utf-8") as out:
        out.write(svg_text)
    subprocess.run(["rsvg-convert", "-w", str(size[0]), "-h", str(size[1]), svg_path, "-o", png_path], check=True)
    raw = subprocess.run([IMAGEMAGICK, png_path, "-alpha", "extract", "-threshold", "50%", "-depth", "8", "gray:-"],
                         check=True, stdout=subprocess.PIPE).stdout
    if len(raw) != size[0] * size[1]:
        raise ValueError("unexpected raster size for " + name)
    return raw.translate(bytes([0] * 128 + [1] * 128))


def overlap(ours, theirs):
    """Intersection over union of the drawn pixels, and the drawn pixels of each."""
    a, b = int.from_bytes(ours, "big"), int.from_bytes(theirs, "big")
    union = (a | b).bit_count()
    return (1.0 if union == 0 else (a & b).bit_count() / union), a.bit_count(), b.bit_count()


# A board wider than this is also compared in a window of this size at its
# top left corner, where its pads and tracks are several pixels across.
DETAIL_NM = 200_000_000


def compare(name, kicad_pcb, our_svg, work, minimum):
    """Every copper layer of the whole board (within KiCad's limit), and of
    the detail window of a large board."""
    import pcbnew
    board = pcbnew.LoadBoard(kicad_pcb)
    box = board.ComputeBoundingBox(False)
    x = max(box.GetX() - MARGIN_NM, -KICAD_LIMIT_NM)
    y = max(box.GetY() - MARGIN_NM, -KICAD_LIMIT_NM)
    width = min(box.GetX() + box.GetWidth() + MARGIN_NM, KICAD_LIMIT_NM) - x
    height = min(box.GetY() + box.GetHeight() + MARGIN_NM, KICAD_LIMIT_NM) - y
    views = [("", (x, y, width, height))]
    if max(width, height) > DETAIL_NM:
        views.append((" detail", (x, y, min(width, DETAIL_NM), min(height, DETAIL_NM))))
    plots = plot_layers(board, list(board.GetEnabledLayers().CuStack()), work)
    with open(our_svg, encoding="utf-8") as svg:
        ours = svg.read()
    passed = True
    for view_name, view in views:
        for layer, plot in plots.items():
            passed = compare_layer(name + view_name, layer, ours, plot, view, work, minimum) and passed
    return passed


def compare_layer(name, layer, ours, plot, view, work, minimum):
    scale = MOST_PIXELS / max(view[2], view[3])
    size = (max(1, round(view[2] * scale)), max(1, round(view[3] * scale)))
    with open(plot, encoding="utf-8") as svg:
        theirs = with_view(in_micrometres(svg.read()), tuple(v / 1000 for v in view), size)
    mine = with_view(our_layer(ours, layer), tuple(v / NM_PER_BOARD_UNIT for v in view), size)
    tag = (name + "-" + layer).replace(".", "_").replace(" ", "_")
    iou, drawn, plotted = overlap(drawn_pixels(mine, size, work, tag + "-ours"),
                                  drawn_pixels(theirs, size, work, tag + "-kicad"))
    ok = iou >= minimum
    print("%-17s %-8s IoU %.4f  (%d px drawn, KiCad %d px)  %s"
          % (name, layer, iou, drawn, plotted, "ok" if ok else "BELOW %.2f" % minimum))
    return ok


def convert(cli, source, arguments, out):
    subprocess.run([cli] + arguments + ["--output-dir", out, "--kicad-pcb", "--quiet", "--preview", out],
                   cwd=source, check=True, env=dict(os.environ, SOURCE_DATE_EPOCH="1796653815", LC_ALL="C"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--gen", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--min", type=float, default=0.9)
    parser.add_argument("--keep", help="keep the drawings and rasters in this new folder")
    args = parser.parse_args()
    # The plotter set up as for the README's picture (scripts/render_kicad_board.py).
    sys.path.insert(0, os.path.join(args.source, "scripts"))
    try:
        import pcbnew  # noqa: F401
    except ImportError:
        print("pcbnew is not installed: skipped")
        return SKIPPED
    if shutil.which("rsvg-convert") is None:
        print("rsvg-convert is not installed: skipped")
        return SKIPPED
    global IMAGEMAGICK
    IMAGEMAGICK = find_imagemagick()
    if IMAGEMAGICK is None:
        print("ImageMagick is not installed (no convert whose -version names it): skipped")
        return SKIPPED
    work = args.keep or tempfile.mkdtemp(prefix="solvane-preview-iou-")
    if args.keep:
        os.makedirs(work)
    try:
        passed = True
        cases = list(EXAMPLES)
        for seed, megabytes in GENERATED:
            tango = os.path.join(work, "gen%d.pcb" % seed)
            subprocess.run([args.gen, "pcb", str(seed), megabytes, tango], check=True)
            cases.append(("gen%d" % seed, ["--pcb", tango]))
        for name, arguments in cases:
            out = os.path.join(work, name)
            os.mkdir(out)
            convert(args.cli, args.source, arguments, out)
            passed = compare(name, os.path.join(out, name + ".kicad_pcb"), os.path.join(out, name + "-board.svg"),
                             out, args.min) and passed
        return 0 if passed else 1
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
