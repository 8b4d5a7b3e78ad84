// solvane-gen: writes a large, valid Tango file for benchmarks.
//   solvane-gen schematic|pcb SEED SIZE_MB OUTPUT
//   solvane-gen shape NAME COUNT OUTPUT      (see GenerateShape)
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "tango_generator.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: solvane-gen schematic|pcb SEED SIZE_MB OUTPUT\n"
                 "       solvane-gen shape NAME COUNT OUTPUT\n";
    return 2;
  }
  const std::string kind = argv[1];
  std::string text;
  if (kind == "shape") {
    text = solvane::bench::GenerateShape(argv[2], std::strtoull(argv[3], nullptr, 10));
    if (text.empty()) {
      std::cerr << "solvane-gen: the shapes are same-name-parts, tracks-at-one-point, wide-tracks and "
                   "long-diagonal-wires\n";
      return 2;
    }
  } else if (kind == "schematic" || kind == "pcb") {
    const auto seed = std::strtoull(argv[2], nullptr, 10);
    const auto bytes = static_cast<std::size_t>(std::strtod(argv[3], nullptr) * 1024 * 1024);
    text = kind == "schematic" ? solvane::bench::GenerateSchematic(seed, bytes) : solvane::bench::GeneratePcb(seed, bytes);
  } else {
    std::cerr << "solvane-gen: the kind is schematic, pcb or shape\n";
    return 2;
  }
  std::ofstream out(argv[4], std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return out ? 0 : 1;
}
