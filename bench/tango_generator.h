#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace solvane::bench {

// Deterministic generators of large, valid Tango exports for benchmarks: the
// same seed and size give the same bytes. Every record kind the converters
// handle appears; files are CR LF text.
//
// Schematic: thousands of distinct symbol types, many multi-unit parts (each
// unit a Part record with pins, lines, polygons, arcs and rectangles), wires
// with net labels, buses, junctions, notes and module frames.
std::string GenerateSchematic(std::uint64_t seed, std::size_t targetBytes);

// A dense schematic: the same parts on a sheet 40,000 x 28,000, a quarter
// of the other's sides, each symbol with one arc of up to 8,000 radius, and
// besides the short wiring, wires and buses across much of the sheet, each
// with a note and most with a net label.
std::string GenerateDenseSchematic(std::uint64_t seed, std::size_t targetBytes);

// PCB: components with ~10 pads each (every pad shape and attribute), their
// drawing lines, long track lists on many layers, vias, polygons, and the
// Net, Arc and Text records the converter passes over.
std::string GeneratePcb(std::uint64_t seed, std::size_t targetBytes);

// A dense board: the same components, each followed by a track 200 to 3,000
// wide across much of the board.
std::string GenerateDensePcb(std::uint64_t seed, std::size_t targetBytes);

// Inputs of one shape that once cost time out of proportion to their size,
// with `count` items of that shape:
// - "same-name-parts": a board of `count` components all named R1, each with
//   two pads (the names the library must make unique);
// - "tracks-at-one-point": a board of `count` tracks that all start at one
//   pad and end on a ring around it;
// - "wide-tracks": a board 10,000 square with `count` short tracks on a
//   grid and one more, 300,000 wide (thirty times the board) across them;
// - "long-diagonal-wires": a schematic of `count` wires, each across the
//   whole sheet at a slant, each with a net label.
// Nothing for any other name.
std::string GenerateShape(std::string_view shape, std::size_t count);

}  // namespace solvane::bench
