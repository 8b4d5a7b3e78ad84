#pragma once

#include <QDialog>

namespace solvane::ui {

// AboutWindow: the about window, shown modally from the help menu.
class AboutWindow : public QDialog {
  Q_OBJECT

 public:
  explicit AboutWindow(QWidget* parent = nullptr);
};

}  // namespace solvane::ui
