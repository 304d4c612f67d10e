#pragma once

#include "data/springtype.h"

#include <QWidget>

namespace strovia {

// A small sketch of a mechanical spring as a spring row of the global
// settings dialog has it: nothing for no spring, a spring between two walls
// for a standard one, a spring with one free end for the single-sided ones
// (acting below or above its position), and an arrow for the sign of its
// reference force.
class TSpringPicture : public QWidget {
  Q_OBJECT
public:
  explicit TSpringPicture(QWidget* AParent = nullptr);
  void SetSpring(TSpringType AType, int AForceSign);
  TSpringType GetType() const { return FType; }
  int GetForceSign() const { return FForceSign; }
  QSize sizeHint() const override { return {56, 28}; }

protected:
  void paintEvent(QPaintEvent* AEvent) override;

private:
  TSpringType FType = TSpringType::sptNone;
  int FForceSign = 0;
};

} // namespace strovia
