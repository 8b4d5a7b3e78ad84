#include "cli_app.h"

#include <cerrno>
#include <filesystem>
#include <iostream>

#include "cli_options.h"
#include "conversion.h"
#include "conversion_error.h"
#include "file_names.h"
#include "platform_text.h"
#include "preview_files.h"
#include "profile_file.h"
#include "save_stop.h"
#include "settings.h"
#include "settings_location.h"
#include "terminal_host.h"
#include "text_file.h"

namespace solvane::cli {
namespace {

namespace fs = std::filesystem;

constexpr int kExitConverted = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitSignalBase = 128;  // + the signal that stopped the run

// A path the command line gave, as the system names it.
fs::path PathOf(const std::string& argument) { return platform::PathFromBytes(argument); }

// The window's fields, filled the way the window derives them from the files.
// Paths stay the names the command line gave; a directory given as an option
// names a folder (OutputFilePath puts the separator after it).
ConversionInputs InputsFor(const CliOptions& o) {
  ConversionInputs inputs;
  inputs.schematicFile = PathOf(o.schematicFile);
  inputs.perInstanceSymbols = o.perInstance;
  const DerivedNames project = NamesFromInput(inputs.schematicFile, ".pro");
  if (!o.schematicFile.empty() || o.projectName) inputs.projectName = o.projectName ? PathOf(*o.projectName) : project.name;
  inputs.projectDirectory = o.outputDir ? PathOf(*o.outputDir) : project.directory;
  inputs.pcbFile = PathOf(o.pcbFile);
  const DerivedNames board = NamesFromInput(inputs.pcbFile, ".brd");
  if (!o.pcbFile.empty() || o.pcbName) inputs.pcbName = o.pcbName ? PathOf(*o.pcbName) : board.name;
  inputs.pcbDirectory = o.pcbDir ? PathOf(*o.pcbDir) : o.outputDir ? inputs.projectDirectory : board.directory;
  inputs.noReferenceNames = o.noReferenceNames;
  inputs.noValues = o.noValues;
  inputs.writeKicadPcb = o.kicadPcb;
  inputs.writeKicadProject = o.kicadProject;
  inputs.keepBoardItems = o.kicadPcb || o.kicadProject || o.previewDir.has_value();
  return inputs;
}

void ApplyLayerOptions(const CliOptions& o, LayerMapping& layers) {
  for (const auto& [tango, kicad] : o.layers) layers.layer[tango] = kicad;
  if (o.ignoreLayer) layers.ignoredLayer = *o.ignoreLayer;
  if (o.polygonLayer) layers.polygonLayer = *o.polygonLayer;
}

fs::path SettingsPath(const CliOptions& o, const fs::path& executableDir) {
  return o.settingsFile ? PathOf(*o.settingsFile)
                        : LocateSettingsFile(executableDir, ProcessSettingsEnvironment());
}

// A command line that cannot be carried out as asked: its reason, for exit 2.
struct UsageError {
  std::string reason;
};

// The language, the layer mapping and the board's paper come from the
// settings file, as in the window; the command line's own layer options then
// take precedence. A settings file named on the command line must exist, and
// a language asked for must be one the file offers. Returns the paper.
std::string LoadSettings(const CliOptions& o, const fs::path& path, Conversion& conversion) {
  std::error_code error;
  if (o.settingsFile && !fs::is_regular_file(path, error)) {
    throw UsageError{"--settings: " + *o.settingsFile + ": " +
                     (fs::exists(path, error) ? std::string("not a regular file") : SystemReason(ENOENT))};
  }
  Settings settings(path, conversion.texts(), conversion.layers());
  const std::optional<std::string> language =
      o.language ? std::optional<std::string>(FromTerminal(*o.language)) : std::nullopt;
  settings.Load(language);
  if (!language) return settings.boardPaper();
  std::string offered;
  for (const LanguageMenuEntry& entry : settings.languageMenu()) {
    if (SameProfileName(entry.language, *language)) return settings.boardPaper();
    offered += (offered.empty() ? "" : ", ") + ToTerminal(entry.language);
  }
  throw UsageError{"--language " + *o.language + ": the settings file offers " + offered};
}

// The report on standard output; a failed write (a full device) is a failure.
bool PrintReport(const OutputLineList& report) {
  for (std::size_t i = 0; i < report.size(); ++i) std::cout << ToTerminal(std::string(report[i])) << '\n';
  std::cout.flush();
  return static_cast<bool>(std::cout);
}

void ReportError(const ConversionError& error) {
  std::cerr << "solvane-cli: " << ToTerminal(error.Describe()) << '\n';
  if (error.line() > 0) std::cerr << "  | " << ToTerminal(error.lineText()) << '\n';
}

}  // namespace

int RunCli(const std::vector<std::string>& arguments, const fs::path& executableDir) {
  const ParseResult parsed = ParseCommandLine(arguments);
  const auto usageError = [](const std::string& reason) {
    std::cerr << "solvane-cli: " << reason << "\nTry 'solvane-cli --help'.\n";
    return kExitUsage;
  };
  if (!parsed.error.empty()) return usageError(parsed.error);
  const CliOptions& options = parsed.options;
  if (options.help) {
    std::cout << UsageText();
    return kExitConverted;
  }
  if (options.version) {
    std::cout << "solvane-cli " << kVersion << '\n';
    return kExitConverted;
  }

  TerminalHost host(options.answerV120, options.quiet);
  if (!host.clockError().empty()) return usageError(host.clockError());
  Conversion conversion(host);
  const fs::path settingsPath = SettingsPath(options, executableDir);
  std::string boardPaper;
  try {
    boardPaper = LoadSettings(options, settingsPath, conversion);
  } catch (const UsageError& error) {
    return usageError(error.reason);
  }
  try {
    conversion.inputs() = InputsFor(options);
    conversion.inputs().boardPaper = boardPaper;
    ApplyLayerOptions(options, conversion.layers());
    conversion.Convert();
    SaveExtras extras;
    extras.inputs.push_back(settingsPath);
    if (options.statsFile && *options.statsFile != "-") {
      extras.files.push_back({PathOf(*options.statsFile), std::string(conversion.result().report.Bytes())});
    }
    if (options.previewDir) {
      for (FileBytes& preview : PreviewDocuments(conversion, PathOf(*options.previewDir))) {
        extras.files.push_back(std::move(preview));
      }
      extras.folders.push_back(PathOf(*options.previewDir));
    }
    const SaveResult saved = conversion.Save({}, extras);
    if (!options.quiet) {
      for (const fs::path& folder : saved.createdFolders) {
        std::cerr << "solvane-cli: created the folder " << ToTerminal(PathText(folder)) << '\n';
      }
    }
  } catch (const ConversionError& error) {
    ReportError(error);
    return kExitFailed;
  } catch (const SaveInterrupted& stop) {
    std::cerr << "solvane-cli: stopped by signal " << stop.signal() << ": nothing was saved\n";
    return kExitSignalBase + stop.signal();
  }
  // A signal that came while the files were being published: they are all
  // in place, and the run ends as the signal asked.
  if (const int signal = SaveStopSignal(); signal != 0) {
    std::cerr << "solvane-cli: stopped by signal " << signal << " once every file was saved\n";
    return kExitSignalBase + signal;
  }
  if (options.statsFile && *options.statsFile == "-" && !PrintReport(conversion.result().report)) {
    std::cerr << "solvane-cli: cannot write the report to standard output: " << SystemReason(errno) << '\n';
    return kExitFailed;
  }
  return kExitConverted;
}

}  // namespace solvane::cli
