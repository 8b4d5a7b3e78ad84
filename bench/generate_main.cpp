// solvane-gen: writes a large, valid Tango file for benchmarks.
//   solvane-gen schematic|pcb SEED SIZE_MB OUTPUT
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "tango_generator.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: solvane-gen schematic|pcb SEED SIZE_MB OUTPUT\n";
    return 2;
  }
  const std::string kind = argv[1];
  const auto seed = std::strtoull(argv[2], nullptr, 10);
  const auto bytes = static_cast<std::size_t>(std::strtod(argv[3], nullptr) * 1024 * 1024);
  if (kind != "schematic" && kind != "pcb") {
    std::cerr << "solvane-gen: the kind is schematic or pcb\n";
    return 2;
  }
  const std::string text = kind == "schematic" ? solvane::bench::GenerateSchematic(seed, bytes)
                                               : solvane::bench::GeneratePcb(seed, bytes);
  std::ofstream out(argv[4], std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return out ? 0 : 1;
}
