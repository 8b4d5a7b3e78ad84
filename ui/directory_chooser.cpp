/*
 * Wraps Qt's non-native directory dialog so that a typed path that does not exist yet can still be
 * accepted. accept intercepts the confirmation and sends a missing path through Resolve. Resolve
 * asks confirmCreate and then creates the directory along with any missing parents. A refused or
 * failed creation keeps the dialog open. ChooseDirectory runs the dialog modally and normalises
 * the result.
 */
#include "directory_chooser.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace solvane::ui {

const QString DirectoryChooser::kCreatePrompt =
    QStringLiteral("The specified directory does not exist. Create it?\n%1");

DirectoryChooser::DirectoryChooser(const QString& heading, const QString& startDirectory, QWidget* parent)
    : QFileDialog(parent, heading, startDirectory) {
  setObjectName(QStringLiteral("DirectoryChooser"));
  // Qt's own dialog: the platform's would refuse a directory that is missing.
  setOption(QFileDialog::DontUseNativeDialog, true);
  setOption(QFileDialog::ShowDirsOnly, true);
  setFileMode(QFileDialog::Directory);
  setAcceptMode(QFileDialog::AcceptOpen);
  // Any callable may replace this; an empty one makes Resolve refuse every missing directory.
  confirmCreate = [this](const QString& directory) {
    return QMessageBox::question(this, windowTitle(), kCreatePrompt.arg(QDir::toNativeSeparators(directory)),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
  };
}

bool DirectoryChooser::Resolve(const QString& directory) {
  if (directory.isEmpty()) return false;
  const QFileInfo info(directory);
  // An existing path is taken only if it is a directory; an existing plain file is refused without
  // asking.
  if (info.exists()) return info.isDir();
  if (!confirmCreate || !confirmCreate(directory)) return false;
  // mkpath also creates every missing parent, so "a/b/c" works when only "a" exists.
  if (QDir().mkpath(directory)) return true;
  QMessageBox::warning(this, windowTitle(),
                       QStringLiteral("Cannot create directory %1").arg(QDir::toNativeSeparators(directory)));
  return false;
}

void DirectoryChooser::accept() {
  const QStringList chosen = selectedFiles();
  if (chosen.isEmpty()) return;
  // Only a missing path goes through Resolve; an existing one goes straight on to Qt's own accept.
  if (!QFileInfo::exists(chosen.first()) && !Resolve(chosen.first())) return;
  QFileDialog::accept();
}

QString ChooseDirectory(QWidget* parent, const QString& heading, const QString& startDirectory) {
  DirectoryChooser chooser(heading, startDirectory, parent);
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return {};
  // Cleaned, in native separators and ended with exactly one separator: on Unix "/tmp//x/" becomes
  // "/tmp/x/".
  QString directory = QDir::toNativeSeparators(QDir::cleanPath(chooser.selectedFiles().first()));
  if (!directory.endsWith(QDir::separator())) directory += QDir::separator();
  return directory;
}

}  // namespace solvane::ui
