// solvane-gui-bench: times "Converter" in the main window, offscreen, from the
// click until every view shows its file, for a generated schematic and PCB;
// then the frame time of the preview tab's drawings (whole drawing fitted,
// zoomed in, panned).
//   QT_QPA_PLATFORM=offscreen solvane-gui-bench [SIZE_MB] [RUNS]   (default: 10 3)
// Prints the best of RUNS, in seconds, the lines of each view, and the best
// frame of RUNS per preview view with the primitives it painted; then the
// longest time the interface thread processed no event during "Converter"
// and during "Salvar" with the KiCad project box ticked (its last line).
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "main_window.h"
#include "message_boxes.h"
#include "preview_canvas.h"
#include "preview_files.h"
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

// The best time of `runs` paints of `canvas` as it stands, in milliseconds.
double BestFrame(solvane::ui::PreviewCanvas& canvas, int runs) {
  double best = 0;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    canvas.grab();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (run == 0 || took.count() < best) best = took.count();
  }
  return best;
}

// Frames of one drawing: fitted, zoomed 20 times about the centre, then
// panned by a quarter of the width.
void TimeFrames(const char* name, solvane::ui::PreviewCanvas& canvas, int runs) {
  canvas.Fit();
  const double fitted = BestFrame(canvas, runs);
  const std::size_t fittedCount = canvas.paintedCount();
  const QPointF centre(canvas.width() / 2.0, canvas.height() / 2.0);
  canvas.ZoomAt(centre, 20.0);
  const double zoomed = BestFrame(canvas, runs);
  const std::size_t zoomedCount = canvas.paintedCount();
  canvas.ZoomAt(centre, 1.0);
  canvas.ZoomAt({canvas.width() * 0.75, centre.y()}, 1.0);
  const double panned = BestFrame(canvas, runs);
  std::printf("  preview %-9s %dx%d: fitted %.1f ms (%zu painted), zoomed x20 %.1f ms (%zu), panned %.1f ms (%zu)\n",
              name, canvas.width(), canvas.height(), fitted, fittedCount, zoomed, zoomedCount, panned,
              canvas.paintedCount());
}

// Clicks `button` from the event loop with a 10 ms timer ticking on the
// interface thread, and runs the loop until the run the click started is
// over (click() has returned and the button is enabled again: a run off the
// interface thread disables it while it lasts). Returns the longest interval
// between two ticks, in milliseconds: the longest the thread answered nothing.
double LongestStall(QAbstractButton& button) {
  QElapsedTimer clock;
  qint64 last = 0;
  qint64 longest = 0;
  const auto tick = [&]() {
    const qint64 now = clock.nsecsElapsed();
    longest = std::max(longest, now - last);
    last = now;
  };
  QTimer heartbeat;
  heartbeat.setInterval(10);
  heartbeat.setTimerType(Qt::PreciseTimer);
  QObject::connect(&heartbeat, &QTimer::timeout, tick);
  bool returned = false;
  clock.start();
  heartbeat.start();
  QTimer::singleShot(0, &button, [&]() {
    button.click();
    returned = true;
  });
  while (!returned || !button.isEnabled()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  heartbeat.stop();
  tick();
  return static_cast<double>(longest) / 1e6;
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
  solvane::ui::MainWindow window(base + "/solvane.ini", boxes);
  window.show();
  window.findChild<QLineEdit*>(QStringLiteral("schematicFile"))->setText(QString::fromStdString(base + "/bench.s01"));
  window.SchematicFileLeft();
  window.findChild<QLineEdit*>(QStringLiteral("pcbFile"))->setText(QString::fromStdString(base + "/bench.pcb"));
  window.PcbFileLeft();
  QApplication::processEvents();

  double best = 0;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    LongestStall(*window.findChild<QAbstractButton*>(QStringLiteral("convertButton")));
    QApplication::processEvents();  // layout and paint of the filled views
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (run == 0 || took.count() < best) best = took.count();
  }
  std::printf("gui %.1f MB schematic + %.1f MB PCB: best of %d: %.3f s\n", sizeMb, sizeMb, runs, best);
  for (const solvane::ui::TextView* view : window.findChildren<solvane::ui::TextView*>()) {
    std::printf("  %-12s %d lines\n", qPrintable(view->objectName()), view->lineCount());
  }

  // The preview's share of "Converter": both display lists and their indexes.
  double build = 0;
  std::size_t primitives = 0;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const solvane::preview::DisplayList schematic = solvane::SchematicPreview(window.conversion());
    const solvane::preview::DisplayList board = solvane::BoardPreview(window.conversion());
    const solvane::preview::SpatialIndex schematicIndex(schematic), boardIndex(board);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (run == 0 || took.count() < build) build = took.count();
    primitives = 0;
    for (const auto* list : {&schematic, &board}) {
      for (const auto& layer : list->layers) primitives += layer.items.size();
    }
  }
  std::printf("  preview display lists and indexes: %.3f s (%zu primitives)\n", build, primitives);

  window.resize(1200, 800);
  window.findChild<QTabWidget*>(QStringLiteral("pages"))
      ->setCurrentWidget(window.findChild<QWidget*>(QStringLiteral("previewPage")));
  auto* drawings = window.findChild<QTabWidget*>(QStringLiteral("previewDrawings"));
  for (const auto& [index, name] : {std::pair{0, "schematic"}, std::pair{1, "board"}}) {
    drawings->setCurrentIndex(index);
    QApplication::processEvents();
    const char* canvas = index == 0 ? "previewSchematic" : "previewBoard";
    TimeFrames(name, *window.findChild<solvane::ui::PreviewCanvas*>(QString::fromLatin1(canvas)), runs);
  }

  // The outputs go to the temporary folder, never beside a user's files.
  const QString outputs = dir.path() + QStringLiteral("/out/");
  window.findChild<QLineEdit*>(QStringLiteral("projectDirectory"))->setText(outputs);
  window.findChild<QLineEdit*>(QStringLiteral("pcbDirectory"))->setText(outputs);
  window.findChild<QCheckBox*>(QStringLiteral("kicadProject"))->setChecked(true);
  double stall = 0;
  for (const char* name : {"convertButton", "saveButton"}) {
    double best = 0;
    for (int run = 0; run < runs; ++run) {
      const double took = LongestStall(*window.findChild<QAbstractButton*>(QString::fromLatin1(name)));
      if (run == 0 || took < best) best = took;
    }
    std::printf("  %s: longest interface stall %.0f ms (best of %d)\n", name, best, runs);
    stall = std::max(stall, best);
  }
  std::printf("longest interface stall: %.0f ms\n", stall);
  return 0;
}
