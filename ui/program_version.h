#pragma once

namespace solvane::ui {

// The program's version, from the build: `solvane --version`, the window's
// caption, the splash and the about window show it.
inline constexpr const char* kVersion = SOLVANE_VERSION;

}  // namespace solvane::ui
