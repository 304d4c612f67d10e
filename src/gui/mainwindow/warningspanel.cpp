/*
 * Builds the warnings panel: a summary tool button above a list view of the active messages, fed
 * by TWarningListModel. Update takes the summary text, the icon and the list's visibility from a
 * TWarningDisplay, and replaces the model's rows. Enter and a double click on a message both emit
 * messageActivated with that row. Clicking the summary only emits toggleRequested; showing or
 * hiding the list is left to whoever calls Update next.
 */
#include "gui/mainwindow/warningspanel.h"

#include "analysis/warningdisplay.h"
#include "drawing/textcodec.h"
#include "gui/common/commonicons.h"

#include <QKeyEvent>
#include <QListView>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace strovia {

void TWarningListModel::SetRows(std::vector<TWarningRow> ARows) {
  // Every call replaces all rows through a model reset, which drops any current item in the list.
  beginResetModel();
  FRows = std::move(ARows);
  endResetModel();
}

int TWarningListModel::rowCount(const QModelIndex& AParent) const {
  return AParent.isValid() ? 0 : static_cast<int>(FRows.size());
}

QVariant TWarningListModel::data(const QModelIndex& AIndex, int ARole) const {
  if (!AIndex.isValid() || AIndex.row() >= rowCount())
    return {};
  const TWarningRow& Row = FRows[static_cast<std::size_t>(AIndex.row())];
  switch (ARole) {
  case Qt::DisplayRole:
    return ToQString(Row.Caption);
  case Qt::DecorationRole:
    return SeverityIcon(Row.Severity);
  case Qt::ToolTipRole:
    // An empty hint gives no tooltip rather than an empty one.
    return Row.Hint.empty() ? QVariant() : QVariant(ToQString(Row.Hint));
  default:
    return {};
  }
}

namespace {

// Enter on a message acts like a double click.
class TMessageListView : public QListView {
public:
  using QListView::QListView;
  std::function<void(const QModelIndex&)> OnEnter;

protected:
  // Enter is taken only when there is a current item and a handler is set. Otherwise the key goes
  // to QListView's own handling.
  void keyPressEvent(QKeyEvent* AEvent) override {
    if ((AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) &&
        currentIndex().isValid() && OnEnter) {
      OnEnter(currentIndex());
      return;
    }
    QListView::keyPressEvent(AEvent);
  }
};

} // namespace

TWarningsPanel::TWarningsPanel(QWidget* AParent)
    : QWidget(AParent), FSummary(new QToolButton(this)), FModel(new TWarningListModel(this)) {
  auto* List = new TMessageListView(this);
  List->OnEnter = [this](const QModelIndex& AIndex) {
    // GetRow uses at(), so a row outside the model throws instead of reading past the end.
    emit messageActivated(FModel->GetRow(AIndex.row()));
  };
  FList = List;
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
  FSummary->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  FSummary->setAutoRaise(true);
  FSummary->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  FSummary->setToolTip(QStringLiteral("Show or hide the messages"));
  FSummary->setAccessibleName(QStringLiteral("Messages summary"));
  FList->setModel(FModel);
  // Messages cannot be edited, and uniform item sizes let the view skip measuring each row.
  FList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FList->setUniformItemSizes(true);
  FList->setAccessibleName(QStringLiteral("Messages"));
  Layout->addWidget(FSummary);
  Layout->addWidget(FList, 1);
  // The panel does not collapse itself. The owner reacts to the signal and shows the new state
  // through Update.
  connect(FSummary, &QToolButton::clicked, this, &TWarningsPanel::toggleRequested);
  connect(FList, &QListView::doubleClicked, this, [this](const QModelIndex& AIndex) {
    emit messageActivated(FModel->GetRow(AIndex.row()));
  });
}

void TWarningsPanel::Update(const TWarningDisplay& ADisplay, std::vector<TWarningRow> ARows) {
  FSummary->setText(ToQString(ADisplay.GetWarningSummary()));
  FSummary->setIcon(ImageListIcon(ADisplay.GetWarningSummaryImageId()));
  FModel->SetRows(std::move(ARows));
  // On every Update the list's visibility follows the display, whatever it was before.
  FList->setVisible(ADisplay.GetWarningDisplayVisible());
}

bool TWarningsPanel::IsListShown() const {
  // isHidden is used rather than isVisible, so the answer is right even while the panel itself is
  // not yet shown.
  return !FList->isHidden();
}

int TWarningsPanel::CollapsedHeight() const {
  // With zero margins and spacing, the summary button's hint height is all the panel needs while
  // its list is hidden.
  return FSummary->sizeHint().height();
}

} // namespace strovia
