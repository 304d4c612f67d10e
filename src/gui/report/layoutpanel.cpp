/*
 * Builds the layout tab: a header row with a bold title and two selectors, above a scrollable
 * canvas that draws the layout view. Refresh rebuilds the choices from the design data, refills
 * both boxes and redraws. The workspace reaches Refresh through WorkspaceChanged. A user's pick
 * maps the combo entry back to a layout index or moving-part value and hands it to the workspace,
 * whose change notice then leads back to Refresh.
 */
#include "gui/report/layoutpanel.h"

#include "drawing/textcodec.h"
#include "gui/configurations/guardedcall.h"
#include "gui/report/documentcanvas.h"
#include "workspace/designworkspace.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace strovia {

TLayoutPanel::TLayoutPanel(TDesignWorkspace& AWorkspace, QWidget* AParent)
    : QWidget(AParent), FWorkspace(AWorkspace), FView(AWorkspace), FTitle(new QLabel),
      FLayoutBox(new QComboBox), FMovingPartBox(new QComboBox), FCanvas(new TDocumentCanvas) {
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);

  auto* Panel = new QHBoxLayout;
  Panel->setContentsMargins(8, 6, 8, 6);
  QFont TitleFont = FTitle->font();
  TitleFont.setBold(true);
  TitleFont.setPointSizeF(TitleFont.pointSizeF() * 1.2);
  FTitle->setFont(TitleFont);
  FTitle->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Panel->addWidget(FTitle, 1);
  // Alt+L already selects the "&Layout" tab.
  auto* LayoutLabel = new QLabel(QStringLiteral("La&yout:"));
  LayoutLabel->setBuddy(FLayoutBox);
  auto* MovingLabel = new QLabel(QStringLiteral("&Moving Part:"));
  MovingLabel->setBuddy(FMovingPartBox);
  FLayoutBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  FMovingPartBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  Panel->addWidget(LayoutLabel);
  Panel->addWidget(FLayoutBox);
  Panel->addSpacing(12);
  Panel->addWidget(MovingLabel);
  Panel->addWidget(FMovingPartBox);
  Layout->addLayout(Panel);

  auto* Scroll = new QScrollArea(this);
  Scroll->setWidgetResizable(true);
  Scroll->setWidget(FCanvas);
  const double Scale = logicalDpiX() / 96.0;
  // Below 560 x 420 at 96 dpi the scroll area shows bars instead of shrinking the drawing; at 144
  // dpi the scale is 1.5, so the limit becomes 840 x 630.
  FCanvas->setMinimumSize(qRound(560 * Scale), qRound(420 * Scale));
  Layout->addWidget(Scroll, 1);
  FCanvas->SetDocument(&FView.GetDocument(),
                       [this](TPLViewControl& ASender) { FView.Resize(ASender); });

  connect(FLayoutBox, &QComboBox::activated, this, &TLayoutPanel::LayoutChosen);
  connect(FMovingPartBox, &QComboBox::activated, this, &TLayoutPanel::MovingPartChosen);
  // The first fill happens before AddObserver, so the workspace cannot call back into a half-built
  // panel.
  Refresh();
  FWorkspace.AddObserver(*this);
}

TLayoutPanel::~TLayoutPanel() {
  FWorkspace.RemoveObserver(*this);
}

void TLayoutPanel::Refresh() {
  // While this flag is set, LayoutChosen and MovingPartChosen return at once, so rebuilding the
  // boxes cannot start a workspace edit.
  FUpdating = true;
  FChoices = GetLayoutChoices(FWorkspace.GetGlobData());
  FTitle->setText(ToQString(FChoices.Title));
  const auto Fill = [](QComboBox* ABox, const std::vector<std::string>& AEntries, int ACurrent,
                       bool AEnabled) {
    ABox->clear();
    for (const std::string& Entry : AEntries)
      ABox->addItem(ToQString(Entry));
    ABox->setCurrentIndex(ACurrent);
    ABox->setEnabled(AEnabled);
  };
  Fill(FLayoutBox, FChoices.Layouts, FChoices.LayoutEntry, FChoices.LayoutEnabled);
  Fill(FMovingPartBox, FChoices.MovingParts, FChoices.MovingPartEntry, FChoices.MovingPartEnabled);
  FView.Update();
  FCanvas->Relayout();
  FUpdating = false;
}

void TLayoutPanel::WorkspaceChanged(TWorkspaceChanges AChanges) {
  if ((AChanges & (wcDesign | wcUnits | wcMode | wcCatalog)) != 0)
    Refresh();
}

void TLayoutPanel::LayoutChosen(int AEntry) {
  // Rejects a refill in progress, an entry outside the mapped list and a re-pick of the current
  // entry, so choosing the layout already shown adds no edit.
  if (FUpdating || AEntry < 0 || AEntry >= static_cast<int>(FChoices.LayoutIndices.size()) ||
      AEntry == FChoices.LayoutEntry)
    return;
  // Combo entries map through LayoutIndices, so entry 0 need not be layout 0.
  const int Index = FChoices.LayoutIndices[static_cast<std::size_t>(AEntry)];
  // A failing change is reported over this panel instead of escaping the slot.
  GuardedCall(this, [&] { FWorkspace.SetLayoutIndex(Index); });
}

void TLayoutPanel::MovingPartChosen(int AEntry) {
  if (FUpdating || AEntry < 0 || AEntry >= static_cast<int>(FChoices.MovingPartValues.size()) ||
      AEntry == FChoices.MovingPartEntry)
    return;
  const TMovingPart Part = FChoices.MovingPartValues[static_cast<std::size_t>(AEntry)];
  GuardedCall(this, [&] { FWorkspace.SetMovingPart(Part); });
}

} // namespace strovia
