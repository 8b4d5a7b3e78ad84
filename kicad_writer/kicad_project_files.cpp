#include "kicad_project_files.h"

#include <algorithm>

#include "kicad_sexpr.h"
#include "windows1252.h"

namespace solvane::kicad {
namespace {

constexpr char kReplacement = '_';
constexpr std::string_view kIllegalNicknameBytes = ":\\/$\x7F\x81\x8D\x8F\x90\x9D";

// A UTF-8 text as a JSON string: quote, backslash and controls escaped.
std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      constexpr std::string_view kHexDigits = "0123456789abcdef";
      out += "\\u00";
      out += kHexDigits[byte >> 4];
      out += kHexDigits[byte & 0xF];
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

// KiCad 6's own project template (kicad.kicad_pro), its file name put in
// between the two halves.
constexpr std::string_view kProjectBeforeFileName = R"({
  "board": {
    "design_settings": {
      "defaults": {
        "board_outline_line_width": 0.1,
        "copper_line_width": 0.2,
        "copper_text_size_h": 1.5,
        "copper_text_size_v": 1.5,
        "copper_text_thickness": 0.3,
        "other_line_width": 0.15,
        "silk_line_width": 0.15,
        "silk_text_size_h": 1.0,
        "silk_text_size_v": 1.0,
        "silk_text_thickness": 0.15
      },
      "diff_pair_dimensions": [],
      "drc_exclusions": [],
      "rules": {
        "min_copper_edge_clearance": 0.0,
        "solder_mask_clearance": 0.0,
        "solder_mask_min_width": 0.0
      },
      "track_widths": [],
      "via_dimensions": []
    }
  },
  "boards": [],
  "libraries": {
    "pinned_footprint_libs": [],
    "pinned_symbol_libs": []
  },
  "meta": {
    "filename": )";

constexpr std::string_view kProjectAfterFileName = R"(,
    "version": 1
  },
  "net_settings": {
    "classes": [
      {
        "clearance": 0.2,
        "diff_pair_gap": 0.25,
        "diff_pair_via_gap": 0.25,
        "diff_pair_width": 0.2,
        "microvia_diameter": 0.3,
        "microvia_drill": 0.1,
        "name": "Default",
        "nets": [],
        "track_width": 0.25,
        "via_diameter": 0.8,
        "via_drill": 0.4
      }
    ],
    "meta": {
      "version": 0
    }
  },
  "pcbnew": {
    "page_layout_descr_file": ""
  },
  "sheets": [],
  "text_variables": {}
}
)";

// A library table of one library, the project's own.
std::string LibraryTable(std::string_view table, std::string_view name, std::string_view extension) {
  const std::string nickname = LibraryNickname(name);
  std::string out = "(";
  out += table;
  out += "\n  (lib (name " + pcb::Quoted(nickname) + ")(type \"KiCad\")(uri " +
         pcb::Quoted("${KIPRJMOD}/" + nickname + std::string(extension)) + ")(options \"\")(descr \"\"))\n)\n";
  return out;
}

}  // namespace

std::string LibraryNickname(std::string_view projectBaseName) {
  std::string nickname(projectBaseName);
  std::replace_if(
      nickname.begin(), nickname.end(),
      [](char c) { return static_cast<unsigned char>(c) < 0x20 || kIllegalNicknameBytes.find(c) != std::string_view::npos; },
      kReplacement);
  if (nickname.empty()) nickname = kReplacement;
  return nickname;
}

std::string WriteKicadProjectFile(std::string_view name) {
  std::string out(kProjectBeforeFileName);
  out += JsonString(Windows1252ToUtf8(std::string(name) + ".kicad_pro"));
  out += kProjectAfterFileName;
  return out;
}

std::string WriteSymbolLibraryTable(std::string_view name) {
  return LibraryTable("sym_lib_table", name, ".kicad_sym");
}

std::string WriteFootprintLibraryTable(std::string_view name) {
  return LibraryTable("fp_lib_table", name, ".pretty");
}

}  // namespace solvane::kicad
