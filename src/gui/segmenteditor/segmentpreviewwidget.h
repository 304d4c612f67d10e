#pragma once

#include "analysis/editors/segmenteditormodel.h"

#include <QWidget>

namespace strovia {

class TConvertDataFactory;

// The segment editor's small plot of the previewed segment's position and
// velocity, laid out anew for the widget's size.
class TSegmentPreviewWidget : public QWidget {
  Q_OBJECT
public:
  explicit TSegmentPreviewWidget(QWidget* AParent = nullptr);

  // AUnits must outlive the widget.
  void SetPreview(const TSegmentPreview& APreview, TGlobalMode AMode,
                  const TConvertDataFactory* AUnits);
  QSize sizeHint() const override { return QSize(380, 230); }
  QSize minimumSizeHint() const override { return QSize(260, 160); }

protected:
  void paintEvent(QPaintEvent* AEvent) override;

private:
  TSegmentPreview FPreview;
  TGlobalMode FMode = gmodLinear;
  const TConvertDataFactory* FUnits = nullptr;
};

} // namespace strovia
