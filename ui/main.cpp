// solvane: the splash window, then the main window until it is closed.
#include <QApplication>
#include <QIcon>

#include <csignal>
#include <iostream>

#include "about_window.h"
#include "command_line.h"
#include "main_window.h"
#include "message_boxes.h"
#include "platform_signals.h"
#include "program_version.h"
#include "settings_location.h"
#include "splash_window.h"
#include "windows1252.h"

namespace {

constexpr int kExitUsage = 2;

std::vector<std::string> ArgumentsOf(const QStringList& arguments) {
  std::vector<std::string> result;
  for (qsizetype i = 1; i < arguments.size(); ++i) result.push_back(arguments[i].toStdString());
  return result;
}

int UsageError(const std::string& reason) {
  std::cerr << "solvane: " << reason << "\nTry 'solvane --help'.\n";
  return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  // --help and --version answer without a display.
  const solvane::ui::GuiCommandLine asked =
      solvane::ui::ParseGuiCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  if (asked.help) {
    std::cout << solvane::ui::GuiUsageText();
    return 0;
  }
  if (asked.version) {
    std::cout << "solvane " << solvane::ui::kVersion << '\n';
    return 0;
  }

  // A file-size limit fails a save with a message instead of killing the program.
  std::signal(SIGXFSZ, SIG_IGN);
  // SIGINT, SIGTERM or SIGHUP during "Salvar": the save removes what it wrote
  // and the program ends with 128 + the signal; at any other time the signal
  // ends it as usual.
  solvane::platform::RouteStopSignalsToSaves(solvane::platform::StopOutsideSave::DefaultAction);
  QApplication app(argc, argv);
  // What Qt leaves once it has taken its own options: files to open.
  const solvane::ui::GuiCommandLine commandLine =
      solvane::ui::ParseGuiCommandLine(ArgumentsOf(QCoreApplication::arguments()));
  if (!commandLine.error.empty()) return UsageError(commandLine.error);

  {
    solvane::ui::SplashWindow splash;
    splash.exec();  // the start waits until the splash has closed itself
  }

  QApplication::setApplicationName(solvane::ui::kApplicationTitle);
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/solvane.svg")));
  const std::filesystem::path settingsPath =
      solvane::LocateSettingsFile(solvane::ExecutableDirectory(argc > 0 ? argv[0] : ""),
                                  solvane::ProcessSettingsEnvironment());

  solvane::ui::MessageBoxes boxes;
  solvane::ui::MainWindow window(settingsPath, boxes);
  for (const std::string& file : commandLine.files) {
    if (!window.OpenDroppedFile(QString::fromStdString(file))) {
      std::cerr << "solvane: " << file << ": not a readable Tango schematic or PCB export\n";
    }
  }
  window.show();
  return QApplication::exec();
}
