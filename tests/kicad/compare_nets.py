#!/usr/bin/env python3
"""compare_nets.py KICAD.net LEGACY.net [BOARD.kicad_pcb]

Compares the connectivity of two netlists of one circuit, pin for pin:

- KICAD.net: a netlist in KiCad's s-expression format, as eeschema exports it
  ((export ... (nets (net (code "1") (name "/IN") (node (ref "R1") (pin "1"))
  ...)))), the schematic's view;
- LEGACY.net: the legacy netlist the converter writes from a board
  (" ( 432A4387 R1 R1 10k", "  (    1 N-3)", " )"), the board's view.

Both are read as a partition of the (reference, pin) pairs into nets. A pin
that shares its net with no other pin is unconnected: net N-0 of the legacy
file, eeschema's "unconnected-(R1-Pad1)" nets, and any other net of one pin.
Power symbols (references starting with "#") are left out: their pins are
no pads.

With BOARD.kicad_pcb (the board of the same conversion), the names too:
every net eeschema names from a label or a power symbol (not its own
"Net-(...)" or "unconnected-(...)") has that name on the board, for the same
pins. Only the pins both sides hold are compared: a pin whose reference and
number are a footprint's reference and pad name. Each of them must be on the
board net of that name, and every pad of that board net that is a pin of the
schematic must be in the eeschema net.

Exit 0 when both name the same pins and group them into the same nets (and
name them alike); 1 with the differences otherwise; 2 when a file cannot be
read.
"""

import re
import sys
from collections import defaultdict

import kicad_sexpr


class NetlistError(Exception):
    pass


def parse_sexpr(text):
    try:
        return kicad_sexpr.parse(text)
    except kicad_sexpr.SexprError as error:
        raise NetlistError(str(error)) from None


_children = kicad_sexpr.children


def _value(node, name):
    found = _children(node, name)
    if not found or len(found[0]) < 2:
        raise NetlistError("missing (%s ...)" % name)
    return found[0][1]


def read_kicad_netlist(text):
    """{net name: [(reference, pin), ...]} of an eeschema netlist."""
    root = parse_sexpr(text)
    if not root or root[0] != "export":
        raise NetlistError("not a KiCad netlist: it does not start with (export")
    nets = {}
    for section in _children(root, "nets"):
        for net in _children(section, "net"):
            name = _value(net, "name")
            nets[name] = [(_value(node, "ref"), _value(node, "pin")) for node in _children(net, "node")]
    return nets


_LEGACY_COMPONENT = re.compile(r"^ \( \S+ (\S+) (\S+)")
_LEGACY_PIN = re.compile(r"^  \(    (.*) (N-\d+)\)$")


def read_legacy_netlist(text):
    """{net name: [(reference, pin), ...]} of a converter's legacy netlist."""
    nets = defaultdict(list)
    reference = None
    for number, line in enumerate(text.splitlines(), 1):
        component = _LEGACY_COMPONENT.match(line)
        pin = _LEGACY_PIN.match(line)
        if pin:
            if reference is None:
                raise NetlistError("line %d: a pin outside a component" % number)
            nets[pin.group(2)].append((reference, pin.group(1)))
        elif component:
            reference = component.group(2)
        elif line == " )":
            reference = None
    if not nets and not text.startswith("( {"):
        raise NetlistError("not a legacy netlist")
    return dict(nets)


def read_kicad_board(text):
    """{(reference, pad name): net name} of a .kicad_pcb: every pad of a
    footprint whose reference no other footprint has ("" for no net)."""
    root = parse_sexpr(text)
    if not root or root[0] != "kicad_pcb":
        raise NetlistError("not a KiCad board: it does not start with (kicad_pcb")
    pads, seen, shared = {}, set(), set()
    for footprint in _children(root, "footprint"):
        reference = next((text[2] for text in _children(footprint, "fp_text")
                          if len(text) > 2 and text[1] == "reference"), None)
        if reference is None:
            continue
        if reference in seen:
            shared.add(reference)
        seen.add(reference)
        for pad in _children(footprint, "pad"):
            net = kicad_sexpr.child(pad, "net")
            pads[(reference, pad[1])] = net[2] if net and len(net) > 2 else ""
    return {key: net for key, net in pads.items() if key[0] not in shared}


def _named(name):
    return name and not name.startswith("Net-(") and not name.startswith("unconnected-(")


def compare_names(kicad_nets, board_pads):
    """The differences between eeschema's net names and the board's, as lines
    of text; empty when every named net has its name on the board."""
    schematic_pins = {pin for nodes in kicad_nets.values() for pin in nodes if not pin[0].startswith("#")}
    lines = []
    for name, nodes in sorted(kicad_nets.items()):
        if not _named(name):
            continue
        held = {pin for pin in nodes if not pin[0].startswith("#") and pin in board_pads}
        for pin in sorted(held):
            if board_pads[pin] != name:
                lines.append("eeschema net %s holds %s, which is on board net %r"
                             % (name, _pin_text(pin), board_pads[pin]))
        for pin in sorted(p for p, net in board_pads.items() if net == name and p in schematic_pins):
            if pin not in held:
                lines.append("board net %s holds %s, which eeschema does not put in %s" % (name, _pin_text(pin), name))
    return lines


def partition(nets, unconnected=()):
    """(pins, {frozenset of pins: net name}) with power pins left out and the
    nets of fewer than two pins, or named in unconnected, dropped."""
    pins, groups = set(), {}
    for name, nodes in nets.items():
        members = frozenset(n for n in nodes if not n[0].startswith("#"))
        pins |= members
        if len(members) >= 2 and name not in unconnected:
            groups[members] = name
    return pins, groups


def _pin_text(pin):
    return "%s.%s" % pin


def _where(pin, pins, groups):
    for members, name in groups.items():
        if pin in members:
            return "in " + name
    return "unconnected" if pin in pins else "absent"


def compare(kicad_nets, legacy_nets):
    """The differences, as lines of text; empty when the partitions agree."""
    kicad_pins, kicad_groups = partition(kicad_nets)
    legacy_pins, legacy_groups = partition(legacy_nets, unconnected={"N-0"})
    lines = []
    for pin in sorted(kicad_pins - legacy_pins):
        lines.append("pin %s is in the schematic and not on the board" % _pin_text(pin))
    for pin in sorted(legacy_pins - kicad_pins):
        lines.append("pad %s is on the board and not in the schematic" % _pin_text(pin))
    for members, name in sorted(kicad_groups.items(), key=lambda item: sorted(item[0])):
        if members not in legacy_groups:
            places = ", ".join("%s %s" % (_pin_text(p), _where(p, legacy_pins, legacy_groups)) for p in sorted(members))
            lines.append("eeschema net %s joins %s; on the board: %s"
                         % (name, " ".join(_pin_text(p) for p in sorted(members)), places))
    for members, name in sorted(legacy_groups.items(), key=lambda item: sorted(item[0])):
        if members not in kicad_groups:
            places = ", ".join("%s %s" % (_pin_text(p), _where(p, kicad_pins, kicad_groups)) for p in sorted(members))
            lines.append("board net %s joins %s; in eeschema: %s"
                         % (name, " ".join(_pin_text(p) for p in sorted(members)), places))
    return lines


def main(argv):
    if len(argv) not in (3, 4):
        print("usage: compare_nets.py KICAD.net LEGACY.net [BOARD.kicad_pcb]", file=sys.stderr)
        return 2
    try:
        with open(argv[1], encoding="utf-8") as f:
            kicad = read_kicad_netlist(f.read())
        with open(argv[2], encoding="cp1252", errors="replace") as f:
            legacy = read_legacy_netlist(f.read())
        board = None
        if len(argv) == 4:
            with open(argv[3], encoding="utf-8") as f:
                board = read_kicad_board(f.read())
    except (OSError, NetlistError) as error:
        print("compare_nets.py: %s" % error, file=sys.stderr)
        return 2
    differences = compare(kicad, legacy)
    if board is not None:
        differences += compare_names(kicad, board)
    for line in differences:
        print(line)
    if differences:
        return 1
    pins, groups = partition(kicad)
    print("same nets: %d pins in %d nets of two pins or more" % (len(pins), len(groups)))
    if board is not None:
        named = sorted(name for name in kicad if _named(name))
        print("same names on the board: %s" % " ".join(named))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
