#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "conversion.h"
#include "display_list.h"
#include "file_bytes.h"

namespace solvane {

// The drawings of the last conversion's two halves (preview/): the
// schematic from its records, the board from its records with the text
// options as they stand. An empty list for a half that was not converted.
preview::DisplayList SchematicPreview(const Conversion& conversion);
preview::DisplayList BoardPreview(const Conversion& conversion);

// The SVG previews to save into `directory`: <project base name>-schematic.svg
// when the project name is not empty, <PCB base name>-board.svg when the PCB
// name is not empty; ready for SaveExtras::files.
std::vector<FileBytes> PreviewDocuments(const Conversion& conversion, const std::filesystem::path& directory);

}  // namespace solvane
