#include "windows_console.h"

#include <streambuf>
#include <string>

#include "platform_windows.h"

namespace solvane::cli {
namespace {

// How many bytes a UTF-8 sequence that starts with `lead` has (1 for a byte
// that starts none).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

// The bytes at the end of `text` that start a sequence not yet complete.
std::size_t IncompleteTail(const std::string& text) {
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const auto byte = static_cast<unsigned char>(text[text.size() - back]);
    if ((byte & 0xC0) != 0x80) return SequenceLength(byte) > back ? back : 0;
  }
  return 0;
}

// Writes UTF-8 to a console through WriteConsoleW, a sequence cut between two
// writes kept until it is whole.
class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}
  ~ConsoleBuffer() override { Flush(true); }

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) pending_ += traits_type::to_char_type(c);
    if (pending_.size() >= kFlushAt) Flush(false);
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    pending_.append(text, static_cast<std::size_t>(count));
    if (pending_.size() >= kFlushAt) Flush(false);
    return count;
  }
  int sync() override {
    Flush(false);
    return 0;
  }

 private:
  static constexpr std::size_t kFlushAt = 4096;

  void Flush(bool all) {
    const std::size_t keep = all ? 0 : IncompleteTail(pending_);
    const std::wstring wide =
        platform::WideFromUtf8(std::string_view(pending_).substr(0, pending_.size() - keep));
    DWORD written = 0;
    if (!wide.empty()) ::WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    pending_.erase(0, pending_.size() - keep);
  }

  HANDLE console_;
  std::string pending_;
};

// A standard handle that is a console, or nullptr.
HANDLE ConsoleOf(DWORD standard) {
  const HANDLE handle = ::GetStdHandle(standard);
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && handle != nullptr && ::GetConsoleMode(handle, &mode) ? handle : nullptr;
}

}  // namespace

// One standard stream routed through a ConsoleBuffer, put back as it was
// when it goes.
struct Utf8Console::Stream {
  Stream(std::ostream& stream, HANDLE console) : stream(stream), buffer(console) {
    stream.flush();
    previous = stream.rdbuf(&buffer);
  }
  ~Stream() {
    stream.flush();
    stream.rdbuf(previous);
  }
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  std::ostream& stream;
  ConsoleBuffer buffer;
  std::streambuf* previous = nullptr;
};

Utf8Console::Utf8Console() {
  if (const HANDLE console = ConsoleOf(STD_OUTPUT_HANDLE)) out_ = std::make_unique<Stream>(std::cout, console);
  if (const HANDLE console = ConsoleOf(STD_ERROR_HANDLE)) err_ = std::make_unique<Stream>(std::cerr, console);
}

Utf8Console::~Utf8Console() = default;

}  // namespace solvane::cli
