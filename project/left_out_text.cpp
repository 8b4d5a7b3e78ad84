/*
 * Builds the board's left-out warning from counts: each nonzero count adds one formatted line, and
 * lines are joined by CR LF.
 */
#include "left_out_text.h"

#include <cstdint>

#include "format_text.h"

namespace solvane {
namespace {

void AddCountLine(std::string& text, const LanguageTable& texts, const char* key, std::uint64_t count) {
  if (count == 0) return;
  if (!text.empty()) text += "\r\n";
  text += FormatWithCount(texts.Text(key), count);
}

}  // namespace

std::string LeftOutItemsText(const LanguageTable& texts, const LeftOutItems& items) {
  std::string text;
  AddCountLine(text, texts, "msg12", items.pads);
  AddCountLine(text, texts, "msg13", items.lines);
  // This runs before texts and arcs are added, so the msg14 or msg15 note follows only pads and
  // lines, and only when one of them was nonzero.
  if (!text.empty()) text += "\r\n" + texts.Text(items.keptInKicadPcb ? "msg14" : "msg15");
  AddCountLine(text, texts, "msg16", items.texts);
  AddCountLine(text, texts, "msg17", items.arcs);
  return text;
}

}  // namespace solvane
