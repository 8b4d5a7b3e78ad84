#!/usr/bin/env python3
"""compare_nets.py KICAD.net LEGACY.net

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

Exit 0 when both name the same pins and group them into the same nets; 1 with
the differences otherwise; 2 when a file cannot be read.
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
    if len(argv) != 3:
        print("usage: compare_nets.py KICAD.net LEGACY.net", file=sys.stderr)
        return 2
    try:
        with open(argv[1], encoding="utf-8") as f:
            kicad = read_kicad_netlist(f.read())
        with open(argv[2], encoding="cp1252", errors="replace") as f:
            legacy = read_legacy_netlist(f.read())
    except (OSError, NetlistError) as error:
        print("compare_nets.py: %s" % error, file=sys.stderr)
        return 2
    differences = compare(kicad, legacy)
    for line in differences:
        print(line)
    if differences:
        return 1
    pins, groups = partition(kicad)
    print("same nets: %d pins in %d nets of two pins or more" % (len(pins), len(groups)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
