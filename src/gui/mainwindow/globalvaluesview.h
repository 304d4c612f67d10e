#pragma once

#include "workspace/globalvalues.h"

#include <QTreeView>
#include <optional>

namespace strovia {

class TGlobalValuesModel;

// The left pane of the main window: the global values list with its
// sections. A double click or Enter on a section line, or a press on its
// picture (the first 16 pixels), expands or collapses it; on a row it asks
// for the row's action. Left collapses the selected section, Right expands
// it, Backspace on a row collapses its section and selects the section
// line. Ctrl+C and the popup's "Copy" copy the selected row's value text.
// The caption column takes half the width, at most 180 pixels.
class TGlobalValuesView : public QTreeView {
  Q_OBJECT
public:
  // AList must outlive the view.
  explicit TGlobalValuesView(TGlobalValuesList& AList, QWidget* AParent = nullptr);

  TGlobalValuesModel& GetModel() const { return *FModel; }
  // After a change of the design: the lines and their texts again, the
  // selected line kept.
  void Reload();
  // The selected line, if any.
  std::optional<TGlobalValueLine> SelectedLine() const;
  void SelectLine(const TGlobalValueLine& ALine);
  void SetExpanded(int ASection, bool AExpanded);
  // What Ctrl+C puts on the clipboard now (nothing for a section line).
  QString CopyText() const;

signals:
  // A double click (or Enter) on a row with an action.
  void actionRequested(const strovia::TGlobalValueAction& AAction);
  // A section was expanded or collapsed by the user.
  void expansionChanged();

protected:
  bool event(QEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;
  void mousePressEvent(QMouseEvent* AEvent) override;
  void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
  void resizeEvent(QResizeEvent* AEvent) override;

private:
  void Activate(int ARow);
  void Toggle(int ASection);
  void Copy();
  void FitColumns();
  void SpanSections();

  TGlobalValuesList& FList;
  TGlobalValuesModel* FModel;
};

} // namespace strovia
