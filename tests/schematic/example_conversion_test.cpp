// Whole conversions of the hand-made examples in examples/, compared byte for
// byte with the expected files checked in beside them.
#include <gtest/gtest.h>

#include <filesystem>

#include "schematic_run.h"
#include "text_file.h"

namespace solvane::testing {
namespace {

namespace fs = std::filesystem;

// Runs from the repository root for the length of one conversion, so that the
// schematic path can be given relative, as examples/README.md describes.
class InSourceRoot {
 public:
  InSourceRoot() : previous_(fs::current_path()) { fs::current_path(SourcePath("")); }
  ~InSourceRoot() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

// Converts examples/<name>/<name>.s01 as the command line does from the
// repository root: the path as given, the project named after the schematic,
// the version question answered No. Saves <name>.sch and <name>.lib in `outputDir`.
void ConvertExample(const std::string& name, const fs::path& outputDir) {
  SchematicRun run;
  run.state.inputs.schematicFile = "examples/" + name + "/" + name + ".s01";
  run.state.inputs.projectName = name + ".pro";
  {
    InSourceRoot root;
    run.converter.varrer_esq();
  }
  SaveLines((outputDir / (name + ".sch")).string(), run.state.schematicOut);
  SaveLines((outputDir / (name + ".lib")).string(), run.state.libraryOut);
}

TEST(SchematicExample, AmplifierConvertsToItsExpectedFiles) {
  const fs::path out = MakeTempDir("example-amplifier");
  ConvertExample("amplifier", out);
  EXPECT_TRUE(SameDirectory(SourcePath("examples/amplifier/expected"), out));
}

}  // namespace
}  // namespace solvane::testing
