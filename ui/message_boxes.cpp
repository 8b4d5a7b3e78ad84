/*
 * Turns the core's Windows-1252 texts into Qt message boxes. Each public method picks an icon, a
 * title and the buttons, converts its text with FromWindows1252, and hands off to Show, which
 * waits for the box and returns the pressed button, or to ShowAndGoOn, which returns at once. Both
 * are virtual, so a subclass can answer every box.
 */
#include "message_boxes.h"

#include "conversion.h"
#include "conversion_error.h"
#include "text_codec.h"

namespace solvane::ui {

void MessageBoxes::Error(QWidget* parent, std::string_view text, const QString& details) {
  Show(parent, QMessageBox::Critical, kApplicationTitle, FromWindows1252(ErrorBoxText(text)),
       details, QMessageBox::Ok);
}

void MessageBoxes::Error(QWidget* parent, const ConversionError& error) {
  QString details;
  if (error.hasPlace()) {
    if (!error.file().empty()) details = QStringLiteral("File: %1").arg(FromWindows1252(error.file()));
    if (error.line() > 0) {
      if (!details.isEmpty()) details += QLatin1Char('\n');
      details += QStringLiteral("Line %1: %2").arg(error.line()).arg(FromWindows1252(error.lineText()));
    }
  }
  Error(parent, error.message(), details);
}

void MessageBoxes::Information(QWidget* parent, std::string_view text) {
  Show(parent, QMessageBox::Information, QStringLiteral("Information"), FromWindows1252(text), {}, QMessageBox::Ok);
}

void MessageBoxes::Alert(QWidget* parent, std::string_view text) {
  Show(parent, QMessageBox::Critical, QStringLiteral("Error"), FromWindows1252(text), {}, QMessageBox::Ok);
}

bool MessageBoxes::Question(QWidget* parent, std::string_view text) {
  // True only for Yes; any other result of the box counts as No.
  return Show(parent, QMessageBox::Warning, QStringLiteral("Warning"), FromWindows1252(text), {},
              QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void MessageBoxes::Warning(QWidget* parent, std::string_view text, std::string_view title) {
  ShowAndGoOn(parent, QMessageBox::Warning, FromWindows1252(title), FromWindows1252(text));
}

namespace {

// The core's line breaks are CR LF; a box breaks its lines at LF.
QString BoxText(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

}  // namespace

QMessageBox::StandardButton MessageBoxes::Show(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                               const QString& text, const QString& details,
                                               QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, title, BoxText(text), buttons, parent);
  // An empty `details` adds no informative text, so plain boxes show only the main text.
  if (!details.isEmpty()) box.setInformativeText(details);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

void MessageBoxes::ShowAndGoOn(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
  // The box is parented to `parent` and deletes itself when closed, so it needs no pointer kept
  // after this returns.
  auto* box = new QMessageBox(icon, title, BoxText(text), QMessageBox::Ok, parent);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->show();
}

}  // namespace solvane::ui
