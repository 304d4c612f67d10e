/*
 * Shows each container of a filter manager as a bold title above a check list and writes ticks
 * back into the entries. The constructor creates one title and list pair per container, indexed
 * like the manager, and connects each list's signals with that index captured; UpdateEntries then
 * fills them. While UpdateEntries writes check states it sets FUpdating, so the itemChanged
 * signals it causes are ignored instead of being written back into the model. Layout is done by
 * hand in LayoutBoxes, after every refresh and on every resize.
 */
#include "gui/configurations/filterdatadisplay.h"

#include "drawing/textcodec.h"
#include "gui/configurations/guardedcall.h"
#include "selection/motorlist/filtermanager.h"

#include <QInputDialog>
#include <QLabel>
#include <QListWidget>

namespace strovia {

TFilterDataDisplay::TFilterDataDisplay(TFilterManager& AManager, QWidget* AParent)
    : QWidget(AParent), Manager(AManager) {
  for (int I = 0; I < Manager.Count(); ++I) {
    auto* Title = new QLabel(this);
    QFont Bold = Title->font();
    Bold.setBold(true);
    Title->setFont(Bold);
    auto* Box = new QListWidget(this);
    Box->setToolTip(ToQString(Manager.GetFilterContainer(I).GetCaption()));
    connect(Box, &QListWidget::itemChanged, this,
            [this, I](QListWidgetItem* AItem) { ItemChanged(I, AItem); });
    connect(Box, &QListWidget::itemDoubleClicked, this,
            [this, I, Box](QListWidgetItem* AItem) { EditValue(I, Box->row(AItem)); });
    TitleList.push_back(Title);
    BoxList.push_back(Box);
  }
  UpdateEntries();
}

void TFilterDataDisplay::UpdateEntries() {
  FUpdating = true;
  for (int I = 0; I < Manager.Count(); ++I) {
    const TFilterContainer& Container = Manager.GetFilterContainer(I);
    QListWidget& Box = *BoxList[static_cast<std::size_t>(I)];
    TitleList[static_cast<std::size_t>(I)]->setText(ToQString(Container.GetTitle()));
    // Surplus items are removed from the end and missing ones are appended, so existing items keep
    // their rows and selection instead of the list being cleared.
    while (Box.count() > Container.Count())
      delete Box.takeItem(Box.count() - 1);
    for (int E = 0; E < Container.Count(); ++E) {
      const TFilterEntry& Entry = Container.GetFilterEntry(E);
      QListWidgetItem* Item = Box.item(E);
      if (Item == nullptr) {
        Item = new QListWidgetItem(&Box);
        // Items are user-checkable, so a tick by the user emits itemChanged and reaches
        // ItemChanged.
        Item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
      }
      Item->setText(ToQString(Entry.GetCaption()));
      Item->setCheckState(Entry.IsEnabled() ? Qt::Checked : Qt::Unchecked);
      Item->setToolTip(Entry.HasValue() ? QStringLiteral("Double-click to change the value")
                                        : QString());
    }
  }
  FUpdating = false;
  LayoutBoxes();
}

void TFilterDataDisplay::ItemChanged(int ABox, QListWidgetItem*) {
  if (FUpdating)
    return;
  GuardedCall(this, [&] {
    TFilterContainer& Container = Manager.GetFilterContainer(ABox);
    const QListWidget& Box = *BoxList[static_cast<std::size_t>(ABox)];
    // Every entry of the box is resynced from its item, not only the changed one. The loop stops
    // at whichever count is smaller, entries or items.
    for (int E = 0; E < Container.Count() && E < Box.count(); ++E)
      Container.GetFilterEntry(E).SetEnabled(Box.item(E)->checkState() == Qt::Checked);
  });
}

void TFilterDataDisplay::EditValue(int ABox, int AEntry) {
  GuardedCall(this, [&] {
    TFilterEntry& Entry = Manager.GetFilterContainer(ABox).GetFilterEntry(AEntry);
    if (!Entry.HasValue())
      return;
    bool Ok = false;
    const QString Text = QInputDialog::getText(this, QStringLiteral("Change filter value"),
                                               ToQString(Entry.GetCaption()), QLineEdit::Normal,
                                               ToQString(Entry.GetValue()), &Ok);
    if (!Ok)
      return;
    Entry.SetValue(FromQString(Text));
    // Refreshes all boxes from the model so the edited entry's caption and tick are shown as the
    // model now has them.
    UpdateEntries();
  });
}

void TFilterDataDisplay::resizeEvent(QResizeEvent* AEvent) {
  QWidget::resizeEvent(AEvent);
  LayoutBoxes();
}

void TFilterDataDisplay::LayoutBoxes() {
  const int Count = static_cast<int>(BoxList.size());
  // With no containers there is nothing to place, and the divisions below would be by zero.
  if (Count == 0)
    return;
  // The boxes share the width, 3 pixels apart; the pixels left over widen
  // the first ones by one each.
  const int TitleHeight = fontMetrics().height() + 6;
  // For example, width 300 with 4 boxes gives (303)/4, so step 75 and rest 3. The widths are 73,
  // 73, 73 and 72 at x 0, 76, 152 and 228, and the last box ends exactly at 300.
  const int Step = (width() + 3) / Count;
  const int Rest = (width() + 3) % Count;
  int X = 0;
  for (int I = 0; I < Count; ++I) {
    const int Width = Step - 3 + (I < Rest ? 1 : 0);
    BoxList[static_cast<std::size_t>(I)]->setGeometry(X, TitleHeight, Width,
                                                      qMax(0, height() - TitleHeight));
    TitleList[static_cast<std::size_t>(I)]->setGeometry(X + 2, 3, Width - 2,
                                                        fontMetrics().height());
    X += Step + (I < Rest ? 1 : 0);
  }
}

} // namespace strovia
