#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "conversion_host.h"
#include "language_table.h"

class QWidget;

namespace solvane::ui {

class MessageBoxes;

// What the core asks of the person in front of the window, answered with
// message boxes; the clock and the locale (QLocale's default, which is the
// system's unless set otherwise) from the system.
//
// A run may call it from a worker thread (ConversionWorker): every box is
// then handed to the interface thread, and the run waits for the answer;
// the progress and the request to stop are plain atomic values, which the
// window reads and sets on its own thread.
class GuiHost : public ConversionHost {
 public:
  explicit GuiHost(MessageBoxes& boxes) : boxes_(boxes) {}

  // The window the boxes belong to.
  void SetWindow(QWidget* window) { window_ = window; }
  // The interface's texts, for the warnings the window words itself.
  void SetTexts(const LanguageTable* texts) { texts_ = texts; }

  // The local date and time; the system clock unless a test fixes it.
  std::function<LocalDateTime()> clock;

  void ShowMessage(const std::string& text) override;
  // Kept until the run is over (ShowWarnings): a box in the middle of the
  // run would hold it up with its views half filled.
  void ShowWarning(const std::string& text) override;
  // In the interface's language (LeftOutItemsText), kept like any warning.
  void ShowLeftOutItems(const LeftOutItems& items, const std::string& text) override;
  void ShowCoreWarning(const CoreWarning& warning) override;
  bool AskYesNo(const std::string& text) override;
  LocalDateTime Now() override;
  std::string AbbreviatedMonthName(int month) override;
  std::string DateSeparator() override;
  std::string TimeSeparator() override;
  std::string ShortDateFormat() override;
  std::string LongTimeFormat() override;

  void BeginProgress(std::uint64_t total) override;
  void Advance(std::uint64_t units) override;
  bool CancelRequested() override;

  // Shows the warnings kept since the last call, each in a box that does
  // not wait for its OK, and forgets them.
  void ShowWarnings();

  // A run starts: nothing done, nothing asked to stop.
  void ResetRun();
  // "Cancelar": the run stops at its next check; a question waiting for
  // the interface thread gets No.
  void RequestCancel();
  // How far the run has come: `done` of `total` (0 while it does not know).
  struct Progress {
    std::uint64_t done = 0;
    std::uint64_t total = 0;
  };
  Progress progress() const;

 private:
  // Runs `ask` on the interface thread and returns its answer; from that
  // thread at once, from another it waits, and gives up with `cancelled`
  // when the run is asked to stop before the answer came.
  bool OnInterfaceThread(std::function<bool()> ask, bool cancelled);

  MessageBoxes& boxes_;
  QWidget* window_ = nullptr;
  const LanguageTable* texts_ = nullptr;
  std::mutex warningsLock_;
  std::vector<std::string> warnings_;
  std::atomic<std::uint64_t> done_{0};
  std::atomic<std::uint64_t> total_{0};
  std::atomic<bool> cancel_{false};
};

}  // namespace solvane::ui
