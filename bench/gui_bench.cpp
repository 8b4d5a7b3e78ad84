// solvane-gui-bench: times "Converter" in the main window, offscreen, from the
// click until every view shows its file, for a generated schematic and PCB.
//   QT_QPA_PLATFORM=offscreen solvane-gui-bench [SIZE_MB] [RUNS]   (default: 10 3)
// Prints the best of RUNS, in seconds, and the lines of each view.
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "main_window.h"
#include "message_boxes.h"
#include "tango_generator.h"
#include "text_view.h"

namespace {

// Answers every box at once: the benchmark must not wait for a person.
class SilentBoxes : public solvane::ui::MessageBoxes {
 protected:
  QMessageBox::StandardButton Show(QWidget*, QMessageBox::Icon, const QString&, const QString&, const QString&,
                                   QMessageBox::StandardButtons) override {
    return QMessageBox::No;
  }
};

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const double sizeMb = argc > 1 ? std::strtod(argv[1], nullptr) : 10;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  const auto bytes = static_cast<std::size_t>(sizeMb * 1024 * 1024);

  QTemporaryDir dir;
  const std::string base = dir.path().toStdString();
  WriteFile(base + "/bench.s01", solvane::bench::GenerateSchematic(42, bytes));
  WriteFile(base + "/bench.pcb", solvane::bench::GeneratePcb(42, bytes));

  SilentBoxes boxes;
  solvane::ui::TF_princ window(base + "/solvane.ini", boxes);
  window.show();
  window.findChild<QLineEdit*>(QStringLiteral("FilenameEdit1"))->setText(QString::fromStdString(base + "/bench.s01"));
  window.FilenameEdit1Exit();
  window.findChild<QLineEdit*>(QStringLiteral("FilenameEdit4"))->setText(QString::fromStdString(base + "/bench.pcb"));
  window.FilenameEdit4Exit();
  QApplication::processEvents();

  double best = 0;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    window.B_convClick();
    QApplication::processEvents();  // layout and paint of the filled views
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (run == 0 || took.count() < best) best = took.count();
  }
  std::printf("gui %.1f MB schematic + %.1f MB PCB: best of %d: %.3f s\n", sizeMb, sizeMb, runs, best);
  for (const solvane::ui::TextView* view : window.findChildren<solvane::ui::TextView*>()) {
    std::printf("  %-12s %d lines\n", qPrintable(view->objectName()), view->lineCount());
  }
  return 0;
}
