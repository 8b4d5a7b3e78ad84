#pragma once

#include <exception>
#include <functional>

#include <QObject>

class QThread;

namespace solvane::ui {

// Runs one job of the window ("Converter" or "Salvar") on a thread of its
// own, so that the interface thread goes on painting and answering. One job
// at a time; what it raises comes back with `finished`, on the interface
// thread, once the thread has ended.
class ConversionWorker : public QObject {
  Q_OBJECT

 public:
  explicit ConversionWorker(QObject* parent = nullptr);
  // Waits for a job still running: its owner asks it to stop first.
  ~ConversionWorker() override;

  // Starts `job` off the interface thread; false when one is running.
  bool Start(std::function<void()> job);
  bool running() const { return thread_ != nullptr; }

 signals:
  // The job is over; `error` is what it raised, null when it returned.
  void finished(std::exception_ptr error);

 private:
  QThread* thread_ = nullptr;
  std::exception_ptr error_;
};

}  // namespace solvane::ui
