// "Converter" and "Salvar" off the interface thread: what is disabled while a
// run lasts, its progress, "Cancelar", and "Abrir no KiCad" after a save.
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <chrono>
#include <filesystem>
#include <map>

#include "desktop_handler.h"
#include "folder_lock.h"
#include "golden.h"
#include "window_test_support.h"

namespace solvane::ui::testing {
namespace {

namespace fs = std::filesystem;

class WindowRun : public ExamplesWindowTest {
 protected:
  void SetUp() override {
    ExamplesWindowTest::SetUp();
    out_ = dir_ / "out";
    fs::create_directories(out_);
  }

  // The amplifier and the preamp, converted, with every output into out_.
  void Convert() {
    SetField("schematicFile", QStringLiteral("examples/amplifier/amplifier.s01"));
    Leave("schematicFile");
    SetField("pcbFile", QStringLiteral("examples/preamp/preamp.pcb"));
    Leave("pcbFile");
    const QString out = QString::fromStdString(out_.string()) + QLatin1Char('/');
    SetField("projectDirectory", out);
    SetField("pcbDirectory", out);
    Find<QPushButton>("convertButton")->click();
    WaitForRun();
  }

  // Every file under out_ with its bytes.
  std::map<fs::path, std::string> Outputs() const {
    std::map<fs::path, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(out_)) {
      files[entry.path()] = entry.is_regular_file() ? ReadFile(entry.path()) : std::string();
    }
    return files;
  }

  // What a run must keep still while it lasts, each enabled or not.
  std::map<std::string, bool> RunControls() {
    std::map<std::string, bool> enabled;
    for (const char* name : {"convertButton", "saveButton", "schematicFile", "pcbName", "kicadProject"}) {
      enabled[name] = Find<QWidget>(QString::fromLatin1(name))->isEnabled();
    }
    enabled["layersPage"] = Find<QWidget>("layersPage")->isEnabled();
    enabled["languageMenu"] = Find<QMenu>("languageMenu")->isEnabled();
    enabled["cancelButton"] = Find<QPushButton>("cancelButton")->isVisible() &&
                              Find<QPushButton>("cancelButton")->isEnabled();
    return enabled;
  }

  fs::path out_;
};

const std::map<std::string, bool> kDuringARun = {
    {"convertButton", false}, {"saveButton", false}, {"schematicFile", false}, {"pcbName", false},
    {"kicadProject", false},  {"layersPage", false}, {"languageMenu", false}, {"cancelButton", true},
};

// The version 1.20 question comes while "Converter" runs: it is asked on the
// interface thread, and meanwhile the inputs are disabled and "Cancelar" is
// offered. Afterwards everything is as before, "Cancelar" gone.
TEST_F(WindowRun, AQuestionComesOnTheInterfaceThreadWhileTheControlsAreDisabled) {
  WriteFile(dir_ / "v120.s01", ";Tango-Schematic V1.20\r\nSize 0 0 1000 1000\r\n");
  SetField("schematicFile", QString::fromStdString((dir_ / "v120.s01").string()));
  Leave("schematicFile");
  const std::map<std::string, bool> before = RunControls();
  std::map<std::string, bool> whileAsked;
  bool onInterfaceThread = false;
  boxes_.whenShown = [&]() {
    whileAsked = RunControls();
    onInterfaceThread = QThread::currentThread() == Window().thread();
  };
  Find<QPushButton>("convertButton")->click();
  EXPECT_TRUE(Window().running());
  WaitForRun();
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_TRUE(onInterfaceThread);
  EXPECT_EQ(whileAsked, kDuringARun);
  std::map<std::string, bool> after = before;
  after["saveButton"] = true;  // converted: something to save
  EXPECT_EQ(RunControls(), after);
}

// The bar ends full: "Converter" read every byte of both inputs, "Salvar"
// staged every file it lists.
TEST_F(WindowRun, ProgressReachesTheEndOfEachRun) {
  Convert();
  const auto input = fs::file_size(solvane::testing::SourcePath("examples/amplifier/amplifier.s01")) +
                     fs::file_size(solvane::testing::SourcePath("examples/preamp/preamp.pcb"));
  const auto* bar = Find<QProgressBar>("runProgress");
  EXPECT_EQ(Window().host().progress().done, input);
  EXPECT_EQ(Window().host().progress().total, input);
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_FALSE(bar->isVisible());

  Find<QPushButton>("saveButton")->click();
  WaitForRun();
  const std::size_t written = Outputs().size() - 1;  // the footprint folder is no file of its own
  EXPECT_EQ(Window().host().progress().done, written);
  EXPECT_EQ(Window().host().progress().total, written);
  EXPECT_EQ(bar->value(), bar->maximum());
}

// "Cancelar" while "Salvar" waits for another save holding the folder: the
// save stops before it replaces anything, says nothing, and every file is
// as it was; the window can save again.
TEST_F(WindowRun, ACancelledSaveLeavesEveryFileAsItWas) {
  Convert();
  Find<QPushButton>("saveButton")->click();
  WaitForRun();
  WriteFile(out_ / "amplifier.sch", "edited by hand\r\n");
  const std::map<fs::path, std::string> before = Outputs();
  boxes_.shown.clear();
  {
    const FolderLock another(out_, std::chrono::seconds(5));
    Find<QPushButton>("saveButton")->click();
    EXPECT_TRUE(Window().running());
    EXPECT_EQ(RunControls(), kDuringARun);
    Find<QPushButton>("cancelButton")->click();
    EXPECT_FALSE(Find<QPushButton>("cancelButton")->isEnabled());
  }
  WaitForRun();
  EXPECT_EQ(Outputs(), before);
  EXPECT_TRUE(boxes_.shown.empty());
  EXPECT_TRUE(Find<QPushButton>("saveButton")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>("cancelButton")->isVisible());
}

// "Cancelar" stops the wait for another save's folder lock itself: the save
// ends while the other still holds the folder (it would otherwise wait a
// minute and then fail with a message), and nothing is replaced.
TEST_F(WindowRun, CancelStopsTheWaitForAnotherSavesLock) {
  Convert();
  Find<QPushButton>("saveButton")->click();
  WaitForRun();
  WriteFile(out_ / "amplifier.sch", "edited by hand\r\n");
  Find<QCheckBox>("kicadProject")->setChecked(true);
  const FolderLock another(out_, std::chrono::seconds(5));
  ASSERT_TRUE(another.held());
  const std::map<fs::path, std::string> before = Outputs();
  boxes_.shown.clear();
  Find<QPushButton>("saveButton")->click();
  ASSERT_TRUE(Window().running());
  QTest::qWait(200);  // well into the wait
  EXPECT_TRUE(Window().running());
  Find<QPushButton>("cancelButton")->click();
  WaitForRun();
  EXPECT_FALSE(Window().running());
  EXPECT_TRUE(another.held());
  EXPECT_TRUE(boxes_.shown.empty());  // as any cancel: no message
  EXPECT_EQ(Outputs(), before);
  EXPECT_TRUE(Find<QPushButton>("saveButton")->isEnabled());
}

// A desktop's associations in a folder of the test's own: the XDG variables
// point there while the test runs.
class DesktopFolders {
 public:
  explicit DesktopFolders(const fs::path& root) : root_(root) {
    for (const char* name : kVariables) {
      saved_[name] = qgetenv(name);
      qputenv(name, QByteArray::fromStdString((root / name).string()));
      fs::create_directories(root / name);
    }
  }
  ~DesktopFolders() {
    for (const auto& [name, value] : saved_) {
      if (value.isNull()) {
        qunsetenv(name);
      } else {
        qputenv(name, value);
      }
    }
  }
  // Registers an application for KiCad projects, as KiCad's package does.
  void RegisterKicad() {
    const fs::path applications = root_ / "XDG_DATA_DIRS" / "applications";
    fs::create_directories(applications);
    WriteFile(applications / "org.kicad.kicad.desktop", "[Desktop Entry]\nExec=kicad %f\n");
    WriteFile(applications / "mimeinfo.cache", "[MIME Cache]\napplication/x-kicad-project=org.kicad.kicad.desktop;\n");
  }

 private:
  static constexpr const char* kVariables[] = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME",
                                               "XDG_DATA_DIRS"};
  fs::path root_;
  std::map<const char*, QByteArray> saved_;
};

TEST(DesktopHandler, FindsAnApplicationOnlyWhereTheDesktopNamesOne) {
  const fs::path root = solvane::testing::MakeTempDir("ui_desktop_handler");
  DesktopFolders folders(root);
  EXPECT_FALSE(HasDesktopHandler(QString::fromLatin1(kKicadProjectType)));
  // A user's choice naming an application that is not there counts for nothing.
  WriteFile(root / "XDG_CONFIG_HOME" / "mimeapps.list",
            "[Default Applications]\napplication/x-kicad-project=gone.desktop\n");
  EXPECT_FALSE(HasDesktopHandler(QString::fromLatin1(kKicadProjectType)));
  folders.RegisterKicad();
  EXPECT_TRUE(HasDesktopHandler(QString::fromLatin1(kKicadProjectType)));
  EXPECT_FALSE(HasDesktopHandler(QStringLiteral("application/x-kicad-pcb")));
}

// "Abrir no KiCad" appears once a save wrote a KiCad project; without an
// application for KiCad projects it is disabled and says why.
TEST_F(WindowRun, OpenInKicadFollowsTheSavedProjectAndTheDesktop) {
  Convert();
  // Only now: the fonts were found under the machine's own folders.
  DesktopFolders folders(dir_ / "desktop");
  auto* open = Find<QPushButton>("openInKicadButton");
  EXPECT_TRUE(open->isHidden());

  Find<QCheckBox>("kicadProject")->setChecked(false);
  Find<QPushButton>("saveButton")->click();
  WaitForRun();
  EXPECT_TRUE(open->isHidden()) << "no KiCad project written";

  Find<QCheckBox>("kicadProject")->setChecked(true);
  Find<QPushButton>("saveButton")->click();
  WaitForRun();
  EXPECT_FALSE(open->isHidden());
  EXPECT_EQ(open->text(), QStringLiteral("Abrir no KiCad"));
  EXPECT_FALSE(open->isEnabled());
  EXPECT_EQ(open->toolTip(), QStringLiteral("Nenhum programa do sistema abre projetos do KiCad (.kicad_pro)"));

  folders.RegisterKicad();
  Find<QPushButton>("saveButton")->click();
  WaitForRun();
  EXPECT_TRUE(open->isEnabled());
  EXPECT_TRUE(open->toolTip().isEmpty());
}

}  // namespace
}  // namespace solvane::ui::testing
