#pragma once

#include <filesystem>
#include <string>

namespace solvane {

// A file a writer makes: where it goes and its bytes as they will be on disk.
struct FileBytes {
  std::filesystem::path path;
  std::string bytes;
};

}  // namespace solvane
