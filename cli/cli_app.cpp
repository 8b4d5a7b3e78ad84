#include "cli_app.h"

#include <iostream>

#include "cli_options.h"
#include "conversion.h"
#include "conversion_error.h"
#include "file_names.h"
#include "settings.h"
#include "settings_location.h"
#include "terminal_host.h"
#include "text_file.h"

namespace solvane::cli {
namespace {

constexpr int kExitConverted = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

std::string WithTrailingSeparator(std::string directory) {
  if (!directory.empty() && !IsPathSeparator(directory.back())) directory += '/';
  return directory;
}

// The window's fields, filled the way the window derives them from the files.
// Texts in the core are Windows-1252, file names included; the command line
// hands over the terminal's text.
ConversionInputs InputsFor(const CliOptions& given) {
  CliOptions o = given;
  for (std::string* text : {&o.schematicFile, &o.pcbFile}) *text = FromTerminal(*text);
  for (std::optional<std::string>* text : {&o.outputDir, &o.pcbDir, &o.projectName, &o.pcbName}) {
    if (*text) **text = FromTerminal(**text);
  }
  ConversionInputs inputs;
  inputs.schematicFile = o.schematicFile;
  inputs.perInstanceSymbols = o.perInstance;
  if (!o.schematicFile.empty() || o.projectName) {
    inputs.projectName =
        o.projectName.value_or(ChangeFileExt(ExtractFileName(o.schematicFile), ".pro"));
  }
  inputs.projectDirectory = o.outputDir ? WithTrailingSeparator(*o.outputDir)
                                        : std::string(ExtractFilePath(o.schematicFile));
  inputs.pcbFile = o.pcbFile;
  if (!o.pcbFile.empty() || o.pcbName) {
    inputs.pcbName = o.pcbName.value_or(ChangeFileExt(ExtractFileName(o.pcbFile), ".brd"));
  }
  inputs.pcbDirectory = o.pcbDir      ? WithTrailingSeparator(*o.pcbDir)
                        : o.outputDir ? inputs.projectDirectory
                                      : std::string(ExtractFilePath(o.pcbFile));
  inputs.noReferenceNames = o.noReferenceNames;
  inputs.noValues = o.noValues;
  inputs.writeKicadPcb = o.kicadPcb;
  inputs.keepBoardItems = o.kicadPcb;
  return inputs;
}

void ApplyLayerOptions(const CliOptions& o, LayerMapping& layers) {
  for (const auto& [tango, kicad] : o.layers) layers.layer[tango] = kicad;
  if (o.ignoreLayer) layers.ignoredLayer = *o.ignoreLayer;
  if (o.polygonLayer) layers.polygonLayer = *o.polygonLayer;
}

// The language and the layer mapping come from the settings file, as in the
// window; the command line's own layer options then take precedence.
void LoadSettings(const CliOptions& o, const std::string& executableDir, Conversion& conversion) {
  const std::string path = FromTerminal(
      o.settingsFile ? *o.settingsFile
                     : LocateSettingsFile(executableDir, ProcessSettingsEnvironment()).string());
  Settings settings(path, conversion.texts(), conversion.layers());
  settings.ler_ini(o.language ? std::optional<std::string>(FromTerminal(*o.language)) : std::nullopt);
}

void WriteReport(const CliOptions& o, const OutputLineList& report) {
  if (!o.statsFile) return;
  if (*o.statsFile != "-") {
    SaveLines(FromTerminal(*o.statsFile), report);
    return;
  }
  for (std::size_t i = 0; i < report.size(); ++i) std::cout << ToTerminal(std::string(report[i])) << '\n';
}

void ReportError(const ConversionError& error) {
  std::cerr << "solvane-cli: " << ToTerminal(error.Describe()) << '\n';
  if (error.line() > 0) std::cerr << "  | " << ToTerminal(error.lineText()) << '\n';
}

}  // namespace

int RunCli(const std::vector<std::string>& arguments, const std::string& executableDir) {
  const ParseResult parsed = ParseCommandLine(arguments);
  if (!parsed.error.empty()) {
    std::cerr << "solvane-cli: " << parsed.error << "\nTry 'solvane-cli --help'.\n";
    return kExitUsage;
  }
  const CliOptions& options = parsed.options;
  if (options.help) {
    std::cout << UsageText();
    return kExitConverted;
  }

  TerminalHost host(options.answerV120, options.quiet);
  Conversion conversion(host);
  try {
    LoadSettings(options, executableDir, conversion);
    conversion.state().inputs = InputsFor(options);
    ApplyLayerOptions(options, conversion.layers());
    conversion.B_convClick();
    conversion.Button2Click();
    WriteReport(options, conversion.state().statsOut);
  } catch (const ConversionError& error) {
    ReportError(error);
    return kExitFailed;
  }
  return kExitConverted;
}

}  // namespace solvane::cli
