// solvane-gui-bench: the main window, offscreen, on a schematic and PCB pair:
// "Converter" from the click until every view shows its file, the longest
// time the interface thread processed no event during "Converter" and during
// "Salvar" with the KiCad project box ticked, the memory the window then
// holds, and the preview's frames at every wheel notch from fitted to 64x.
//   QT_QPA_PLATFORM=offscreen solvane-gui-bench [SIZE_MB [RUNS]]
//   QT_QPA_PLATFORM=offscreen solvane-gui-bench --schematic FILE --pcb FILE [RUNS]
// Without files it generates two pairs of SIZE_MB each (default 10): the
// benchmark generator's, then its dense one (see tango_generator.h). Each
// time is the best of RUNS (default 3). The last two lines are the worst
// preview frame and the longest interface stall over every pair. With
// STOP_AFTER_CONVERT set it stops after the first "Converter", once it has
// printed the peak memory (so that one pair's figure is its own).
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gui_probes.h"
#include "main_window.h"
#include "message_boxes.h"
#include "preview_canvas.h"
#include "preview_files.h"
#include "tango_generator.h"
#include "text_view.h"

namespace {

using solvane::bench::ClickAndWait;
using solvane::bench::ClickTimes;
using solvane::ui::PreviewCanvas;

constexpr double kDeepestZoom = 64.0;  // the sweep's end, times the fitted scale
constexpr std::size_t kMostNotches = 60;  // a wheel that zooms too little still ends

// Answers every box at once: the benchmark must not wait for a person.
class SilentBoxes : public solvane::ui::MessageBoxes {
 protected:
  QMessageBox::StandardButton Show(QWidget*, QMessageBox::Icon, const QString&, const QString&, const QString&,
                                   QMessageBox::StandardButtons) override {
    return QMessageBox::No;
  }
};

struct Pair {
  std::string name;
  std::filesystem::path schematic;
  std::filesystem::path pcb;
};

// The worst figures over every pair measured.
struct Worst {
  double frameMs = 0;
  double stallMs = 0;
};

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

double SizeMiB(const std::filesystem::path& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  return error ? 0.0 : static_cast<double>(size) / (1024.0 * 1024.0);
}

template <typename Widget>
Widget& Find(QWidget& window, const char* name) {
  auto* widget = window.findChild<Widget*>(QString::fromLatin1(name));
  if (widget == nullptr) {
    std::fprintf(stderr, "solvane-gui-bench: the window has no %s\n", name);
    std::exit(1);
  }
  return *widget;
}

QString FieldText(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// The window's inputs: the pair, and every output into `outputs`, never
// beside a user's files.
void FillInputs(solvane::ui::MainWindow& window, const Pair& pair, const std::filesystem::path& outputs) {
  Find<QLineEdit>(window, "schematicFile").setText(FieldText(pair.schematic));
  window.SchematicFileLeft();
  Find<QLineEdit>(window, "pcbFile").setText(FieldText(pair.pcb));
  window.PcbFileLeft();
  const QString directory = FieldText(outputs) + QLatin1Char('/');
  Find<QLineEdit>(window, "projectDirectory").setText(directory);
  Find<QLineEdit>(window, "pcbDirectory").setText(directory);
}

// How long after a notch the canvas shows the view sharp: a frame over the
// canvas's budget is painted in the background, a stand-in shown meanwhile.
double WaitSharp(PreviewCanvas& canvas) {
  const auto start = std::chrono::steady_clock::now();
  const auto since = [&] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  while (!canvas.isSharp() && since() < 10000) {
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }
  const double sharp = since();
  // The frame that shows it, so that the next notch's frame is its own.
  canvas.repaint();
  return sharp;
}

// The wheel sweep of one drawing: from fitted, one notch after another until
// 64 times the fitted scale, about each of three places; per notch the best
// of `runs` sweeps, the worst of the three places. After each notch the
// sweep waits for the sharp frame (the time is given after the frame's).
// Returns the worst frame on the clock.
double SweepFrames(const char* name, PreviewCanvas& canvas, int runs) {
  using solvane::bench::FrameTime;
  const QPointF anchors[] = {{canvas.width() * 0.5, canvas.height() * 0.5},
                             {canvas.width() * 0.25, canvas.height() * 0.3},
                             {canvas.width() * 0.7, canvas.height() * 0.65}};
  const solvane::bench::PaintCounter paints(canvas);
  std::vector<double> zooms;
  std::vector<FrameTime> frames;  // per notch: the worst place's best run
  std::vector<std::size_t> painted;
  std::vector<double> sharp;  // per notch: the worst place's best run
  for (const QPointF& anchor : anchors) {
    std::vector<FrameTime> best;
    std::vector<double> bestSharp;
    for (int run = 0; run < runs; ++run) {
      canvas.Fit();
      const double fitted = canvas.scale();
      for (std::size_t notch = 0; canvas.scale() < fitted * kDeepestZoom * 0.999 && notch < kMostNotches;
           ++notch) {
        const FrameTime frame = solvane::bench::WheelFrame(canvas, paints, anchor);
        const double sharpMs = WaitSharp(canvas);
        if (notch >= best.size()) {
          best.push_back(frame);
          bestSharp.push_back(sharpMs);
        }
        best[notch] = {std::min(best[notch].wall, frame.wall), std::min(best[notch].cpu, frame.cpu)};
        bestSharp[notch] = std::min(bestSharp[notch], sharpMs);
        if (notch >= frames.size()) {
          frames.push_back({});
          zooms.push_back(canvas.scale() / fitted);
          painted.push_back(0);
          sharp.push_back(0);
        }
        painted[notch] = std::max(painted[notch], canvas.paintedCount());
      }
    }
    for (std::size_t notch = 0; notch < best.size(); ++notch) {
      frames[notch] = {std::max(frames[notch].wall, best[notch].wall), std::max(frames[notch].cpu, best[notch].cpu)};
      sharp[notch] = std::max(sharp[notch], bestSharp[notch]);
    }
  }
  canvas.Fit();
  const double fittedSharp = WaitSharp(canvas);
  FrameTime fitted = solvane::bench::PaintFrame(canvas);
  for (int run = 1; run < runs; ++run) {
    const FrameTime again = solvane::bench::PaintFrame(canvas);
    fitted = {std::min(fitted.wall, again.wall), std::min(fitted.cpu, again.cpu)};
  }
  std::printf("  preview %-9s %dx%d: fitted %.1f ms, %.1f ms of CPU (%zu painted), sharp after %.0f ms\n", name,
              canvas.width(), canvas.height(), fitted.wall, fitted.cpu, canvas.paintedCount(), fittedSharp);
  std::printf(
      "    wheel notch, zoom: ms on the clock / of CPU, sharp after ms (primitives the index let through)\n");
  FrameTime worst = fitted;
  double worstSharp = fittedSharp;
  for (std::size_t notch = 0; notch < frames.size(); ++notch) {
    std::printf("%s%5.1fx: %5.1f / %5.1f, %4.0f (%zu)", notch % 3 == 0 ? "    " : "   ", zooms[notch],
                frames[notch].wall, frames[notch].cpu, sharp[notch], painted[notch]);
    if (notch % 3 == 2 || notch + 1 == frames.size()) std::printf("\n");
    worst = {std::max(worst.wall, frames[notch].wall), std::max(worst.cpu, frames[notch].cpu)};
    worstSharp = std::max(worstSharp, sharp[notch]);
  }
  std::printf("  preview %-9s worst frame: %.1f ms (%.1f ms of CPU), sharp after at most %.0f ms\n", name,
              worst.wall, worst.cpu, worstSharp);
  return worst.wall;
}

void PrintViews(QWidget& window) {
  for (const solvane::ui::TextView* view : window.findChildren<solvane::ui::TextView*>()) {
    std::printf("  %-12s %d lines\n", qPrintable(view->objectName()), view->lineCount());
  }
}

// The preview's share of "Converter": both display lists and their indexes.
void TimePreviewBuild(solvane::ui::MainWindow& window, int runs) {
  double best = 0;
  std::size_t primitives = 0, listBytes = 0, indexBytes = 0;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const solvane::preview::DisplayList schematic = solvane::SchematicPreview(window.conversion());
    const solvane::preview::DisplayList board = solvane::BoardPreview(window.conversion());
    const solvane::preview::SpatialIndex schematicIndex(schematic), boardIndex(board);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (run == 0 || took.count() < best) best = took.count();
    primitives = 0;
    listBytes = 0;
    for (const auto* list : {&schematic, &board}) {
      for (const auto& layer : list->layers) {
        primitives += layer.items.size();
        listBytes += layer.items.capacity() * sizeof(layer.items[0]);
      }
      listBytes += list->primitives.MemoryBytes();
    }
    indexBytes = schematicIndex.MemoryBytes() + boardIndex.MemoryBytes();
  }
  std::printf("  preview display lists and indexes: %.3f s (%zu primitives on their layers; %.1f + %.1f MiB)\n",
              best, primitives, static_cast<double>(listBytes) / (1 << 20), static_cast<double>(indexBytes) / (1 << 20));
  // The same as the window makes them: with the overview of a large drawing.
  const auto start = std::chrono::steady_clock::now();
  const PreviewCanvas::IndexedDrawing schematic = PreviewCanvas::Indexed(solvane::SchematicPreview(window.conversion()));
  const PreviewCanvas::IndexedDrawing board = PreviewCanvas::Indexed(solvane::BoardPreview(window.conversion()));
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("  with their overviews: %.3f s (%dx%d and %dx%d pixels, %.1f MiB)\n", took.count(),
              schematic.overview.image.width(), schematic.overview.image.height(), board.overview.image.width(),
              board.overview.image.height(),
              static_cast<double>(schematic.overview.image.sizeInBytes() + board.overview.image.sizeInBytes()) /
                  (1 << 20));
}

Worst MeasurePair(const Pair& pair, int runs, Worst worst, bool stopAfterConvert) {
  const double inputMiB = SizeMiB(pair.schematic) + SizeMiB(pair.pcb);
  std::printf("%s: %.1f MB schematic + %.1f MB PCB\n", pair.name.c_str(), SizeMiB(pair.schematic),
              SizeMiB(pair.pcb));
  QTemporaryDir outputs(QDir::tempPath() + QStringLiteral("/solvane-gui-bench-XXXXXX"));
  SilentBoxes boxes;
  solvane::ui::MainWindow window(std::filesystem::path(outputs.path().toStdString()) / "solvane.ini", boxes);
  window.resize(1200, 800);
  window.show();
  FillInputs(window, pair, outputs.path().toStdString());
  QApplication::processEvents();

  auto& convert = Find<QAbstractButton>(window, "convertButton");
  ClickTimes best;
  for (int run = 0; run < runs; ++run) {
    const ClickTimes times = ClickAndWait(convert);
    if (run == 0) {
      std::printf("  peak memory after the first \"Converter\": %.0f MiB (now %.0f MiB; input %.1f MiB, "
                  "4 x input + 150 = %.0f MiB)\n",
                  solvane::bench::PeakMemoryMiB(), solvane::bench::CurrentMemoryMiB(), inputMiB,
                  4 * inputMiB + 150);
      if (stopAfterConvert) return worst;  // the temporary folders are removed on the way out
    }
    if (run == 0 || times.seconds < best.seconds) best.seconds = times.seconds;
    if (run == 0 || times.stallMs < best.stallMs) best.stallMs = times.stallMs;
  }
  std::printf("  \"Converter\": %.3f s, longest interface stall %.0f ms (best of %d)\n", best.seconds, best.stallMs,
              runs);
  worst.stallMs = std::max(worst.stallMs, best.stallMs);
  PrintViews(window);
  TimePreviewBuild(window, runs);

  Find<QTabWidget>(window, "pages").setCurrentWidget(&Find<QWidget>(window, "previewPage"));
  auto& drawings = Find<QTabWidget>(window, "previewDrawings");
  for (const auto& [index, name, canvas] :
       {std::tuple{0, "schematic", "previewSchematic"}, std::tuple{1, "board", "previewBoard"}}) {
    drawings.setCurrentIndex(index);
    QApplication::processEvents();
    worst.frameMs = std::max(worst.frameMs, SweepFrames(name, Find<PreviewCanvas>(window, canvas), runs));
  }

  Find<QCheckBox>(window, "kicadProject").setChecked(true);
  auto& save = Find<QAbstractButton>(window, "saveButton");
  ClickTimes saved;
  for (int run = 0; run < runs; ++run) {
    const ClickTimes times = ClickAndWait(save);
    if (run == 0 || times.stallMs < saved.stallMs) saved = times;
  }
  std::printf("  \"Salvar\" with the KiCad project: %.3f s, longest interface stall %.0f ms (best of %d)\n",
              saved.seconds, saved.stallMs, runs);
  worst.stallMs = std::max(worst.stallMs, saved.stallMs);
  return worst;
}

void Usage() {
  std::fprintf(stderr,
               "usage: solvane-gui-bench [SIZE_MB [RUNS]]\n"
               "       solvane-gui-bench --schematic FILE --pcb FILE [RUNS]\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::vector<std::string> numbers;
  Pair user{"given pair", {}, {}};
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--schematic" || arg == "--pcb") && i + 1 < argc) {
      (arg == "--schematic" ? user.schematic : user.pcb) = argv[++i];
    } else if (!arg.empty() && arg[0] != '-') {
      numbers.push_back(arg);
    } else {
      Usage();
    }
  }
  const bool given = !user.schematic.empty() || !user.pcb.empty();
  if (numbers.size() > (given ? 1u : 2u)) Usage();
  const double sizeMb = !given && !numbers.empty() ? std::strtod(numbers[0].c_str(), nullptr) : 10;
  const int runs = std::max(1, numbers.size() > (given ? 0u : 1u) ? std::atoi(numbers.back().c_str()) : 3);

  QTemporaryDir inputs(QDir::tempPath() + QStringLiteral("/solvane-gui-bench-XXXXXX"));
  std::vector<Pair> pairs;
  if (given) {
    pairs.push_back(user);
  } else {
    const std::filesystem::path base = inputs.path().toStdString();
    const auto bytes = static_cast<std::size_t>(sizeMb * 1024 * 1024);
    WriteFile(base / "bench.s01", solvane::bench::GenerateSchematic(42, bytes));
    WriteFile(base / "bench.pcb", solvane::bench::GeneratePcb(42, bytes));
    WriteFile(base / "dense.s01", solvane::bench::GenerateDenseSchematic(42, bytes));
    WriteFile(base / "dense.pcb", solvane::bench::GenerateDensePcb(42, bytes));
    pairs.push_back({"generated pair", base / "bench.s01", base / "bench.pcb"});
    pairs.push_back({"dense pair", base / "dense.s01", base / "dense.pcb"});
  }
  Worst worst;
  const bool stopAfterConvert = std::getenv("STOP_AFTER_CONVERT") != nullptr;
  for (const Pair& pair : pairs) {
    worst = MeasurePair(pair, runs, worst, stopAfterConvert);
    if (stopAfterConvert) return 0;
  }
  std::printf("worst preview frame: %.0f ms\n", worst.frameMs);
  std::printf("longest interface stall: %.0f ms\n", worst.stallMs);
  return 0;
}
