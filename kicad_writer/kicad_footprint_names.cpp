#include "kicad_footprint_names.h"

#include <algorithm>
#include <utility>

#include "unique_names.h"
#include "windows1252.h"

namespace solvane::kicad {
namespace {

constexpr char kReplacement = '_';

// Bytes a library id (KiCad's LIB_ID, and its footprint name check), a file
// name on any of KiCad's systems, or a ${VARIABLE} expansion would trip on.
constexpr std::string_view kIllegalPrintable = ":\\/<>\"%$|?*";
// The five bytes Windows-1252 leaves undefined: C1 controls once converted.
constexpr std::string_view kUndefinedBytes = "\x81\x8D\x8F\x90\x9D";

// Names Windows keeps for devices, whatever follows them after a ".".
constexpr std::string_view kDeviceNames[] = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9",
};

bool IsIllegal(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return value < 0x20 || value == 0x7F || kIllegalPrintable.find(byte) != std::string_view::npos ||
         kUndefinedBytes.find(byte) != std::string_view::npos;
}

bool IsDeviceName(std::string_view stem) {
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  const std::string folded = FoldCase(stem);
  return std::find(std::begin(kDeviceNames), std::end(kDeviceNames), folded) != std::end(kDeviceNames);
}

}  // namespace

std::string LegalFootprintName(std::string_view reference) {
  std::string name(reference.substr(0, kMaxFootprintNameBytes));
  std::replace_if(name.begin(), name.end(), IsIllegal, kReplacement);
  if (name.empty()) name = kReplacement;
  if (name.front() == '.') name.front() = kReplacement;
  const std::size_t stemEnd = std::min(name.find('.'), name.size());
  if (IsDeviceName(std::string_view(name).substr(0, stemEnd))) name.insert(stemEnd, 1, kReplacement);
  return name;
}

std::vector<std::string> FootprintItemNames(std::span<const std::string_view> references) {
  std::vector<std::string> names;
  names.reserve(references.size());
  for (const std::string_view reference : references) names.push_back(LegalFootprintName(reference));
  return UniqueIgnoringCase(std::move(names));
}

}  // namespace solvane::kicad
