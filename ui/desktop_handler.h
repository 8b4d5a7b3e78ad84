#pragma once

#include <QString>

namespace solvane::ui {

// The MIME type KiCad registers for its project files (.kicad_pro).
inline constexpr const char* kKicadProjectType = "application/x-kicad-project";

// True when the desktop names an application that opens files of
// `mimeType`, as xdg-open looks it up: an entry for the type in a
// mimeapps.list ([Default Applications] or [Added Associations]) of the
// configuration or data folders, or in a mimeinfo.cache of the data
// folders' applications/, whose .desktop file is there in one of them.
// The folders are the XDG ones ($XDG_CONFIG_HOME, $XDG_CONFIG_DIRS,
// $XDG_DATA_HOME, $XDG_DATA_DIRS, with their usual defaults).
bool HasDesktopHandler(const QString& mimeType);

}  // namespace solvane::ui
