#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace solvane {

struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// What a board's legacy files leave out: pads and component drawing lines
// that belong to no component (kept in the .kicad_pcb or not converted), and
// the Text and Arc records no writer converts.
struct LeftOutItems {
  std::uint64_t pads = 0;
  std::uint64_t lines = 0;
  bool keptInKicadPcb = false;
  std::uint64_t texts = 0;
  std::uint64_t arcs = 0;
};

// A warning of the core with the figures and names it is made of, for a
// front end that words it in its own language; `text` says it in English.
struct CoreWarning {
  enum class Kind : std::uint8_t {
    itemsOutsideRange,  // count: board items beyond KiCad's range; stillOutside: beyond it after the move
    textsCut,           // count: texts cut to what KiCad reads on one line
    libraryNickname,    // wanted: the nickname another library holds; chosen: this project's
  };
  Kind kind = Kind::itemsOutsideRange;
  std::uint64_t count = 0;
  std::uint64_t stillOutside = 0;
  std::string wanted;  // Windows-1252
  std::string chosen;  // Windows-1252
  std::string text;
};

// Everything a conversion needs from the person or the machine in front of it.
// The core never prints or shows a dialog: the desktop window answers with
// message boxes, the command line with options and stderr, the tests with a fake.
// Texts cross this interface as Windows-1252 bytes.
class ConversionHost {
 public:
  virtual ~ConversionHost() = default;

  // A message with an OK button (an input file in an unknown format).
  virtual void ShowMessage(const std::string& text) = 0;
  // A warning about a conversion that goes on (parts of the input the legacy
  // files leave out). The run must not wait for it: a front end that shows
  // it in a box does so once the run is over.
  virtual void ShowWarning(const std::string& text) = 0;
  // The warning about what a board leaves out; `text` says it in English.
  // A front end that speaks the interface's language builds its own text
  // from `items`; the default shows `text` as any other warning.
  virtual void ShowLeftOutItems(const LeftOutItems& /*items*/, const std::string& text) { ShowWarning(text); }
  // The same for the core's other warnings; the default shows warning.text.
  virtual void ShowCoreWarning(const CoreWarning& warning) { ShowWarning(warning.text); }
  // A warning with Yes and No; true means Yes. (The version 1.20 question.)
  virtual bool AskYesNo(const std::string& text) = 0;

  // The local date and time.
  virtual LocalDateTime Now() = 0;
  // The locale's abbreviated month name, month 1-12.
  virtual std::string AbbreviatedMonthName(int month) = 0;

  // The locale's date and time separators ("/" and ":" in the usual settings).
  virtual std::string DateSeparator() { return "/"; }
  virtual std::string TimeSeparator() { return ":"; }
  // The locale's short date and long time formats as Qt-style patterns
  // (d dd M MM MMM yy yyyy h hh H HH m mm s ss z zzz AP ap, 'quoted text'):
  // "dd/MM/yyyy" and "HH:mm:ss" by default, built with the separators above.
  virtual std::string ShortDateFormat() {
    return "dd" + DateSeparator() + "MM" + DateSeparator() + "yyyy";
  }
  virtual std::string LongTimeFormat() {
    return "HH" + TimeSeparator() + "mm" + TimeSeparator() + "ss";
  }

  // How far a long run has come, for a front end that shows it while the run
  // goes on in another thread: BeginProgress gives the whole ("Converter":
  // the bytes of the inputs it reads; "Salvar": the files it writes), each
  // Advance `units` more of it. The defaults show nothing.
  virtual void BeginProgress(std::uint64_t /*total*/) {}
  virtual void Advance(std::uint64_t /*units*/) {}
  // True when the person asked the run to stop. A run looks between its
  // steps (ThrowIfCancelled) and stops with RunCancelled; a save stopped so
  // has written nothing.
  virtual bool CancelRequested() { return false; }
};

// Raised by a run that stopped because its host asked it to.
class RunCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "The run was cancelled"; }
};

inline void ThrowIfCancelled(ConversionHost& host) {
  if (host.CancelRequested()) throw RunCancelled();
}

// Follows a scan through its input for the host: every kStep bytes it
// advances the host's progress by what was read and stops the run when the
// person asked to.
class ReadProgress {
 public:
  static constexpr std::uint64_t kStep = 256 * 1024;

  explicit ReadProgress(ConversionHost& host) : host_(host) {}
  // The scan is at byte `position` of its input.
  void At(std::uint64_t position) {
    if (position < reported_ + kStep) return;
    host_.Advance(position - reported_);
    reported_ = position;
    ThrowIfCancelled(host_);
  }
  // The scan read all `length` bytes.
  void Finish(std::uint64_t length) {
    if (length > reported_) host_.Advance(length - reported_);
    reported_ = length;
  }

 private:
  ConversionHost& host_;
  std::uint64_t reported_ = 0;
};

// "d mmm yyyy": day without a leading zero, the locale's abbreviated month, year.
std::string FormatDayMonthYear(const LocalDateTime& when, ConversionHost& host);

}  // namespace solvane
