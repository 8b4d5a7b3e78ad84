#pragma once

#include <iostream>
#include <memory>

namespace solvane::cli {

// While it lives, std::cout and std::cerr write UTF-8 text to a Windows
// console as the console shows it, in UTF-16 (WriteConsoleW), whatever its
// code page; redirected into a file or a pipe they write the UTF-8 bytes.
// The text stays in order whatever is printed, and is flushed when it goes.
class Utf8Console {
 public:
  Utf8Console();
  ~Utf8Console();
  Utf8Console(const Utf8Console&) = delete;
  Utf8Console& operator=(const Utf8Console&) = delete;

 private:
  struct Stream;
  std::unique_ptr<Stream> out_;
  std::unique_ptr<Stream> err_;
};

}  // namespace solvane::cli
