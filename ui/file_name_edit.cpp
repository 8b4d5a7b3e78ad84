/*
 * A line edit for a file name with a trailing browse action. Browse opens a file-open dialog in
 * the folder of the current text; on a choice it writes the name in native separators and takes
 * the focus. focusOutEvent turns a real move of focus to another control into the left signal.
 */
#include "file_name_edit.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QStyle>

namespace solvane::ui {

FileNameEdit::FileNameEdit(QString dialogTitle, QString nameFilters, QWidget* parent)
    : QLineEdit(parent), dialogTitle_(std::move(dialogTitle)), nameFilters_(std::move(nameFilters)) {
  QAction* browse = addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
  browse->setObjectName(QStringLiteral("browse"));
  browse->setToolTip(dialogTitle_);
  connect(browse, &QAction::triggered, this, &FileNameEdit::Browse);
}

void FileNameEdit::Browse() {
  // An empty field leaves the start folder to Qt; otherwise the dialog starts in the folder of the
  // typed name, even when the file itself does not exist.
  const QString start = text().isEmpty() ? QString() : QFileInfo(text()).absolutePath();
  const QString chosen = QFileDialog::getOpenFileName(window(), dialogTitle_, start, nameFilters_);
  if (chosen.isEmpty()) return;
  setText(QDir::toNativeSeparators(chosen));
  // Taking the focus makes the next move to another control emit left, so a browsed name is then
  // handled like a typed one.
  setFocus(Qt::OtherFocusReason);
}

void FileNameEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  const Qt::FocusReason reason = event->reason();
  // The field also loses focus when its window is deactivated or a popup opens; neither of those
  // emits left.
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) emit left();
}

}  // namespace solvane::ui
