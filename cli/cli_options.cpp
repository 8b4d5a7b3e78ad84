/*
 * Turns the argument list into CliOptions, or into the first error text met, and holds the usage
 * text. Each argument is looked up first among the flags, which take no value, then among the
 * options that take one. Each value goes to a setter that stores it or returns an error message. A
 * value comes either after '=' in the same argument or as the next argument. After the loop, empty
 * project or board names and a run with neither input file are rejected, unless help or the
 * version was asked for.
 */
#include "cli_options.h"

#include <charconv>
#include <functional>
#include <map>

namespace solvane::cli {
namespace {

// Accepts only a whole base-10 int that fills all of the text. from_chars takes no leading '+' or
// space, so "+3" and " 3" fail. "12x" fails because the parse stops before the end, and a number
// too big for int fails with result_out_of_range.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

// A Tango layer number: 0 to 32 inclusive, so "33" and "-1" give nothing.
std::optional<int> ParseLayerNumber(std::string_view text) {
  const auto value = ParseInt(text);
  return value && *value >= 0 && *value <= 32 ? value : std::nullopt;
}

}  // namespace

// A raw string literal, so its lines and spacing come out exactly as written.
const char* UsageText() {
  return R"(Usage: solvane-cli [--schematic FILE] [--pcb FILE] [options]

Converts Tango ASCII exports into a KiCad project: from the schematic a .sch
schematic and a .lib library, from the PCB a .brd board, a .mod footprint
library, a .net netlist and a .cmp link file, and a .pro project file; with
--kicad-project also a whole project for current KiCad (6 and later).

Input:
  --schematic FILE      Tango schematic (first line ";Tango-Schematic")
  --pcb FILE            Tango PCB (first line ";Tango-PCB")

Output names and places:
  --output-dir DIR      directory of the project files (.pro, .sch, .lib);
                        default: the schematic's own directory. Made when
                        missing (with --pcb-dir and --preview's as well)
  --project-name NAME   project name; default: the schematic's file name with
                        its extension replaced by ".pro"
  --pcb-dir DIR         directory of the PCB files (.brd, .mod, .net, .cmp);
                        default: --output-dir, else the PCB file's directory
  --pcb-name NAME       board name; default: the PCB file's name with its
                        extension replaced by ".brd"

KiCad 6+ project:
  --kicad-project       also write, into the project's directory, a project
                        that KiCad 6 and later open whole: <name>.kicad_pro,
                        .kicad_sch, .kicad_sym, .kicad_pcb, a <name>.pretty
                        footprint library, sym-lib-table and fp-lib-table.
                        <name> is the project's name (the board's without a
                        schematic). Made from the conversion itself, so it
                        replaces --kicad-pcb's board.

Schematic options:
  --per-instance        give every placed component its own library symbol
  --answer-v120 yes|no  answer to the question asked for schematics marked
                        V1.20 (per-instance symbols); default: no

PCB options:
  --no-ref-names        do not put the component references on the board
  --no-values           do not put the component values on the board
  --kicad-pcb           also write the board in KiCad's current format
                        (<pcb name>.kicad_pcb, opened by KiCad 6 and later)
  --layer N=K           map Tango layer N (0-32) to KiCad layer K (-1 to 27);
                        may be repeated
  --ignore-layer N      drop the lines and tracks of Tango layer N
  --polygon-layer N     write the polygons of Tango layer N on KiCad layer 27

Settings and report:
  --settings FILE       settings file to read the language and the layer
                        mapping from; default: the normal solvane.ini
  --language NAME       use the texts of that language section
  --stats FILE          write the conversion report to FILE ("-": stdout)
  --preview DIR         also draw the converted schematic and board as SVG:
                        DIR/<project name>-schematic.svg and
                        DIR/<pcb name>-board.svg

  --quiet               print nothing but errors and the input's own messages
                        (no warnings, such as pads that belong to no component)
  --help                show this help
  --version             show the version

The clock: when SOURCE_DATE_EPOCH is set, it fixes the date written into the
outputs (UTC), so that a conversion can be reproduced byte for byte. Month
names follow the locale (LC_ALL=C gives "Dec").

Saving: another conversion saving into the same folder is waited for. A run
stopped by SIGINT, SIGTERM or SIGHUP while saving removes every temporary file
and leaves every earlier file as it was.

Exit status: 0 when the files were written, 1 when the conversion or the save
failed (nothing is written then: every file is replaced or none is), 2 for a
bad command line (an unknown option, a settings file that does not exist, a
language the settings file does not offer, an unusable SOURCE_DATE_EPOCH),
128 + the signal for a run stopped by SIGINT, SIGTERM or SIGHUP.
)";
}

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
  ParseResult result;
  CliOptions& o = result.options;
  using Setter = std::function<std::string(const std::string&)>;
  // Makes a setter that assigns the value as given; it serves both the plain strings and the
  // optional ones. An optional is engaged even by an empty value, while an empty --schematic value
  // leaves schematicFile empty, the same as not giving it.
  const auto store = [](auto& field) {
    return Setter([&field](const std::string& value) {
      field = value;
      return std::string();
    });
  };
  // Makes a setter for an optional layer number; a bad value resets the field and returns
  // "<option> needs a layer number from 0 to 32", which ends the parse.
  const auto layerNumber = [](std::optional<int>& field, const char* option) {
    return Setter([&field, option](const std::string& value) {
      field = ParseLayerNumber(value);
      return field ? std::string() : std::string(option) + " needs a layer number from 0 to 32";
    });
  };
  const std::map<std::string, Setter> withValue = {
      {"--schematic", store(o.schematicFile)},
      {"--pcb", store(o.pcbFile)},
      {"--output-dir", store(o.outputDir)},
      {"--pcb-dir", store(o.pcbDir)},
      {"--project-name", store(o.projectName)},
      {"--pcb-name", store(o.pcbName)},
      {"--settings", store(o.settingsFile)},
      {"--language", store(o.language)},
      {"--stats", store(o.statsFile)},
      {"--preview", store(o.previewDir)},
      {"--answer-v120",
       [&o](const std::string& value) {
         // Only the exact lowercase words are accepted; "Yes" or "y" is an error.
         if (value != "yes" && value != "no") return std::string("--answer-v120 takes yes or no");
         o.answerV120 = value == "yes";
         return std::string();
       }},
      {"--layer",
       [&o](const std::string& value) {
         // The value splits at its first '=': "3=5" maps Tango layer 3 to KiCad layer 5, while
         // "3=5=6" fails because "5=6" is not a whole number. A missing '=' fails both halves.
         const auto equals = value.find('=');
         const auto tango = equals == std::string::npos ? std::nullopt
                                                        : ParseLayerNumber(value.substr(0, equals));
         const auto kicad = equals == std::string::npos ? std::nullopt : ParseInt(value.substr(equals + 1));
         if (!tango || !kicad || *kicad < -1 || *kicad > 27) {
           return std::string("--layer takes N=K with N from 0 to 32 and K from -1 to 27");
         }
         // Each --layer adds a pair, so repeats pile up in command-line order, even repeats of the
         // same Tango layer.
         o.layers.emplace_back(*tango, *kicad);
         return std::string();
       }},
      {"--ignore-layer", layerNumber(o.ignoreLayer, "--ignore-layer")},
      {"--polygon-layer", layerNumber(o.polygonLayer, "--polygon-layer")},
  };
  // Options that take no value; they point straight at the fields of o and only ever set them
  // true.
  const std::map<std::string, bool*> flags = {
      {"--per-instance", &o.perInstance}, {"--no-ref-names", &o.noReferenceNames},
      {"--no-values", &o.noValues},       {"--quiet", &o.quiet},
      {"--kicad-pcb", &o.kicadPcb},
      {"--kicad-project", &o.kicadProject},
      {"--help", &o.help},                {"-h", &o.help},
      {"--version", &o.version},
  };

  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::optional<std::string> inlineValue;
    // Only arguments beginning with "--" are split at their first '=': "--layer=3=5" becomes name
    // "--layer" and value "3=5".
    if (const auto equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
      inlineValue = name.substr(equals + 1);
      name.resize(equals);
    }
    // A flag written with '=' skips this branch and, finding no entry among the value options,
    // fails as unknown, so "--quiet=yes" is an error.
    if (const auto flag = flags.find(name); flag != flags.end() && !inlineValue) {
      *flag->second = true;
      continue;
    }
    const auto setter = withValue.find(name);
    if (setter == withValue.end()) {
      result.error = "unknown option " + arguments[i];
      return result;
    }
    // Without an inline value the next argument is taken whatever it looks like, so "--pcb
    // --quiet" sets pcbFile to "--quiet".
    if (!inlineValue) {
      if (i + 1 >= arguments.size()) {
        result.error = name + " needs a value";
        return result;
      }
      inlineValue = arguments[++i];
    }
    // The first setter error stops the parse.
    result.error = setter->second(*inlineValue);
    if (!result.error.empty()) return result;
  }
  // Each name is set only when its option was used, and is empty after "--project-name=" or an
  // empty argument. When both are empty, the --pcb-name message is the one kept.
  for (const auto& [name, option] : {std::pair{"--project-name", &o.projectName}, std::pair{"--pcb-name", &o.pcbName}}) {
    if (*option && (*option)->empty()) result.error = std::string(name) + " needs a name that is not empty";
  }
  if (!result.error.empty()) return result;
  // --help or --version alone is valid, so the caller can answer those without any input file.
  if (!o.help && !o.version && o.schematicFile.empty() && o.pcbFile.empty()) {
    result.error = "nothing to convert: give --schematic FILE, --pcb FILE or both";
  }
  return result;
}

}  // namespace solvane::cli
