// solvane: the splash window, then the main window until it is closed.
#include <QApplication>
#include <QIcon>

#include <csignal>

#include "about_window.h"
#include "main_window.h"
#include "message_boxes.h"
#include "platform_signals.h"
#include "settings_location.h"
#include "splash_window.h"
#include "windows1252.h"

int main(int argc, char** argv) {
  // A file-size limit fails a save with a message instead of killing the program.
  std::signal(SIGXFSZ, SIG_IGN);
  // SIGINT, SIGTERM or SIGHUP during "Salvar": the save removes what it wrote
  // and the program ends with 128 + the signal; at any other time the signal
  // ends it as usual.
  solvane::platform::RouteStopSignalsToSaves(solvane::platform::StopOutsideSave::DefaultAction);
  QApplication app(argc, argv);

  {
    solvane::ui::TF_splash splash;
    splash.exec();  // the start waits until the splash has closed itself
  }

  QApplication::setApplicationName(solvane::ui::kApplicationTitle);
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/solvane.svg")));
  const std::filesystem::path settingsPath =
      solvane::LocateSettingsFile(solvane::ExecutableDirectory(argc > 0 ? argv[0] : ""),
                                  solvane::ProcessSettingsEnvironment());

  solvane::ui::MessageBoxes boxes;
  solvane::ui::TF_princ window(settingsPath, boxes);
  window.show();
  return QApplication::exec();
}
