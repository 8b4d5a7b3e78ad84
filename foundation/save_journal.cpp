/*
 * Writes, reads and replays the rename journal of a save folder. JournalText and ParseJournal are
 * inverses: parsing a written journal gives back its renames. FinishJournal loads the file, parses
 * it, asks RenamesLeft which renames were not reached, and performs those in order. It removes the
 * journal only after all of them succeed, so a failed rename or a failed read leaves it in place.
 */
#include "save_journal.h"

#include <cerrno>

#include "platform_files.h"
#include "platform_text.h"
#include "text_file.h"

namespace solvane {
namespace {

constexpr std::string_view kRename = "R";
constexpr std::string_view kEnd = "END";

// The next NUL-ended field of `text`, or nothing when no NUL ends it.
std::optional<std::string_view> NextField(std::string_view& text) {
  // On failure `text` is left untouched; on success it is advanced past the NUL, so each call
  // consumes exactly one field.
  const std::size_t end = text.find('\0');
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view field = text.substr(0, end);
  text.remove_prefix(end + 1);
  return field;
}

}  // namespace

// For one rename "a" to "b" the text is "R\0a\0b\0END\0", ten bytes; no renames give "END\0"
// alone.
std::string JournalText(std::span<const JournalRename> renames) {
  std::string text;
  for (const JournalRename& rename : renames) {
    for (const std::string_view field : {kRename, std::string_view(rename.from), std::string_view(rename.to)}) {
      text += field;
      text += '\0';
    }
  }
  text += kEnd;
  text += '\0';
  return text;
}

std::optional<std::vector<JournalRename>> ParseJournal(std::string_view text) {
  std::vector<JournalRename> renames;
  for (;;) {
    const std::optional<std::string_view> kind = NextField(text);
    if (!kind) return std::nullopt;
    // The end mark must be the last field: any bytes after it make the whole text invalid rather
    // than being ignored.
    if (*kind == kEnd) return text.empty() ? std::optional(std::move(renames)) : std::nullopt;
    if (*kind != kRename) return std::nullopt;
    const std::optional<std::string_view> from = NextField(text);
    const std::optional<std::string_view> to = from ? NextField(text) : std::nullopt;
    // A missing or empty name makes the text invalid.
    if (!to || from->empty() || to->empty()) return std::nullopt;
    renames.push_back({std::string(*from), std::string(*to)});
  }
}

int FinishJournal(const std::filesystem::path& folder) {
  const std::filesystem::path journal = folder / kJournalName;
  platform::EntryInfo info;
  // No journal, a failed look, or an entry that is not a regular file all mean there is nothing to
  // finish.
  if (platform::LookAt(journal, info) != 0 || !info.isRegular) return 0;
  std::string text;
  try {
    text = LoadInputFile(journal);
    // Dropping it leaves exactly the file's bytes, whose last byte is the NUL after END.
    text.pop_back();  // the scanner's NUL
  } catch (const std::exception&) {
    return EIO;
  }
  // A journal that does not parse was cut short before any rename, so no rename is done and the
  // journal is simply removed.
  if (const auto renames = ParseJournal(text)) {
    const auto exists = [&](const std::string& name) {
      platform::EntryInfo entry;
      return platform::LookAt(folder / platform::PathFromBytes(name), entry) == 0 && entry.exists;
    };
    for (const JournalRename& rename : RenamesLeft(*renames, exists)) {
      const std::filesystem::path from = folder / platform::PathFromBytes(rename.from);
      if (const int error = platform::Rename(from, folder / platform::PathFromBytes(rename.to)); error != 0) {
        return error;
      }
    }
    // Its result is not checked; the return value reports only a rename or the removal.
    platform::SyncFolder(folder);
  }
  return platform::RemoveFile(journal);
}

}  // namespace solvane
