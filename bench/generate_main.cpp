// solvane-gen: writes a large, valid Tango file for benchmarks.
//   solvane-gen schematic|pcb|dense-schematic|dense-pcb SEED SIZE_MB OUTPUT
//   solvane-gen shape NAME COUNT OUTPUT      (see GenerateShape)
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "tango_generator.h"

namespace {

using Generate = std::string (*)(std::uint64_t, std::size_t);

// Maps a kind name to its generator function. Any other name gives nullptr, which the else-if in
// main reads as false, so the name falls through to the error message.
Generate Generator(const std::string& kind) {
  if (kind == "schematic") return solvane::bench::GenerateSchematic;
  if (kind == "pcb") return solvane::bench::GeneratePcb;
  if (kind == "dense-schematic") return solvane::bench::GenerateDenseSchematic;
  if (kind == "dense-pcb") return solvane::bench::GenerateDensePcb;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: solvane-gen schematic|pcb|dense-schematic|dense-pcb SEED SIZE_MB OUTPUT\n"
                 "       solvane-gen shape NAME COUNT OUTPUT\n";
    return 2;
  }
  const std::string kind = argv[1];
  std::string text;
  if (kind == "shape") {
    // An empty result can only mean the name matched no shape: every known shape writes at least
    // its header, even when COUNT parses as 0.
    text = solvane::bench::GenerateShape(argv[2], std::strtoull(argv[3], nullptr, 10));
    if (text.empty()) {
      std::cerr << "solvane-gen: the shapes are same-name-parts, tracks-at-one-point, wide-tracks and "
                   "long-diagonal-wires\n";
      return 2;
    }
  } else if (const auto generate = Generator(kind)) {
    const auto seed = std::strtoull(argv[2], nullptr, 10);
    // SIZE_MB may be fractional: 0.5 gives 0.5 * 1024 * 1024 = 524288 bytes. The generators stop
    // only after passing this, so the file ends somewhat above it.
    const auto bytes = static_cast<std::size_t>(std::strtod(argv[3], nullptr) * 1024 * 1024);
    text = generate(seed, bytes);
  } else {
    std::cerr << "solvane-gen: the kind is schematic, pcb, dense-schematic, dense-pcb or shape\n";
    return 2;
  }
  std::ofstream out(argv[4], std::ios::binary);
  // Binary mode keeps the generated CRLF line ends as they are. An OUTPUT that cannot be opened
  // leaves the stream failed, which gives exit status 1.
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return out ? 0 : 1;
}
