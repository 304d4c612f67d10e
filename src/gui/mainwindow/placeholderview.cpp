/*
 * Builds a bold title over a wrapped, dimmed text line, both centred. Equal stretches above and
 * below hold the pair in the vertical middle of the widget.
 */
#include "gui/mainwindow/placeholderview.h"

#include <QLabel>
#include <QVBoxLayout>

namespace strovia {

TPlaceholderView::TPlaceholderView(const QString& ATitle, const QString& AText, QWidget* AParent)
    : QWidget(AParent) {
  setAccessibleName(ATitle);
  auto* Layout = new QVBoxLayout(this);
  auto* Title = new QLabel(ATitle, this);
  QFont TitleFont = Title->font();
  TitleFont.setBold(true);
  // The title grows to 1.3 times the label's default size, so 9 pt becomes 11.7 pt.
  TitleFont.setPointSizeF(TitleFont.pointSizeF() * 1.3);
  Title->setFont(TitleFont);
  auto* Text = new QLabel(AText, this);
  Text->setWordWrap(true);
  Text->setForegroundRole(QPalette::PlaceholderText);
  for (QLabel* Label : {Title, Text})
    Label->setAlignment(Qt::AlignCenter);
  Layout->addStretch(1);
  Layout->addWidget(Title);
  Layout->addWidget(Text);
  Layout->addStretch(1);
}

} // namespace strovia
