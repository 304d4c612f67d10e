#pragma once

#include <QFrame>
#include <string>

namespace strovia {

class TCustomForceData;

// The sunken panel with the force-over-position graph of the custom force
// dialog's working copy; the graph is laid out anew for the panel's size.
class TCustomForceGraphWidget : public QFrame {
  Q_OBJECT
public:
  explicit TCustomForceGraphWidget(QWidget* AParent = nullptr);

  // The element (borrowed; null for none) and its force dimension's caption.
  void SetElement(const TCustomForceData* AElement, std::string AForceCaption);
  QSize sizeHint() const override { return QSize(708, 454); }
  QSize minimumSizeHint() const override { return QSize(360, 240); }

protected:
  void paintEvent(QPaintEvent* AEvent) override;

private:
  const TCustomForceData* FElement = nullptr;
  std::string FForceCaption;
};

} // namespace strovia
