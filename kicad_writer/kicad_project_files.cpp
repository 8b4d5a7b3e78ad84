/*
 * Builds the small text files of a KiCad project: the .kicad_pro JSON, made by splicing the
 * JSON-escaped file name between two fixed halves of a template, and the symbol and footprint
 * library tables, each holding one entry for the project's own library. LibraryNickname turns a
 * project name into the nickname that the tables and every library id share. The table writers
 * pass the name through LibraryNickname themselves, so callers hand them the plain project name.
 */
#include "kicad_project_files.h"

#include "kicad_library_table.h"

namespace solvane::kicad {
namespace {

constexpr char kReplacement = '_';
// Bytes replaced in addition to every byte below 0x20; the last one is DEL.
constexpr std::string_view kIllegalNicknameBytes = ":\\/$\x7F";

// A UTF-8 text as a JSON string: quote, backslash and controls escaped.
std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    // A quote or backslash gets a backslash in front of it: a"b becomes "a\"b".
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

// The leading comma follows the file name, and this half then closes the meta object that the
// first half opened.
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
std::string OneLibraryTable(LibraryTableKind kind, std::string_view name, std::string_view descr) {
  SExpressionWriter out;
  // The table's kind chooses its keyword; CloseOnOwnLine closes it after the single entry.
  out.Open(TableKeyword(kind)).NewLine();
  WriteProjectLibraryEntry(out, kind, LibraryNickname(name), descr);
  out.CloseOnOwnLine().NewLine();
  return std::move(out).Finish();
}

}  // namespace

std::string LibraryNickname(std::string_view projectBaseName) {
  std::string nickname;
  nickname.reserve(projectBaseName.size());
  for (std::size_t i = 0; i < projectBaseName.size(); ++i) {
    const auto byte = static_cast<unsigned char>(projectBaseName[i]);
    // Past the end, next is 0, so a trailing 0xC2 fails the C1 test below and is kept as it is.
    const auto next = i + 1 < projectBaseName.size() ? static_cast<unsigned char>(projectBaseName[i + 1]) : 0;
    // A two-byte UTF-8 C1 control becomes a single "_", and ++i skips its second byte: C2 85 gives
    // "_".
    if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {  // a C1 control, U+0080-U+009F
      nickname += kReplacement;
      ++i;
    } else if (byte < 0x20 || kIllegalNicknameBytes.find(static_cast<char>(byte)) != std::string_view::npos) {
      nickname += kReplacement;
    } else {
      nickname += static_cast<char>(byte);
    }
  }
  // Each input byte adds one character, so only an empty input arrives here empty.
  if (nickname.empty()) nickname = kReplacement;
  return nickname;
}

std::string WriteKicadProjectFile(std::string_view name) {
  std::string out(kProjectBeforeFileName);
  // The meta filename carries the extension: the name "amp" gives "amp.kicad_pro".
  out += JsonString(std::string(name) + ".kicad_pro");
  out += kProjectAfterFileName;
  return out;
}

std::string WriteSymbolLibraryTable(std::string_view name, std::string_view descr) {
  return OneLibraryTable(LibraryTableKind::Symbol, name, descr);
}

std::string WriteFootprintLibraryTable(std::string_view name, std::string_view descr) {
  return OneLibraryTable(LibraryTableKind::Footprint, name, descr);
}

}  // namespace solvane::kicad
