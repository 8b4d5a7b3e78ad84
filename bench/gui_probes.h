#pragma once

// What solvane-gui-bench measures in a running window: how long the
// interface thread goes without processing an event, how long a frame of a
// drawing takes from the wheel event to the painted widget, and the
// process's memory.
#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QTimer>

#include <cstddef>
#include <functional>

class QAbstractButton;
class QWidget;

namespace solvane::bench {

// A 10 ms timer on the interface thread: the longest interval between two of
// its ticks (or between the start and the first, the last and the stop) is
// the longest time the thread processed no event.
class Heartbeat : public QObject {
 public:
  Heartbeat();
  void Start();
  // The longest interval in milliseconds since Start.
  double Stop();

 private:
  void Tick();

  QTimer timer_;
  QElapsedTimer clock_;
  qint64 last_ = 0;
  qint64 longest_ = 0;
};

// Clicks `button` from the event loop, then runs the loop until the run the
// click started is over: click() has returned and the button is enabled
// again (a run off the interface thread disables it while it lasts).
struct ClickTimes {
  double seconds = 0;  // from the click until the run is over
  double stallMs = 0;  // the longest interval without a processed event
};
ClickTimes ClickAndWait(QAbstractButton& button);

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& widget);
  std::size_t count() const { return count_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::size_t count_ = 0;
};

// A frame's time in milliseconds: on the clock, and of the interface
// thread's processor time (what the frame costs, whatever else runs).
struct FrameTime {
  double wall = 0;
  double cpu = 0;
};

// Sends `widget` one wheel notch (120 eighths of a degree, 15 degrees) at
// `at` and processes events until the widget has painted: the frame the
// user waits for.
FrameTime WheelFrame(QWidget& widget, const PaintCounter& paints, QPointF at);

// Paints `widget` as it stands.
FrameTime PaintFrame(QWidget& widget);

// The process's peak and current resident memory in MiB (/proc/self/status).
double PeakMemoryMiB();
double CurrentMemoryMiB();

}  // namespace solvane::bench
