#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "conversion_host.h"
#include "language_table.h"

namespace solvane {

// The window's wording of the core's warnings, in the interface's language
// (Windows-1252), lines joined by "\r\n":
// - board items beyond KiCad's range: msg19 with their count, then msg20
//   (the board was moved to fit) or msg21 with the items still beyond it;
// - texts cut: msg22 with their count;
// - a library nickname taken: msg23 with the nickname wanted, msg24 with the
//   project's libraries' name.
std::string CoreWarningText(const LanguageTable& texts, const CoreWarning& warning);

// One line per folder a save created: msg25 with the folder.
std::string CreatedFoldersText(const LanguageTable& texts, std::span<const std::filesystem::path> folders);

}  // namespace solvane
