/*
 * Adds a folder-icon action at the right of a line edit; triggering it runs ChooseDirectory over
 * the window, starting from the field's text, and writes back the directory chosen.
 */
#include "directory_edit.h"

#include <QAction>
#include <QStyle>

#include "directory_chooser.h"

namespace solvane::ui {

DirectoryEdit::DirectoryEdit(QString heading, QWidget* parent) : QLineEdit(parent), heading_(std::move(heading)) {
  QAction* browse = addAction(style()->standardIcon(QStyle::SP_DirIcon), QLineEdit::TrailingPosition);
  browse->setObjectName(QStringLiteral("browse"));
  browse->setToolTip(heading_);
  connect(browse, &QAction::triggered, this, &DirectoryEdit::Browse);
}

void DirectoryEdit::Browse() {
  const QString chosen = ChooseDirectory(window(), heading_, text());
  // A cancelled chooser returns an empty text, which leaves the field unchanged.
  if (!chosen.isEmpty()) setText(chosen);
}

}  // namespace solvane::ui
