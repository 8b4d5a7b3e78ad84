#pragma once

#include <QLineEdit>
#include <QString>

namespace solvane::ui {

// A text field for a directory with a browse button that opens the directory
// chooser; a chosen directory is written with its trailing separator.
class DirectoryEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit DirectoryEdit(QString heading, QWidget* parent = nullptr);

  const QString& Heading() const { return heading_; }
  void Browse();

 private:
  QString heading_;
};

}  // namespace solvane::ui
