/*
 * Paths are bytes here, so system text is the native string unchanged; glibc's strerrordesc_np
 * gives untranslated text, with strerror as the fallback.
 */
#include "platform_text.h"

#include <cstring>

namespace solvane::platform {

std::string PathBytes(const std::filesystem::path& path) { return path.native(); }

std::filesystem::path PathFromBytes(std::string_view bytes) { return std::filesystem::path(std::string(bytes)); }

std::string ErrorText(int error) {
#if defined(__GLIBC__)
  if (const char* text = ::strerrordesc_np(error)) return text;
#endif
  return std::strerror(error);
}

}  // namespace solvane::platform
