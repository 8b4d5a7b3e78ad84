#pragma once

#include <cstdint>
#include <string>

namespace solvane::bench {

// Deterministic generators of large, valid Tango exports for benchmarks: the
// same seed and size give the same bytes. Every record kind the converters
// handle appears; files are CR LF text.
//
// Schematic: thousands of distinct symbol types, many multi-unit parts (each
// unit a Part record with pins, lines, polygons, arcs and rectangles), wires
// with net labels, buses, junctions, notes and module frames.
std::string GenerateSchematic(std::uint64_t seed, std::size_t targetBytes);

// PCB: components with ~10 pads each (every pad shape and attribute), their
// drawing lines, long track lists on many layers, vias, polygons, and the
// Net, Arc and Text records the converter passes over.
std::string GeneratePcb(std::uint64_t seed, std::size_t targetBytes);

}  // namespace solvane::bench
