#pragma once

#include <QDialog>
#include <QTimer>

namespace solvane::ui {

// SplashWindow: the window in front of everything while the program starts. It
// closes itself on the fourth timer tick and refuses to close before.
class SplashWindow : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTicksBeforeClosing = 4;

  // `tickMilliseconds` is 1000 in the program; tests pass a shorter period.
  explicit SplashWindow(int tickMilliseconds = 1000, QWidget* parent = nullptr);

  int Counter() const { return counter_; }
  QTimer& timer() { return timer_; }

  // One tick: count it, then ask the window to close.
  void Tick();
  bool MayClose() const { return counter_ >= kTicksBeforeClosing; }

 public slots:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QTimer timer_;
  int counter_ = 0;
};

}  // namespace solvane::ui
