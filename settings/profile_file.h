#pragma once

#include <filesystem>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace solvane {

// A Windows profile ("INI") file held in memory as Windows-1252 lines.
//
// Reading follows the rules of the Windows profile functions:
// - "[name]" opens a section; "key=value" gives a value; a line whose first
//   non-blank character is ";" is a comment. Lines may end in CR LF or LF.
// - Section and key names match without regard to case (Windows-1252 letters).
//   When a section or key occurs twice, the first one counts.
// - A value is the text after the first "=", trimmed of blanks and tabs at both
//   ends, with one pair of enclosing single or double quotes removed, and cut
//   to kMaxValueLength characters.
// - The key names of a section are listed in file order as long as they fit a
//   kKeyNameArea-byte area, each name followed by a zero byte and the list
//   closed by one more; names beyond it are not seen.
// - An integer is decimal, or hexadecimal after "0x"/"0X"; a value that is not
//   a number counts as missing.
// Writing a key replaces its value in place, or adds the key after the last
// line of its section, or adds the section at the end of the file.
class ProfileFile {
 public:
  static constexpr std::size_t kMaxValueLength = 2047;
  static constexpr std::size_t kKeyNameArea = 16384;

  ProfileFile() = default;
  // Parses `bytes`; `path` is where Save writes.
  ProfileFile(std::filesystem::path path, std::string_view bytes);

  // Reads `path`; a missing or unreadable file reads as an empty one.
  static ProfileFile Load(const std::filesystem::path& path);

  const std::filesystem::path& path() const { return path_; }

  std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;
  std::optional<std::int32_t> ReadInteger(std::string_view section, std::string_view key) const;
  std::vector<std::string> KeyNames(std::string_view section) const;
  // The sections whose KeyNames are not empty, as FoldedProfileName gives
  // them, found in one pass over the file (the language menu asks this of
  // every language it offers).
  std::unordered_set<std::string> SectionsWithKeys() const;

  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);

  // The file's bytes: every line ended by CR LF.
  std::string Bytes() const;
  // Replaces the file on disk atomically. A file that cannot be written (a
  // read-only file, a missing or read-only directory) raises ConversionError
  // "Unable to write to <path>".
  void Save() const;

 private:
  // [begin, end) line range of a section's body, and the line of its header.
  struct SectionRange {
    std::size_t header;
    std::size_t begin;
    std::size_t end;
  };
  std::optional<SectionRange> FindSection(std::string_view section) const;
  std::optional<std::size_t> FindKey(const SectionRange& range, std::string_view key) const;

  std::filesystem::path path_;
  std::vector<std::string> lines_;
};

// The integer a profile value stands for, or nothing when it is not a number:
// an optional sign and decimal digits within 32 bits, or "0x"/"0X" and up to
// eight hex digits (taken as a 32-bit pattern, so "0xFFFFFFFF" is -1).
std::optional<std::int32_t> ParseProfileInteger(std::string_view value);

// Case-insensitive equality of two Windows-1252 names.
bool SameProfileName(std::string_view a, std::string_view b);
// A name with its Windows-1252 letters in upper case: two names are the same
// profile name exactly when their folded forms are equal.
std::string FoldedProfileName(std::string_view name);

}  // namespace solvane
