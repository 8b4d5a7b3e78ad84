#!/usr/bin/env python3
"""Tests of shown_references.py on small schematics: unit letters from the
units a symbol draws, and what a save that drops a unit changes."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # no __pycache__ beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import shown_references  # noqa: E402


def schematic(units, placements):
    """A .kicad_sch: symbol "L:X" drawing the given units; placements are (uuid, reference, unit)."""
    lines = ['(kicad_sch (version 20211123) (generator solvane)', '  (lib_symbols', '    (symbol "L:X"']
    lines += ['      (symbol "X_%d_1" (polyline (pts (xy 0 0) (xy 1 0))))' % unit for unit in units]
    lines += ['    )', '  )']
    for uuid, reference, unit in placements:
        lines += ['  (symbol (lib_id "L:X") (at 0 0 0) (unit %d)' % unit, '    (uuid %s)' % uuid,
                  '    (property "Reference" "%s" (id 0) (at 0 0 0))' % reference, '  )']
    lines.append('  (symbol_instances')
    lines += ['    (path "/%s" (reference "%s") (unit %d))' % placement for placement in placements]
    lines += ['  )', ')']
    return "\n".join(lines) + "\n"


class ShownReferencesTest(unittest.TestCase):
    def test_unit_letters(self):
        for unit, letters in [(1, "A"), (2, "B"), (26, "Z"), (27, "AA"), (28, "AB"), (53, "BA")]:
            with self.subTest(unit):
                self.assertEqual(shown_references.unit_letter(unit), letters)

    def test_references_as_shown(self):
        cases = [
            ("two units drawn", [1, 2], [("a", "U1", 1), ("b", "U1", 2)], {"a": "U1A", "b": "U1B"}),
            ("one unit drawn: no letter", [1], [("a", "U1", 1)], {"a": "U1"}),
            ("unit 0 common to all", [0, 1], [("a", "U1", 1)], {"a": "U1"}),
        ]
        for name, units, placements, expected in cases:
            with self.subTest(name):
                self.assertEqual(shown_references.shown_references(schematic(units, placements)), expected)

    def test_command_line(self):
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "shown_references.py")
        with tempfile.TemporaryDirectory(prefix="solvane-test-") as folder:
            files = {
                "two": schematic([1, 2], [("a", "U1", 1)]),
                "same": schematic([1, 2], [("a", "U1", 1)]),
                "dropped": schematic([1], [("a", "U1", 1)]),  # unit 2 dropped on save: U1A reads U1
            }
            for name, text in files.items():
                with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
                    f.write(text)
            for after, code in [("same", 0), ("dropped", 1), ("missing", 2)]:
                with self.subTest(after):
                    result = subprocess.run([sys.executable, script, os.path.join(folder, "two"),
                                             os.path.join(folder, after)], capture_output=True, text=True)
                    self.assertEqual(result.returncode, code, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
