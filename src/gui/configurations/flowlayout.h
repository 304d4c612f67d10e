#pragma once

#include <QLayout>
#include <QList>

namespace strovia {

// Lays its items out left to right and wraps them onto further lines when
// the width runs out; its height follows from its width.
class TFlowLayout : public QLayout {
public:
  explicit TFlowLayout(QWidget* AParent = nullptr, int ASpacing = 4);
  ~TFlowLayout() override;

  void addItem(QLayoutItem* AItem) override;
  int count() const override { return static_cast<int>(FItems.size()); }
  QLayoutItem* itemAt(int AIndex) const override;
  QLayoutItem* takeAt(int AIndex) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int AWidth) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& ARect) override;

private:
  int DoLayout(const QRect& ARect, bool ATestOnly) const;

  QList<QLayoutItem*> FItems;
  int FSpacing;
};

} // namespace strovia
