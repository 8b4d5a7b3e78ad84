/*
 * Keeps a profile file as a vector of lines with their line ends removed, split once by the
 * constructor. Every read scans those lines: FindSection locates the first matching header and the
 * body up to the next header, and FindKey the first matching key inside that body. Writes edit the
 * same vector in place, so reads made after a write see it. Nothing touches the disk until Save,
 * which joins the lines with CR LF through Bytes and replaces the file atomically.
 */
#include "profile_file.h"

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <limits>
#include <utility>

#include "conversion_error.h"
#include "platform_files.h"
#include "windows1252.h"
#include "coordinate_map.h"
#include "atomic_file_set.h"
#include "text_file.h"

namespace solvane {
namespace {

// Only space and tab count; a CR at a line's end is already stripped by the constructor.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The section name of a header line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  // Headers may be indented. A header without ']' takes the rest of the line as its name, because
  // find gives npos and substr then keeps everything.
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  const std::size_t close = line.find(']');
  return Trim(line.substr(0, close));
}

// The key name of a "key=value" line, or nothing for any other line.
std::optional<std::string_view> KeyName(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  // Comments and headers are never keys, and neither is a line without '='.
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
  const std::size_t equals = trimmed.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view key = Trim(trimmed.substr(0, equals));
  if (key.empty()) return std::nullopt;
  return key;
}

std::string ValueOf(std::string_view line) {
  // Only called on lines KeyName accepted, so an '=' is present. The value starts after the first
  // one: "a=b=c" gives "b=c".
  std::string_view value = Trim(line.substr(line.find('=') + 1));
  // Trimming comes first, so blanks inside quotes survive. Quotes go only when both ends are the
  // same quote character: "'x'" gives x, while a double quote paired with a single quote is kept.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  // The cut is applied after the quotes are removed.
  return std::string(value.substr(0, ProfileFile::kMaxValueLength));
}

}  // namespace

bool SameProfileName(std::string_view a, std::string_view b) {
  // Folding maps one byte to one byte, so names of different lengths can never match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Windows1252Upper(static_cast<unsigned char>(a[i])) != Windows1252Upper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::string FoldedProfileName(std::string_view name) { return FoldCase(name); }

std::optional<std::int32_t> ParseProfileInteger(std::string_view value) {
  // The hex branch needs at least one digit after the prefix. "0x" alone falls through to decimal
  // parsing, which stops at the 'x' and fails.
  if (value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X')) {
    const std::string_view digits = value.substr(2);
    // Leading zeros count toward the eight digits, so "0x000000001" is rejected.
    if (digits.size() > 8) return std::nullopt;
    std::uint32_t pattern = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pattern, 16);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    // The pattern is reinterpreted, so "0x80000000" gives the smallest 32-bit value.
    return static_cast<std::int32_t>(pattern);
  }
  // from_chars accepts a leading '-' but not a '+', so the '+' is dropped here.
  if (!value.empty() && value.front() == '+') value.remove_prefix(1);
  std::int32_t number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The empty check covers both "" and a lone "+". Values out of the 32-bit range, or with
  // trailing text such as "12a", give nothing.
  if (value.empty() || error != std::errc() || end != value.data() + value.size()) return std::nullopt;
  return number;
}

// Each '\n' ends a line, and a final '\n' adds no empty line after it. Empty bytes give no lines,
// and "a\r\nb" gives "a" and "b".
ProfileFile::ProfileFile(std::filesystem::path path, std::string_view bytes) : path_(std::move(path)) {
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.emplace_back(line);
    start = end + 1;
  }
}

ProfileFile ProfileFile::Load(const std::filesystem::path& path) {
  std::error_code error;
  // The error_code overload turns a missing path or a permission error into false instead of an
  // exception.
  if (!std::filesystem::is_regular_file(path, error)) return ProfileFile(path, {});
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  // A stream that failed to open extracts nothing and sets failbit. An empty file does the same,
  // which gives the same empty result.
  if (!(bytes << in.rdbuf())) return ProfileFile(path, {});
  return ProfileFile(path, bytes.str());
}

std::optional<ProfileFile::SectionRange> ProfileFile::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto name = SectionName(lines_[i]);
    if (!name || !SameProfileName(*name, section)) continue;
    // The body runs to the next header or the end of the file; comment lines inside it are skipped
    // later by KeyName.
    std::size_t end = i + 1;
    while (end < lines_.size() && !SectionName(lines_[end])) ++end;
    return SectionRange{i, i + 1, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> ProfileFile::FindKey(const SectionRange& range, std::string_view key) const {
  for (std::size_t i = range.begin; i < range.end; ++i) {
    const auto name = KeyName(lines_[i]);
    // The first match wins, so a repeated key further down is never read.
    if (name && SameProfileName(*name, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> ProfileFile::ReadString(std::string_view section, std::string_view key) const {
  const auto range = FindSection(section);
  if (!range) return std::nullopt;
  const auto line = FindKey(*range, key);
  if (!line) return std::nullopt;
  return ValueOf(lines_[*line]);
}

std::string ProfileFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view fallback) const {
  std::optional<std::string> value = ReadString(section, key);
  return value ? std::move(*value) : std::string(fallback);
}

std::optional<std::int32_t> ProfileFile::ReadInteger(std::string_view section, std::string_view key) const {
  const std::optional<std::string> value = ReadString(section, key);
  return value ? ParseProfileInteger(*value) : std::nullopt;
}

std::vector<std::string> ProfileFile::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  const auto range = FindSection(section);
  if (!range) return names;
  // Each name costs its length plus a zero byte: "ab" and "c" use 1 + 3 + 2 = 6 bytes. At the
  // first name that does not fit the listing stops, so later, shorter names are dropped too.
  // Repeated names are listed each time.
  std::size_t used = 1;  // the zero byte that closes the list
  for (std::size_t i = range->begin; i < range->end; ++i) {
    const auto name = KeyName(lines_[i]);
    if (!name) continue;
    used += name->size() + 1;
    if (used > kKeyNameArea) break;
    names.emplace_back(*name);
  }
  return names;
}

std::unordered_set<std::string> ProfileFile::SectionsWithKeys() const {
  std::unordered_set<std::string> seen;  // only the first section of a name counts
  std::unordered_set<std::string> withKeys;
  std::optional<std::string> open;  // the section being read, when it is a first one
  bool keyFound = false;
  for (const std::string& line : lines_) {
    if (const auto name = SectionName(line)) {
      std::string folded = FoldedProfileName(*name);
      // A repeated header clears `open`, so its keys are ignored, just as FindSection sees only
      // the first section.
      open = seen.insert(folded).second ? std::optional<std::string>(std::move(folded)) : std::nullopt;
      keyFound = false;
      continue;
    }
    if (!open || keyFound) continue;
    if (const auto key = KeyName(line)) {
      // KeyNames lists nothing when even the first name overflows its area.
      keyFound = true;
      // The same test KeyNames applies to its first name: the closing byte, the name and its zero
      // byte.
      if (key->size() + 2 <= kKeyNameArea) withKeys.insert(*open);
    }
  }
  return withKeys;
}

void ProfileFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  const auto range = FindSection(section);
  if (!range) {
    // A blank line separates the new section from a non-blank last line.
    if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
    std::string header = "[";
    header += section;
    header += ']';
    lines_.push_back(std::move(header));
    // Key and value are written as given, with no quoting.
    lines_.push_back(std::string(key) + "=" + std::string(value));
    return;
  }
  if (const auto line = FindKey(*range, key)) {
    // Keep the key as the file spells it; only the value changes.
    lines_[*line] = std::string(*KeyName(lines_[*line])) + "=" + std::string(value);
    return;
  }
  // The key goes after the last non-blank body line, so blank lines stay before the next header.
  // An empty body puts it straight after the header.
  std::size_t after = range->header;
  for (std::size_t i = range->begin; i < range->end; ++i) {
    if (!Trim(lines_[i]).empty()) after = i;
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after + 1),
                std::string(key) + "=" + std::string(value));
}

void ProfileFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  // Decimal text, so -1 is written as "-1" and ParseProfileInteger reads it back.
  WriteString(section, key, IntText(value));
}

std::string ProfileFile::Bytes() const {
  std::string bytes;
  for (const std::string& line : lines_) {
    bytes += line;
    // The last line gets CR LF as well, so a loaded file without a final line end gains one when
    // saved.
    bytes += "\r\n";
  }
  return bytes;
}

void ProfileFile::Save() const {
  const auto fail = [this]() { throw ConversionError("Unable to write to " + PathText(path_)); };
  // The file is replaced by a rename, which a read-only file would not stop.
  if (platform::IsWriteProtected(path_)) fail();
  try {
    WriteFileAtomically(path_, Bytes());
  } catch (const ConversionError&) {
    fail();
  }
}

}  // namespace solvane
