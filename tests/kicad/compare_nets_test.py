#!/usr/bin/env python3
"""Tests of compare_nets.py on small netlists: what counts as the same
connectivity (unconnected pins, power symbols, net names) and what does not."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # no __pycache__ beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compare_nets  # noqa: E402


def kicad_netlist(*nets):
    """An eeschema netlist; each net is (name, [(ref, pin), ...])."""
    lines = ['(export (version "E")', '  (design (source "t.kicad_sch"))', "  (nets"]
    for code, (name, nodes) in enumerate(nets, 1):
        lines.append('    (net (code "%d") (name "%s")' % (code, name.replace('"', '\\"')))
        for ref, pin in nodes:
            lines.append('      (node (ref "%s") (pin "%s") (pintype "passive"))' % (ref, pin))
        lines[-1] += ")"
    lines[-1] += "))"
    return "\n".join(lines) + "\n"


def legacy_netlist(*components):
    """A converter's legacy netlist; each component is (ref, value, [(pad, net number), ...])."""
    lines = ["( { Netlist by Cvpcb 31-jan-05, date = 23/3/2005-16:33:29 }"]
    for ref, value, pads in components:
        lines.append(" ( 432A4387 %s %s %s" % (ref, ref, value))
        lines += ["  (    %s N-%d)" % pad for pad in pads]
        lines.append(" )")
    return "\r\n".join(lines + [")", "*"]) + "\r\n"


# The board of every case: R1 and C1 in series between nets 1 and 2, J1 pad 3 open.
BOARD = legacy_netlist(
    ("J1", "CONN3", [("1", 1), ("2", 2), ("3", 0)]),
    ("R1", "10k", [("1", 1), ("2", 3)]),
    ("C1", "4,7\u00b5F", [("1", 3), ("2", 2)]),
)

SAME = [
    ("net names differ",
     kicad_netlist(("/IN", [("J1", "1"), ("R1", "1")]), ("GND", [("J1", "2"), ("C1", "2")]),
                   ("Net-(C1-Pad1)", [("C1", "1"), ("R1", "2")]), ("unconnected-(J1-Pad3)", [("J1", "3")]))),
    ("an open pin in a labelled net of its own",
     kicad_netlist(("/IN", [("J1", "1"), ("R1", "1")]), ("GND", [("J1", "2"), ("C1", "2")]),
                   ("/MID", [("C1", "1"), ("R1", "2")]), ("/NC", [("J1", "3")]))),
    ("power symbols in the nets",
     kicad_netlist(("/IN", [("J1", "1"), ("R1", "1")]),
                   ("GND", [("#PWR01", "1"), ("J1", "2"), ("C1", "2"), ("#PWR02", "1")]),
                   ("Net-(C1-Pad1)", [("C1", "1"), ("R1", "2")]), ("unconnected-(J1-Pad3)", [("J1", "3")]))),
]

DIFFERENT = [
    ("two nets joined", "eeschema net GND joins C1.1 C1.2 J1.2 R1.2",
     kicad_netlist(("/IN", [("J1", "1"), ("R1", "1")]),
                   ("GND", [("J1", "2"), ("C1", "2"), ("C1", "1"), ("R1", "2")]),
                   ("unconnected-(J1-Pad3)", [("J1", "3")]))),
    ("a pin left open", "board net N-3 joins C1.1 R1.2; in eeschema: C1.1 unconnected, R1.2 unconnected",
     kicad_netlist(("/IN", [("J1", "1"), ("R1", "1")]), ("GND", [("J1", "2"), ("C1", "2")]),
                   ("unconnected-(R1-Pad2)", [("R1", "2")]), ("unconnected-(C1-Pad1)", [("C1", "1")]),
                   ("unconnected-(J1-Pad3)", [("J1", "3")]))),
    ("an open pad connected", "eeschema net /IN joins J1.1 J1.3 R1.1",
     kicad_netlist(("/IN", [("J1", "1"), ("R1", "1"), ("J1", "3")]), ("GND", [("J1", "2"), ("C1", "2")]),
                   ("Net-(C1-Pad1)", [("C1", "1"), ("R1", "2")]))),
    ("a pin number that is no pad name", "pin R1.A is in the schematic and not on the board",
     kicad_netlist(("/IN", [("J1", "1"), ("R1", "1")]), ("GND", [("J1", "2"), ("C1", "2")]),
                   ("Net-(C1-Pad1)", [("C1", "1"), ("R1", "A")]), ("unconnected-(J1-Pad3)", [("J1", "3")]))),
    ("a component missing", "pad J1.3 is on the board and not in the schematic",
     kicad_netlist(("/IN", [("R1", "1")]), ("GND", [("C1", "2")]), ("Net-(C1-Pad1)", [("C1", "1"), ("R1", "2")]))),
]


def kicad_board(*footprints):
    """A .kicad_pcb; each footprint is (ref, [(pad, net name), ...])."""
    lines = ["(kicad_pcb (version 20211014) (generator solvane)"]
    for ref, pads in footprints:
        lines.append('  (footprint "lib:%s" (layer "F.Cu")' % ref)
        lines.append('    (fp_text reference "%s" (at 0 0) (layer "F.SilkS"))' % ref)
        for pad, net in pads:
            lines.append('    (pad "%s" thru_hole circle (at 0 0)%s)' % (pad, ' (net 1 "%s")' % net if net else ""))
        lines.append("  )")
    return "\n".join(lines + [")"]) + "\n"


# The board of BOARD with the names the Tango Net records and the schematic give.
NAMED_BOARD = kicad_board(("J1", [("1", "/IN"), ("2", "GND"), ("3", "")]), ("R1", [("1", "/IN"), ("2", "N-3")]),
                          ("C1", [("1", "N-3"), ("2", "GND")]))

NAMES_SAME = [
    ("labels, power and unnamed nets",
     kicad_netlist(("/IN", [("J1", "1"), ("R1", "1")]), ("GND", [("#PWR01", "1"), ("J1", "2"), ("C1", "2")]),
                   ("Net-(C1-Pad1)", [("C1", "1"), ("R1", "2")]), ("unconnected-(J1-Pad3)", [("J1", "3")]))),
    ("a named net with a pin the board lacks",
     kicad_netlist(("/IN", [("J1", "1"), ("R1", "1"), ("U9", "1")]), ("GND", [("J1", "2"), ("C1", "2")]))),
]

NAMES_DIFFERENT = [
    ("a label's net named otherwise on the board", "eeschema net /MID holds C1.1",
     kicad_netlist(("/IN", [("J1", "1"), ("R1", "1")]), ("GND", [("J1", "2"), ("C1", "2")]),
                   ("/MID", [("C1", "1"), ("R1", "2")]))),
    ("a board net of that name with another pad", "board net GND holds J1.2",
     kicad_netlist(("/IN", [("J1", "1"), ("R1", "1")]), ("GND", [("C1", "2")]), ("/X", [("J1", "2")]))),
]


class CompareNetsTest(unittest.TestCase):
    def test_same_names(self):
        for name, kicad in NAMES_SAME:
            with self.subTest(name):
                self.assertEqual(compare_nets.compare_names(compare_nets.read_kicad_netlist(kicad),
                                                            compare_nets.read_kicad_board(NAMED_BOARD)), [])

    def test_different_names(self):
        for name, expected, kicad in NAMES_DIFFERENT:
            with self.subTest(name):
                lines = compare_nets.compare_names(compare_nets.read_kicad_netlist(kicad),
                                                   compare_nets.read_kicad_board(NAMED_BOARD))
                self.assertTrue(any(line.startswith(expected) for line in lines), "\n".join(lines))

    def test_reads_the_pads_of_a_board(self):
        pads = compare_nets.read_kicad_board(NAMED_BOARD)
        self.assertEqual(pads[("J1", "3")], "")
        self.assertEqual(pads[("C1", "1")], "N-3")
        # A reference two footprints share names no pad.
        shared = compare_nets.read_kicad_board(kicad_board(("R1", [("1", "A")]), ("R1", [("1", "B")]),
                                                           ("R2", [("1", "A")])))
        self.assertEqual(shared, {("R2", "1"): "A"})

    def test_same_connectivity(self):
        for name, kicad in SAME:
            with self.subTest(name):
                self.assertEqual(compare_nets.compare(compare_nets.read_kicad_netlist(kicad),
                                                      compare_nets.read_legacy_netlist(BOARD)), [])

    def test_different_connectivity(self):
        for name, expected, kicad in DIFFERENT:
            with self.subTest(name):
                lines = compare_nets.compare(compare_nets.read_kicad_netlist(kicad),
                                             compare_nets.read_legacy_netlist(BOARD))
                self.assertTrue(any(line.startswith(expected) for line in lines), "\n".join(lines))

    def test_reads_every_pin_of_the_legacy_file(self):
        nets = compare_nets.read_legacy_netlist(BOARD)
        self.assertEqual(nets, {"N-1": [("J1", "1"), ("R1", "1")], "N-2": [("J1", "2"), ("C1", "2")],
                                "N-0": [("J1", "3")], "N-3": [("R1", "2"), ("C1", "1")]})

    def test_reads_quoted_names(self):
        nets = compare_nets.read_kicad_netlist(kicad_netlist(('a "b" (c)', [("R1", "1"), ("R2", "1")])))
        self.assertEqual(nets, {'a "b" (c)': [("R1", "1"), ("R2", "1")]})

    def test_rejects_what_is_no_netlist(self):
        for name, text, reader in [
            ("legacy text as KiCad", BOARD, compare_nets.read_kicad_netlist),
            ("cut short", kicad_netlist(("/IN", [("R1", "1")]))[:-5], compare_nets.read_kicad_netlist),
            ("KiCad text as legacy", kicad_netlist(("/IN", [("R1", "1")])), compare_nets.read_legacy_netlist),
        ]:
            with self.subTest(name):
                with self.assertRaises(compare_nets.NetlistError):
                    reader(text)

    def test_command_line_exit_codes(self):
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "compare_nets.py")
        with tempfile.TemporaryDirectory() as folder:
            board = os.path.join(folder, "board.net")
            with open(board, "w", encoding="cp1252", newline="") as f:
                f.write(BOARD)
            named_board = os.path.join(folder, "board.kicad_pcb")
            with open(named_board, "w", encoding="utf-8") as f:
                f.write(NAMED_BOARD)
            cases = [("same", SAME[0][1], [], 0), ("different", DIFFERENT[0][2], [], 1), ("unreadable", "(kicad", [], 2),
                     ("same names", NAMES_SAME[0][1], [named_board], 0),
                     ("different names", NAMES_DIFFERENT[0][2].replace("/MID", "/OTHER"), [named_board], 1)]
            for name, kicad, extra, code in cases:
                with self.subTest(name):
                    path = os.path.join(folder, name + ".net")
                    with open(path, "w", encoding="utf-8") as f:
                        f.write(kicad)
                    result = subprocess.run([sys.executable, script, path, board] + extra, capture_output=True,
                                            text=True)
                    self.assertEqual(result.returncode, code, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
