#pragma once

#include <QLabel>
#include <QMouseEvent>

namespace strovia {

// A label that acts on a left click (the "[x]" reset and summary labels).
class TClickLabel : public QLabel {
  Q_OBJECT
public:
  using QLabel::QLabel;

signals:
  void clicked();

protected:
  void mousePressEvent(QMouseEvent* AEvent) override {
    if (AEvent->button() == Qt::LeftButton) {
      AEvent->accept();
      emit clicked();
      return;
    }
    QLabel::mousePressEvent(AEvent);
  }
};

} // namespace strovia
