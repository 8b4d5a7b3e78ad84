/*
 * Measures a live Qt window from its own interface thread: a heartbeat timer whose longest gap
 * between ticks is the longest stall, a click helper that runs the event loop until the button's
 * run is over, a paint-event counter, timers for a wheel frame and a plain repaint, and memory
 * read from /proc/self/status. ClickAndWait starts a Heartbeat before it queues the click and
 * stops it once the button is enabled again, so the reported gap covers the whole run. WheelFrame
 * depends on a PaintCounter already installed on the same widget to tell when the frame has been
 * painted.
 */
#include "gui_probes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <string>

namespace solvane::bench {
namespace {

// The tick interval sets the resolution: a stall shorter than about 10 ms cannot be told apart
// from ordinary ticking.
constexpr int kHeartbeatMs = 10;
// One notch of a common mouse wheel, in Qt's angleDelta units.
constexpr int kWheelNotch = 120;

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// CLOCK_THREAD_CPUTIME_ID counts only the calling thread's processor time, so work done by other
// threads does not enter the cpu figure. For example, 2 s and 500000000 ns give 2500 ms.
double ThreadCpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Times `work` on the clock and in the thread's processor time.
template <typename Work>
FrameTime Timed(Work&& work) {
  const double cpu = ThreadCpuMilliseconds();
  const Clock::time_point start = Clock::now();
  work();
  return {MillisecondsSince(start), ThreadCpuMilliseconds() - cpu};
}

// A "Vm...:" line of /proc/self/status in MiB, 0 where there is none.
double StatusMiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // A line such as "VmHWM:   204800 kB": stod skips the leading blanks and stops at " kB", so
    // this gives 204800 / 1024 = 200 MiB.
    if (line.starts_with(field)) return std::stod(line.substr(field.size())) / 1024.0;
  }
  return 0;
}

}  // namespace

Heartbeat::Heartbeat() {
  timer_.setInterval(kHeartbeatMs);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &Heartbeat::Tick);
}

void Heartbeat::Start() {
  // last_ is set to 0 while clock_ restarts at 0, so the first gap runs from Start to the first
  // tick.
  last_ = 0;
  longest_ = 0;
  clock_.start();
  timer_.start();
}

void Heartbeat::Tick() {
  const qint64 now = clock_.nsecsElapsed();
  // Gaps are kept in nanoseconds from QElapsedTimer and converted only in Stop.
  longest_ = std::max(longest_, now - last_);
  last_ = now;
}

double Heartbeat::Stop() {
  timer_.stop();
  // This last Tick closes the gap from the final tick to Stop, so a stall at the very end also
  // counts. Dividing by 1e6 turns nanoseconds into milliseconds.
  Tick();
  return static_cast<double>(longest_) / 1e6;
}

ClickTimes ClickAndWait(QAbstractButton& button) {
  Heartbeat heartbeat;
  bool returned = false;
  const Clock::time_point start = Clock::now();
  heartbeat.Start();
  // The click is queued through a zero timer so that it runs inside the loop the heartbeat is
  // watching.
  QTimer::singleShot(0, &button, [&]() {
    button.click();
    returned = true;
  });
  while (!returned || !button.isEnabled()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  ClickTimes times;
  times.seconds = MillisecondsSince(start) / 1000.0;
  times.stallMs = heartbeat.Stop();
  return times;
}

PaintCounter::PaintCounter(QWidget& widget) { widget.installEventFilter(this); }

bool PaintCounter::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::Paint) ++count_;
  // Returning false passes every event on to the widget; the filter only counts.
  return false;
}

FrameTime WheelFrame(QWidget& widget, const PaintCounter& paints, QPointF at) {
  return Timed([&]() {
    const std::size_t before = paints.count();
    QWheelEvent wheel(at, widget.mapToGlobal(at), QPoint(), QPoint(0, kWheelNotch), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &wheel);
    // The wheel may only schedule the frame: a few turns of the event loop
    // bring it; a widget that was not painted by then is painted at once.
    for (int turn = 0; turn < 8 && paints.count() == before; ++turn) QApplication::processEvents();
    // If no paint event arrived within eight turns, the frame is painted synchronously, so the
    // measured time always includes one paint.
    if (paints.count() == before) widget.repaint();
  });
}

FrameTime PaintFrame(QWidget& widget) {
  return Timed([&]() { widget.repaint(); });
}

double PeakMemoryMiB() { return StatusMiB("VmHWM:"); }
double CurrentMemoryMiB() { return StatusMiB("VmRSS:"); }

}  // namespace solvane::bench
