#pragma once

#include <QDialog>

namespace solvane::ui {

// TF_sobre: the about window, shown modally from the help menu.
class TF_sobre : public QDialog {
  Q_OBJECT

 public:
  explicit TF_sobre(QWidget* parent = nullptr);
};

}  // namespace solvane::ui
