#pragma once

#include <string>
#include <string_view>

#include <QMessageBox>
#include <QString>

class QWidget;

namespace solvane {
class ConversionError;
}

namespace solvane::ui {

// The application title: the name on the task-bar button and the title of
// the error boxes.
inline const QString kApplicationTitle = QStringLiteral("Solvane");

// Every box the window shows goes through here, so tests can answer them
// instead of a person. Texts are Windows-1252 bytes from the core.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;

  // Error icon, OK, titled "Solvane"; `text` gets its closing period when
  // its last character comes after "." in the code table.
  // `details` (the file and line of a conversion error) shows beneath it.
  virtual void Error(QWidget* parent, std::string_view text, const QString& details = {});
  // Information icon, OK, titled "Information" (the save confirmations).
  virtual void Information(QWidget* parent, std::string_view text);
  // Error icon, OK, titled "Error" (an input file in an unknown format).
  virtual void Alert(QWidget* parent, std::string_view text);
  // Warning icon, Yes and No, titled "Warning"; true means Yes.
  virtual bool Question(QWidget* parent, std::string_view text);
  // Warning icon, OK, titled `title` (msg11 of the language table, "Atenção"
  // in Portuguese), shown without waiting for the OK (a conversion's
  // warning, after the run).
  virtual void Warning(QWidget* parent, std::string_view text, std::string_view title);

  // The error box of a conversion error: its message, and where it happened.
  void Error(QWidget* parent, const ConversionError& error);

 protected:
  // Shows one box; the default runs a QMessageBox modally.
  virtual QMessageBox::StandardButton Show(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                           const QString& text, const QString& details,
                                           QMessageBox::StandardButtons buttons);
  // Shows one box with an OK button and returns at once; the default opens a
  // QMessageBox that is not modal and deletes itself when closed.
  virtual void ShowAndGoOn(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text);
};

}  // namespace solvane::ui
