#pragma once

#include <QWidget>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace strovia {

class TFilterManager;

// The check-lists of the motor list frame side by side: one bold title and
// one list of check boxes per filter container. Ticking an item switches
// its entry on; a double-click on an entry with a value asks for a new one.
class TFilterDataDisplay : public QWidget {
  Q_OBJECT
public:
  // AManager must outlive the display.
  TFilterDataDisplay(TFilterManager& AManager, QWidget* AParent = nullptr);

  // One item per entry of every container, ticked when enabled; the titles.
  void UpdateEntries();
  QListWidget& GetBox(int AIndex) const { return *BoxList.at(static_cast<std::size_t>(AIndex)); }
  QLabel& GetTitle(int AIndex) const { return *TitleList.at(static_cast<std::size_t>(AIndex)); }

  // Asks for a new value of entry AEntry of box ABox (when it has one).
  void EditValue(int ABox, int AEntry);

protected:
  void resizeEvent(QResizeEvent* AEvent) override;

private:
  void ItemChanged(int ABox, QListWidgetItem* AItem);
  void LayoutBoxes();

  TFilterManager& Manager;
  std::vector<QLabel*> TitleList;
  std::vector<QListWidget*> BoxList;
  bool FUpdating = false;
};

} // namespace strovia
