/*
 * Builds the motor picker: a vertical splitter with the filter panel above the motor table, then a
 * hand-placed button row and a status bar. TMotorFrameModel holds the motors, the sort, the filter
 * and the current motor. TMotorListModel shows that model in the tree view, and the model's
 * list-changed callback runs ListChanged, which resets the table and reselects the current motor.
 * Clicks, selection moves, focus and the Enter key all go through RowChosen to set the current
 * motor. OK, Cancel, a double-click and Enter close the hosting dialog through
 * TFrameDialog::CloseHost.
 */
#include "gui/configurations/motorframe.h"

#include "data/motordata.h"
#include "drawing/textcodec.h"
#include "gui/configurations/filterdatadisplay.h"
#include "gui/configurations/framedialog.h"
#include "gui/configurations/guardedcall.h"
#include "gui/configurations/motorlistmodel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace strovia {

TMotorFrame::TMotorFrame(const TConvertDataFactory& AUnits, TUserGroupTexts AUserGroups,
                         QWidget* AParent)
    : QWidget(AParent), FModel(AUnits, std::move(AUserGroups)) {
  setObjectName(QStringLiteral("MotorFrame"));
  setMinimumSize(300, 200);
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
  auto* Splitter1 = new QSplitter(Qt::Vertical, this);
  Splitter1->setChildrenCollapsible(false);
  FilterPanel = new QWidget(Splitter1);
  FilterPanel->setMinimumHeight(80);
  auto* FilterLayout = new QVBoxLayout(FilterPanel);
  FilterLayout->setContentsMargins(0, 0, 0, 0);
  ListPanel = new QWidget(Splitter1);
  auto* ListLayout = new QVBoxLayout(ListPanel);
  ListLayout->setContentsMargins(0, 0, 0, 0);
  ListView = new QTreeView(ListPanel);
  // FModel is a member, built before this body runs; the list model keeps only a reference to it.
  FListModel = new TMotorListModel(FModel, this);
  ListView->setModel(FListModel);
  ListView->setRootIsDecorated(false);
  ListView->setItemsExpandable(false);
  ListView->setUniformRowHeights(true);
  ListView->setAllColumnsShowFocus(true);
  ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView->header()->setSectionsClickable(true);
  ListView->header()->setSortIndicatorShown(true);
  ListView->header()->setStretchLastSection(false);
  // At least as wide as the caption, so that no heading is cut.
  const QFontMetrics Metrics = ListView->header()->fontMetrics();
  // Each width is the larger of the column's set width and the caption's text width plus 24.
  // Example: set width 60 and a caption 50 pixels wide give 74.
  for (int Column = 0; Column < TMotorFrameModel::mcColumnCount; ++Column) {
    const TMotorListColumn& Spec = TMotorFrameModel::GetColumn(Column);
    ListView->header()->resizeSection(
        Column,
        qMax(Spec.Width, Metrics.horizontalAdvance(QString::fromLatin1(Spec.Caption)) + 24));
  }
  // The filter handles focus-in and Enter/Return on the list; see eventFilter.
  ListView->installEventFilter(this);
  ListLayout->addWidget(ListView);
  Splitter1->addWidget(FilterPanel);
  Splitter1->addWidget(ListPanel);
  // These are the starting heights; the stretch factor on index 1 means only the list panel grows
  // when the frame grows.
  Splitter1->setSizes({193, 300});
  Splitter1->setStretchFactor(1, 1);
  Layout->addWidget(Splitter1, 1);

  // ButtonPanel has no layout: LayoutButtons places its children whenever the panel resizes,
  // through the event filter.
  ButtonPanel = new QWidget(this);
  ButtonPanel->setFixedHeight(32);
  MotorLabel = new QLabel(ButtonPanel);
  QFont Bold = MotorLabel->font();
  Bold.setBold(true);
  MotorLabel->setFont(Bold);
  ResetButton = new QPushButton(QStringLiteral("Reset Filter"), ButtonPanel);
  CancelButton = new QPushButton(QStringLiteral("Cancel"), ButtonPanel);
  OkButton = new QPushButton(QStringLiteral("OK"), ButtonPanel);
  OkButton->setDefault(true);
  ButtonPanel->installEventFilter(this);
  Layout->addWidget(ButtonPanel);
  StatusBar = new QStatusBar(this);
  StatusBar->setSizeGripEnabled(false);
  Layout->addWidget(StatusBar);

  connect(ResetButton, &QPushButton::clicked, this, &TMotorFrame::ResetButtonClick);
  connect(OkButton, &QPushButton::clicked, this, [this] { TFrameDialog::CloseHost(*this, true); });
  connect(CancelButton, &QPushButton::clicked, this,
          [this] { TFrameDialog::CloseHost(*this, false); });
  connect(ListView->header(), &QHeaderView::sectionClicked, this,
          [this](int AColumn) { GuardedCall(this, [&] { FModel.SetSortColumn(AColumn); }); });
  connect(ListView, &QAbstractItemView::clicked, this,
          [this](const QModelIndex& AIndex) { RowChosen(AIndex.row()); });
  // currentRowChanged covers keyboard moves; clicked covers a click on the row that is already
  // current, which does not change the current row.
  connect(ListView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& AIndex) { RowChosen(AIndex.row()); });
  connect(ListView, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& AIndex) {
    RowChosen(AIndex.row());
    TFrameDialog::CloseHost(*this, true);
  });

  // From here on, every list change in the model resets the table view.
  FModel.SetOnListChanged([this] { ListChanged(); });
}

TMotorFrame::~TMotorFrame() {
  // Clears the callback before the members and child widgets are torn down, so nothing that FModel
  // triggers during the rest of destruction calls back into this frame.
  FModel.SetOnListChanged({});
}

void TMotorFrame::Init(const TMotDataManager& AMotDataManager) {
  GuardedCall(this, [&] {
    FModel.Init(AMotDataManager);
    // The filter display is created on the first Init only; later calls only refresh its entries.
    if (FilterDisplay == nullptr) {
      FilterDisplay = new TFilterDataDisplay(FModel.GetFilterManager(), FilterPanel);
      FilterPanel->layout()->addWidget(FilterDisplay);
    }
    FilterDisplay->UpdateEntries();
    // Reapplies the model's current motor, so the label and the list selection match the newly
    // loaded data.
    SetCurrentMotor(FModel.GetCurrentMotor());
  });
}

void TMotorFrame::Update(TGlobalMode AMode) {
  GuardedCall(this, [&] { FModel.Update(AMode); });
}

void TMotorFrame::SetCurrentMotor(const TMotorData* AMotor) {
  FModel.SetCurrentMotor(AMotor);
  MotorLabel->setText(AMotor != nullptr ? ToQString(AMotor->GetName()) : QString());
  const int Row = FModel.IndexOf(AMotor);
  // The index is set only when the view is on another row. Setting it emits currentRowChanged,
  // which comes back here through RowChosen; on that second pass the rows match and the chain
  // stops. A motor that is not in the list (Row -1) leaves the selection as it is.
  if (Row >= 0 && ListView->currentIndex().row() != Row)
    ListView->setCurrentIndex(FListModel->index(Row, 0));
}

void TMotorFrame::ListChanged() {
  FListModel->Reload();
  // The indicator is always shown ascending; only the model's sort column is read.
  ListView->header()->setSortIndicator(FModel.GetSortColumn(), Qt::AscendingOrder);
  StatusBar->showMessage(QStringLiteral("%1 motors").arg(FModel.GetMotorCount()));
  const int Row = FModel.IndexOf(FModel.GetCurrentMotor());
  // After a refill, the current motor is selected and scrolled into view if it is still in the
  // list.
  if (Row >= 0) {
    ListView->setCurrentIndex(FListModel->index(Row, 0));
    ListView->scrollTo(FListModel->index(Row, 0));
  }
}

void TMotorFrame::RowChosen(int ARow) {
  // A row for which the model gives no motor leaves the current motor unchanged.
  if (const TMotorData* Motor = FModel.GetMotor(ARow))
    SetCurrentMotor(Motor);
}

void TMotorFrame::ResetButtonClick() {
  GuardedCall(this, [&] {
    FModel.ResetFilter();
    // FilterDisplay stays null until the first Init.
    if (FilterDisplay != nullptr)
      FilterDisplay->UpdateEntries();
  });
}

void TMotorFrame::resizeEvent(QResizeEvent* AEvent) {
  QWidget::resizeEvent(AEvent);
  LayoutButtons();
}

// Places the buttons from the right edge: OK 5 px in, then Cancel and Reset each 10 px left of the
// previous one. Each button is at least 75 wide, at most 4 px shorter than the panel and centred
// vertically; the label takes the rest from x = 8. Example: with a 400-wide panel and 75-wide
// buttons, OK spans 320..395, Cancel 235..310, Reset 150..225, and the label is 134 wide.
void TMotorFrame::LayoutButtons() {
  const int W = ButtonPanel->width();
  const int H = ButtonPanel->height();
  const auto Place = [H](QPushButton* AButton, int ARight) {
    const QSize Hint = AButton->sizeHint();
    const int Width = qMax(75, Hint.width());
    const int Height = qMin(Hint.height(), H - 4);
    AButton->setGeometry(ARight - Width, (H - Height) / 2, Width, Height);
    return ARight - Width;
  };
  int Left = Place(OkButton, W - 5);
  Left = Place(CancelButton, Left - 10);
  Left = Place(ResetButton, Left - 10);
  MotorLabel->setGeometry(8, 0, qMax(0, Left - 16), H);
}

bool TMotorFrame::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == ButtonPanel && AEvent->type() == QEvent::Resize) {
    LayoutButtons();
  } else if (AWatched == ListView && AEvent->type() == QEvent::FocusIn) {
    // On focus-in the row already highlighted becomes the current motor.
    RowChosen(ListView->currentIndex().row());
  } else if (AWatched == ListView && AEvent->type() == QEvent::KeyPress) {
    const int Key = static_cast<QKeyEvent*>(AEvent)->key();
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
      RowChosen(ListView->currentIndex().row());
      TFrameDialog::CloseHost(*this, true);
      // Returning true keeps the key from reaching the list view, so it is not handled a second
      // time.
      return true;
    }
  }
  return QWidget::eventFilter(AWatched, AEvent);
}

} // namespace strovia
