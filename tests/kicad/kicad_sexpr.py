"""The s-expressions of KiCad's files (netlists, schematics, symbol libraries,
library tables) as nested lists, for the checks in this folder: a list per
parenthesis, its words as Atom, its quoted strings as str with their escapes
undone."""

import re


class Atom(str):
    """A bare word of an s-expression (a keyword or a number)."""


class SexprError(ValueError):
    """Text that is not one balanced s-expression."""


ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "a": "\a", "b": "\b", "f": "\f", "v": "\v"}
TOKEN = re.compile(r'\s*(?:(\()|(\))|"((?:[^"\\]|\\.)*)"|([^\s()"]+))', re.S)


def unescape(text):
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(1)), text, flags=re.S)


def parse(text):
    """The one s-expression of `text`; SexprError says where it is malformed."""
    stack = [[]]
    at = 0
    while True:
        match = TOKEN.match(text, at)
        if not match:
            if text[at:].strip():
                raise SexprError("unreadable text at byte %d" % at)
            break
        at = match.end()
        if match.group(1):
            stack.append([])
        elif match.group(2):
            if len(stack) == 1:
                raise SexprError("')' without '(' at byte %d" % at)
            done = stack.pop()
            stack[-1].append(done)
        elif match.group(3) is not None:
            stack[-1].append(unescape(match.group(3)))
        else:
            stack[-1].append(Atom(match.group(4)))
    if len(stack) != 1 or len(stack[0]) != 1 or not isinstance(stack[0][0], list):
        raise SexprError("not one balanced s-expression")
    return stack[0][0]


def children(node, keyword):
    return [item for item in node[1:] if isinstance(item, list) and item and item[0] == keyword]


def child(node, keyword):
    found = children(node, keyword)
    return found[0] if found else None
