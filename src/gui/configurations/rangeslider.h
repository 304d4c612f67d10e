#pragma once

#include "selection/filterview/rangeslidermodel.h"

#include <QColor>
#include <QWidget>
#include <functional>
#include <string>

namespace strovia {

// A slider with two handles for the limits of a range filter. Drag a handle
// with the mouse (its value is shown while it moves), or focus the slider
// and move the focused handle with the arrow keys (a hundredth of the
// range), Page Up/Down (a tenth) and Home/End; Tab passes from the minimum
// to the maximum handle before it leaves the slider.
class TRangeSlider : public QWidget {
  Q_OBJECT
public:
  using TValToStr = std::function<std::string(double)>;

  explicit TRangeSlider(QWidget* AParent = nullptr);

  void Setup(double AMin, double AMax, double AResolution);
  void Update(double AMin, double AMax);
  void SetValToStr(TValToStr AValToStr) { FValToStr = std::move(AValToStr); }
  void SetMinSliderColor(const QColor& AColor);
  void SetMaxSliderColor(const QColor& AColor);
  const TRangeSliderModel& GetModel() const { return FModel; }

  QSize sizeHint() const override { return {280, 30}; }

signals:
  // The user moved a handle to AValue (a drag reports while it goes on).
  void minLimitChanged(double AValue);
  void maxLimitChanged(double AValue);
  // A mouse drag ended; the last value was reported just before.
  void dragFinished();

protected:
  void paintEvent(QPaintEvent* AEvent) override;
  void resizeEvent(QResizeEvent* AEvent) override;
  void mouseMoveEvent(QMouseEvent* AEvent) override;
  void mousePressEvent(QMouseEvent* AEvent) override;
  void mouseReleaseEvent(QMouseEvent* AEvent) override;
  void leaveEvent(QEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;
  void focusInEvent(QFocusEvent* AEvent) override;
  void focusOutEvent(QFocusEvent* AEvent) override;
  bool focusNextPrevChild(bool ANext) override;

private:
  void Emit(const std::optional<TRangeLimitChange>& AChange);
  QString ValueText(double AValue) const;

  TRangeSliderModel FModel;
  TValToStr FValToStr;
  QColor FMinSliderColor{Qt::blue};
  QColor FMaxSliderColor{Qt::blue};
};

} // namespace strovia
