#pragma once

#include <functional>

#include <QFileDialog>
#include <QString>

namespace solvane::ui {

// A directory chooser in which the user may also name a directory that does
// not exist yet: after a confirmation it is created and chosen.
class DirectoryChooser : public QFileDialog {
  Q_OBJECT

 public:
  static const QString kCreatePrompt;

  DirectoryChooser(const QString& heading, const QString& startDirectory, QWidget* parent = nullptr);

  // Asked before a missing directory is created; true creates it. By default a
  // question box with Yes and No.
  std::function<bool(const QString& directory)> confirmCreate;

  // Whether `directory` can be taken: it exists, or the user agreed and it was
  // created. A refused or failed creation keeps the chooser open.
  bool Resolve(const QString& directory);

 public slots:
  void accept() override;
};

// Runs the chooser; the chosen directory with a trailing separator, or an
// empty text when the user cancelled.
QString ChooseDirectory(QWidget* parent, const QString& heading, const QString& startDirectory);

}  // namespace solvane::ui
