#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace solvane {

// Paths are the system's own file names from the user to the file call. Only
// where a path becomes text inside an output or a message is it turned into
// Windows-1252, with "?" for a character that has no Windows-1252 byte; that
// text never feeds a file call again.
std::string PathText(const std::filesystem::path& path);

// A path as UTF-8 text, for the files that are UTF-8 (KiCad's): its bytes
// where they are UTF-8, any other byte read as Windows-1252 (AsUtf8).
std::string PathUtf8(const std::filesystem::path& path);

// The system's reason for an errno value, in English whatever the locale
// ("No such file or directory").
std::string SystemReason(int error);

// Reads a whole input file and appends the NUL byte the scanner stops on.
// Anything but a regular file (after following links) is refused at once.
// Failures raise ConversionError "Cannot open file "<path>". <reason>".
std::string LoadInputFile(const std::filesystem::path& path);

// The message of a file that cannot be written: "Cannot create file <path>",
// then ": " and the system's reason when one is known.
std::string CannotCreateMessage(const std::filesystem::path& path, int error);

// True when `a` and `b` name the same file: the same device and inode when
// both exist, else the same canonical path.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace solvane
