#pragma once

#include <QLineEdit>
#include <QString>

namespace solvane::ui {

// A text field for a file name with a browse button that opens a file-open
// dialog. `left()` is sent each time the field loses the focus to another
// control of its window (switching to another program or opening a dialog is
// not leaving the field).
class FileNameEdit : public QLineEdit {
  Q_OBJECT

 public:
  FileNameEdit(QString dialogTitle, QString nameFilters, QWidget* parent = nullptr);

  const QString& DialogTitle() const { return dialogTitle_; }
  // In Qt's form: "Esquemas Tango (*.s0*);;All files (*)".
  const QString& NameFilters() const { return nameFilters_; }

  // The file dialog; the field takes the chosen name, which counts as a change.
  void Browse();

 signals:
  void left();

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QString dialogTitle_;
  QString nameFilters_;
};

}  // namespace solvane::ui
