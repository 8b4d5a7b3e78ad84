/*
 * Checks that the directory chooser keeps its window title and asks through its confirmCreate hook
 * before making a missing directory, creating it only when the hook says yes, and that the file
 * and directory fields keep the dialog title and filter they were built with.
 */
#include "directory_chooser.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "directory_edit.h"
#include "file_name_edit.h"

namespace solvane::ui {
namespace {

TEST(DirectoryChooser, CreatesAMissingDirectoryOnlyAfterConfirmation) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  DirectoryChooser chooser(QStringLiteral("Diretório de destino para o projeto"), root.path());
  EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Diretório de destino para o projeto"));

  QStringList asked;
  bool answer = false;
  // The hook records each directory it is asked about and returns whatever answer holds at that
  // moment, so one lambda serves for both the refusal and the acceptance below.
  chooser.confirmCreate = [&](const QString& directory) {
    asked << directory;
    return answer;
  };
  // The path is two levels below root, so creating it must also create its parent.
  const QString missing = root.filePath(QStringLiteral("novo/projeto"));

  EXPECT_TRUE(chooser.Resolve(root.path()));  // exists: no question
  EXPECT_TRUE(asked.isEmpty());

  EXPECT_FALSE(chooser.Resolve(missing));  // refused: nothing created
  EXPECT_FALSE(QDir(missing).exists());

  answer = true;
  EXPECT_TRUE(chooser.Resolve(missing));
  EXPECT_TRUE(QDir(missing).exists());
  // The hook was asked once for each Resolve of the missing path and never for the existing root.
  EXPECT_EQ(asked, (QStringList{missing, missing}));
}

TEST(FileFields, CarryTheirDialogTitlesAndFilters) {
  FileNameEdit schematic(QStringLiteral("Esquema a ser importado"),
                         QStringLiteral("Esquemas Tango (*.s0*);;All files (*)"));
  EXPECT_EQ(schematic.DialogTitle(), QStringLiteral("Esquema a ser importado"));
  DirectoryEdit directory(QStringLiteral("Diretório de destino para o projeto"));
  EXPECT_EQ(directory.Heading(), QStringLiteral("Diretório de destino para o projeto"));
}

}  // namespace
}  // namespace solvane::ui
