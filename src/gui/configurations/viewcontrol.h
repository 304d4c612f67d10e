#pragma once

#include "selection/filterview/viewcontrollayout.h"

#include <QWidget>
#include <array>

namespace strovia {

// One line of a property filter: a check box, for a group also an expand
// triangle, and the entry's text with its count. A left press clicks every
// element under the mouse; with the keyboard, Space toggles the check box
// and Right/Left expand and collapse a group.
class TViewControl : public QWidget {
  Q_OBJECT
public:
  explicit TViewControl(QWidget* AParent = nullptr);

  void Setup(int ALevel, bool AExpand, const QString& ACaption);
  // Stores the element's state and repaints.
  void SetState(TViewElementId AId, int AState);
  int GetState(TViewElementId AId) const { return FStates[AId]; }
  void SetText(const QString& AText, bool AInactive);
  QString GetText() const { return FText; }
  bool IsInactive() const { return FInactive; }
  const TViewControlLayout& GetLayout() const { return FLayout; }

  QSize sizeHint() const override;

signals:
  void elementClicked(strovia::TViewElementId AId);

protected:
  void paintEvent(QPaintEvent* AEvent) override;
  void mousePressEvent(QMouseEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;

private:
  TViewControlLayout FLayout;
  std::array<int, 3> FStates{0, 0, 0};
  QString FText;
  bool FInactive = false;
};

} // namespace strovia
