#pragma once

#include <QWidget>

namespace solvane::ui {

class TextView;

// The strip left of a text view that shows the number of each visible line.
class LineNumberGutter : public QWidget {
 public:
  explicit LineNumberGutter(TextView* view);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TextView* view_;
};

}  // namespace solvane::ui
