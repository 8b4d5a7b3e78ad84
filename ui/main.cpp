// solvane: the splash window, then the main window until it is closed.
#include <QApplication>
#include <QIcon>

#include "about_window.h"
#include "main_window.h"
#include "message_boxes.h"
#include "settings_location.h"
#include "splash_window.h"
#include "windows1252.h"

int main(int argc, char** argv) {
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
  // Paths in the core are Windows-1252 text, like the window's fields.
  solvane::ui::TF_princ window(solvane::Utf8ToWindows1252Lossy(settingsPath.string()), boxes);
  window.show();
  return QApplication::exec();
}
