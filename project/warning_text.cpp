/*
 * Turns the core's warnings and a list of created folders into window text, each by filling a
 * language-table text with a count or a string. Counted does the count-filling for the msg19,
 * msg21 and msg22 texts. Lines of one result are joined with "\r\n".
 */
#include "warning_text.h"

#include "format_text.h"
#include "text_file.h"

namespace solvane {
namespace {

std::string Counted(const LanguageTable& texts, const char* key, std::uint64_t count) {
  return FormatWithCount(texts.Text(key), count);
}

}  // namespace

std::string CoreWarningText(const LanguageTable& texts, const CoreWarning& warning) {
  switch (warning.kind) {
    case CoreWarning::Kind::itemsOutsideRange:
      return Counted(texts, "msg19", warning.count) + "\r\n" +
             (warning.stillOutside == 0 ? texts.Text("msg20") : Counted(texts, "msg21", warning.stillOutside));
    case CoreWarning::Kind::textsCut:
      return Counted(texts, "msg22", warning.count);
    case CoreWarning::Kind::libraryNickname:
      return FormatWithText(texts.Text("msg23"), warning.wanted) + "\r\n" +
             FormatWithText(texts.Text("msg24"), warning.chosen);
  }
  // A kind that matches none of the cases above falls through to here and shows the warning's own
  // text.
  return warning.text;
}

std::string CreatedFoldersText(const LanguageTable& texts, std::span<const std::filesystem::path> folders) {
  std::string text;
  for (const std::filesystem::path& folder : folders) {
    // The separator goes only between folders, so an empty span gives an empty string and no
    // trailing line break.
    if (!text.empty()) text += "\r\n";
    text += FormatWithText(texts.Text("msg25"), PathText(folder));
  }
  return text;
}

}  // namespace solvane
