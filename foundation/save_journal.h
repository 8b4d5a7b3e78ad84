#pragma once

// The list of renames that publishes a save in one folder, written and
// synced before the first of them. Should the process die among the renames
// (kill -9, a crash), the next save into the folder finds the list and
// finishes them: the folder then holds the new set of files, never a mix.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace solvane {

// One rename, both names inside the folder of the journal.
struct JournalRename {
  std::string from;
  std::string to;
};

// The name of the journal in its folder.
inline constexpr std::string_view kJournalName = ".solvane-journal";

// The journal's bytes: each rename as "R", NUL, from, NUL, to, NUL, then
// "END" and NUL. File names hold no NUL, so any name fits.
std::string JournalText(std::span<const JournalRename> renames);

// The renames of a whole journal; nothing when the text stops before its
// end mark (the process died while writing it, before any rename) or is
// not a journal.
std::optional<std::vector<JournalRename>> ParseJournal(std::string_view text);

// The renames of `renames` that had not been done when the process stopped:
// they were done in order, and each one's source exists until it is done,
// so every rename after the last one whose source is gone is still to do.
// `exists` tells whether a name is in the folder.
template <typename Exists>
std::span<const JournalRename> RenamesLeft(std::span<const JournalRename> renames, Exists&& exists) {
  std::size_t done = renames.size();
  while (done > 0 && exists(renames[done - 1].from)) --done;
  return renames.subspan(done);
}

// Finishes the renames a journal in `folder` lists, then removes it. Returns
// the error number of a rename that failed (the journal then stays), else 0.
int FinishJournal(const std::filesystem::path& folder);

}  // namespace solvane
