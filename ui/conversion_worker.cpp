#include "conversion_worker.h"

#include <utility>

#include <QThread>

namespace solvane::ui {

ConversionWorker::ConversionWorker(QObject* parent) : QObject(parent) {}

ConversionWorker::~ConversionWorker() {
  if (thread_ != nullptr) {
    thread_->wait();
    delete thread_;
  }
}

bool ConversionWorker::Start(std::function<void()> job) {
  if (thread_ != nullptr) return false;
  error_ = nullptr;
  thread_ = QThread::create([this, job = std::move(job)]() {
    try {
      job();
    } catch (...) {
      error_ = std::current_exception();
    }
  });
  // QThread::finished comes to this object's thread, the interface thread,
  // after the job has ended: error_ is then the job's last word.
  connect(thread_, &QThread::finished, this, [this]() {
    thread_->deleteLater();
    thread_ = nullptr;
    emit finished(std::exchange(error_, nullptr));
  });
  thread_->start();
  return true;
}

}  // namespace solvane::ui
