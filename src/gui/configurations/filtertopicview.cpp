/*
 * Builds the widgets for one filter topic: a caption bar that expands, collapses or resets it, and
 * a content panel holding a view chosen by the model's type. The view is either a range view
 * (slider, two edits and three counts) or a property view (one line per entry). The topic and each
 * of its views also put clickable summary labels on the manager's summary panel. Every user change
 * to the model is made inside the manager's Run. Setup creates the property lines and sets the
 * slider range. Update then reads state structs computed from the model and pushes them into the
 * widgets.
 */
#include "gui/configurations/filtertopicview.h"

#include "drawing/textcodec.h"
#include "gui/configurations/clicklabel.h"
#include "gui/configurations/editstatehandler.h"
#include "gui/configurations/filterviewmanager.h"
#include "gui/configurations/rangeslider.h"
#include "gui/configurations/viewcontrol.h"
#include "selection/minmaxfilter.h"
#include "selection/propertyfilter.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace strovia {
namespace {

const QColor ActiveColor(0, 0, 128);

// A bold label of the summary panel in the active colour.
TClickLabel* NewSummaryLabel(TFilterViewManager& AManager) {
  // Parented to the manager's summary panel, not to the filter view, so the label lives in that
  // panel. It stays hidden until an Update finds its limit or selection active.
  auto* Label = new TClickLabel(&AManager.GetSummaryFlowPanel());
  QFont Font = Label->font();
  Font.setBold(true);
  Label->setFont(Font);
  QPalette Palette = Label->palette();
  Palette.setColor(QPalette::WindowText, ActiveColor);
  Label->setPalette(Palette);
  Label->setCursor(Qt::PointingHandCursor);
  Label->setToolTip(QStringLiteral("Click to clear"));
  Label->hide();
  AManager.GetSummaryFlowPanel().layout()->addWidget(Label);
  return Label;
}

void SetVisibleIfChanged(QWidget& AWidget, bool AVisible) {
  // isVisibleTo the parent reflects the widget's own show/hide flag even while an ancestor is
  // hidden, so the check compares against what setVisible would set.
  if (AWidget.isVisibleTo(AWidget.parentWidget()) != AVisible)
    AWidget.setVisible(AVisible);
}

} // namespace

TFilterView::TFilterView(TFilterTopicView& AOwner)
    : QWidget(&AOwner.GetContentPanel()), FOwner(&AOwner) {}

TFilterViewManager& TFilterView::GetManager() const {
  return FOwner->GetOwner();
}

// --- property filters ---

TPropertyFilterView::TPropertyFilterView(TFilterTopicView& AOwner, TPropertyFilter& AFilter)
    : TFilterView(AOwner), PropertyFilter(AFilter) {
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
}

TViewControl& TPropertyFilterView::GetLine(int AIndex) const {
  return *PropertyList.at(static_cast<std::size_t>(AIndex));
}

void TPropertyFilterView::Setup() {
  const std::vector<TPropertyLineSetup> Lines = PropertyLineSetupsOf(PropertyFilter);
  for (std::size_t I = 0; I < Lines.size(); ++I) {
    const int Entry = static_cast<int>(I);
    auto* Line = new TViewControl(this);
    Line->Setup(Lines[I].Level, Lines[I].HasExpand, {});
    if (!Lines[I].Hint.empty())
      Line->setToolTip(ToQString(Lines[I].Hint));
    layout()->addWidget(Line);
    connect(Line, &TViewControl::elementClicked, this, [this, Entry](TViewElementId AId) {
      GetManager().Run([&] {
        // The triangle changes no filter and runs no pass: show it here.
        if (ClickPropertyLine(PropertyFilter, Entry, AId))
          Update();
      });
    });
    PropertyList.push_back(Line);

    TClickLabel* Summary = NewSummaryLabel(GetManager());
    Summary->setText(ToQString(Lines[I].SummaryText));
    connect(Summary, &TClickLabel::clicked, this, [this, Entry] {
      // Clicking a summary deselects only that entry, and the change is made inside Run like any
      // other.
      GetManager().Run([&] { PropertyFilter.GetPropertyEntry(Entry).SetSelected(false); });
    });
    SummaryList.push_back(Summary);
  }
}

void TPropertyFilterView::Update() {
  const std::vector<TPropertyLineState> Lines = PropertyLineStatesOf(PropertyFilter);
  // Stops at the shorter list, so lines beyond those created by Setup are not touched.
  for (std::size_t I = 0; I < Lines.size() && I < PropertyList.size(); ++I) {
    TViewControl& Line = *PropertyList[I];
    Line.SetState(veSelect, Lines[I].SelectState);
    Line.SetState(veExpand, Lines[I].ExpandState);
    Line.SetText(ToQString(Lines[I].Text), Lines[I].Inactive);
    SetVisibleIfChanged(Line, Lines[I].Visible);
    SetVisibleIfChanged(*SummaryList[I], Lines[I].SummaryVisible);
  }
}

// --- range filters ---

TMinMaxFilterView::TMinMaxFilterView(TFilterTopicView& AOwner, TMinMaxFilter& AFilter)
    : TFilterView(AOwner), MinMaxFilter(AFilter) {
  // Fixed at 80 pixels to match sizeHint and the rows laid out in resizeEvent.
  setFixedHeight(80);
  setAutoFillBackground(true);
  const auto CountLabel = [this](Qt::Alignment AAlignment, const QString& ATip) {
    auto* Label = new QLabel(this);
    Label->setAlignment(AAlignment | Qt::AlignVCenter);
    Label->setToolTip(ATip);
    return Label;
  };
  SmallerLabel = CountLabel(Qt::AlignLeft, QStringLiteral("Below the minimum"));
  MatchLabel = CountLabel(Qt::AlignHCenter, QStringLiteral("Within the range"));
  GreaterLabel = CountLabel(Qt::AlignRight, QStringLiteral("Above the maximum"));

  RangeSlider = new TRangeSlider(this);
  RangeSlider->SetValToStr(MinMaxFilter.GetValToStr());
  RangeSlider->setToolTip(ToQString(MinMaxFilter.GetCaption()));
  connect(RangeSlider, &TRangeSlider::minLimitChanged, this, [this](double AValue) {
    // DeferResultList is called before each limit change during a drag, and FlushResultList once
    // when the drag ends.
    GetManager().DeferResultList();
    SetMinLimit(AValue);
  });
  connect(RangeSlider, &TRangeSlider::maxLimitChanged, this, [this](double AValue) {
    GetManager().DeferResultList();
    SetMaxLimit(AValue);
  });
  connect(RangeSlider, &TRangeSlider::dragFinished, this,
          [this] { GetManager().FlushResultList(); });

  MinEdit = new QLineEdit(this);
  MaxEdit = new QLineEdit(this);
  MinEdit->setAccessibleName(QStringLiteral("Minimum"));
  MaxEdit->setAccessibleName(QStringLiteral("Maximum"));
  // The parser is fetched from the filter on every parse, while the formatter is taken once here.
  const auto StrToVal = [this](const std::string& AText) {
    return MinMaxFilter.GetStrToVal()(AText);
  };
  // Each handler is a QObject child of its edit, which deletes it.
  MinEditStateHandler = new TEditStateHandler(*MinEdit, MinMaxFilter.GetValToStr(), StrToVal,
                                              [this](double AValue) { SetMinLimit(AValue); });
  MaxEditStateHandler = new TEditStateHandler(*MaxEdit, MinMaxFilter.GetValToStr(), StrToVal,
                                              [this](double AValue) { SetMaxLimit(AValue); });
  // Tab moves from the minimum edit to the slider and then to the maximum edit.
  setTabOrder(MinEdit, RangeSlider);
  setTabOrder(RangeSlider, MaxEdit);

  MinSummaryLabel = NewSummaryLabel(GetManager());
  MaxSummaryLabel = NewSummaryLabel(GetManager());
  // Clearing a limit sets it back to the filter's full-range minimum or maximum.
  connect(MinSummaryLabel, &TClickLabel::clicked, this,
          [this] { SetMinLimit(MinMaxFilter.GetMinValue()); });
  connect(MaxSummaryLabel, &TClickLabel::clicked, this,
          [this] { SetMaxLimit(MinMaxFilter.GetMaxValue()); });
}

QSize TMinMaxFilterView::sizeHint() const {
  return {280, 80};
}

void TMinMaxFilterView::SetMinLimit(double AValue) {
  GetManager().Run([&] { MinMaxFilter.SetMinLimit(AValue); });
}

void TMinMaxFilterView::SetMaxLimit(double AValue) {
  GetManager().Run([&] { MinMaxFilter.SetMaxLimit(AValue); });
}

void TMinMaxFilterView::resizeEvent(QResizeEvent* AEvent) {
  QWidget::resizeEvent(AEvent);
  const int W = width();
  // The edits grow with the text height, so that a larger font still fits.
  const int EditWidth =
      qMax(60, fontMetrics().horizontalAdvance(QStringLiteral("00000.0 mm")) + 12);
  const int EditHeight = MinEdit->sizeHint().height();
  const int LabelHeight = fontMetrics().height();
  SmallerLabel->setGeometry(10, 5, 50, LabelHeight);
  // Rows: counts at y 5, slider from 20 to 50, edits at 52. The counts are 50 pixels wide, and the
  // middle one is centred; for example, width 280 puts it at x 115.
  MatchLabel->setGeometry((W - 50) / 2, 5, 50, LabelHeight);
  GreaterLabel->setGeometry(W - 10 - 50, 5, 50, LabelHeight);
  RangeSlider->setGeometry(0, 20, W, 30);
  MinEdit->setGeometry(10, 52, EditWidth, EditHeight);
  MaxEdit->setGeometry(W - 10 - EditWidth, 52, EditWidth, EditHeight);
}

void TMinMaxFilterView::Setup() {
  // Gives the slider its full range and step; Update later only moves the limits within it.
  RangeSlider->Setup(MinMaxFilter.GetMinValue(), MinMaxFilter.GetMaxValue(),
                     MinMaxFilter.GetResolution());
}

void TMinMaxFilterView::Update() {
  const TMinMaxState State = MinMaxStateOf(MinMaxFilter);
  RangeSlider->Update(State.MinLimit, State.MaxLimit);
  SmallerLabel->setText(ToQString(State.SmallerText));
  MatchLabel->setText(ToQString(State.MatchText));
  GreaterLabel->setText(ToQString(State.GreaterText));
  // SetValue clears Modified, so a refresh never leaves a shown value that a later focus-out would
  // apply again.
  MinEditStateHandler->SetValue(State.MinLimit);
  MaxEditStateHandler->SetValue(State.MaxLimit);
  MinSummaryLabel->setText(ToQString(State.MinSummary));
  MaxSummaryLabel->setText(ToQString(State.MaxSummary));
  SetVisibleIfChanged(*MinSummaryLabel, State.MinLimited);
  SetVisibleIfChanged(*MaxSummaryLabel, State.MaxLimited);
  // A handle is blue while its limit is active and gray while it sits at the range end.
  RangeSlider->SetMinSliderColor(State.MinLimited ? QColor(Qt::blue) : QColor(Qt::gray));
  RangeSlider->SetMaxSliderColor(State.MaxLimited ? QColor(Qt::blue) : QColor(Qt::gray));
}

// --- topics ---

TFilterTopicView::TFilterTopicView(TFilterViewManager& AOwner, int AIndex,
                                   TFilterModel& AFilterModel)
    : QWidget(nullptr), FFilterModel(AFilterModel), FOwner(AOwner), FIndex(AIndex) {
  setAutoFillBackground(true);
  QPalette White = palette();
  White.setColor(QPalette::Window, Qt::white);
  setPalette(White);
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);

  CaptionPanel = new QWidget(this);
  CaptionPanel->setFixedHeight(20);
  CaptionPanel->setAutoFillBackground(true);
  QPalette Bar = CaptionPanel->palette();
  Bar.setColor(QPalette::Window, palette().color(QPalette::Button));
  CaptionPanel->setPalette(Bar);
  // The bar takes the keyboard: Space or Enter toggles, Delete resets.
  CaptionPanel->setFocusPolicy(Qt::StrongFocus);
  // The topic filters the bar's keys and focus changes; see eventFilter.
  CaptionPanel->installEventFilter(this);
  auto* Caption = new QHBoxLayout(CaptionPanel);
  Caption->setContentsMargins(0, 0, 0, 0);
  Caption->setSpacing(0);
  CaptionImage = new TClickLabel(CaptionPanel);
  CaptionImage->setFixedWidth(30);
  CaptionImage->setAlignment(Qt::AlignCenter);
  CaptionLabel = new TClickLabel(CaptionPanel);
  QFont Bold = CaptionLabel->font();
  Bold.setBold(true);
  CaptionLabel->setFont(Bold);
  if (!FFilterModel.GetHint().empty())
    CaptionLabel->setToolTip(ToQString(FFilterModel.GetHint()));
  ResetLabel = new TClickLabel(QStringLiteral(" [x] "), CaptionPanel);
  ResetLabel->setFont(Bold);
  QPalette Blue = ResetLabel->palette();
  Blue.setColor(QPalette::WindowText, ActiveColor);
  ResetLabel->setPalette(Blue);
  ResetLabel->setToolTip(QStringLiteral("Reset filter"));
  ResetLabel->setCursor(Qt::PointingHandCursor);
  ResetLabel->hide();
  Caption->addWidget(CaptionImage);
  Caption->addWidget(CaptionLabel, 1);
  Caption->addWidget(ResetLabel);
  // The icon and the caption text both toggle the topic; the [x] label resets it.
  connect(CaptionImage, &TClickLabel::clicked, this, &TFilterTopicView::ToggleExpanded);
  connect(CaptionLabel, &TClickLabel::clicked, this, &TFilterTopicView::ToggleExpanded);
  connect(ResetLabel, &TClickLabel::clicked, this, &TFilterTopicView::ResetFilter);
  Layout->addWidget(CaptionPanel);

  ContentPanel = new QWidget(this);
  auto* Content = new QVBoxLayout(ContentPanel);
  Content->setContentsMargins(0, 0, 0, 0);
  Content->setSpacing(0);
  Layout->addWidget(ContentPanel);

  // The summary text is set here and afterwards only when the caption changes in Update.
  SummaryLabel = NewSummaryLabel(FOwner);
  SummaryLabel->setText(ToQString(TopicStateOf(FFilterModel).SummaryText));
  connect(SummaryLabel, &TClickLabel::clicked, this, &TFilterTopicView::ResetFilter);

  // The model's dynamic type picks the view. A model of neither type gets no content view, and
  // Setup and Update then handle only the caption.
  if (auto* Range = dynamic_cast<TMinMaxFilter*>(&FFilterModel))
    FilterView = new TMinMaxFilterView(*this, *Range);
  else if (auto* Property = dynamic_cast<TPropertyFilter*>(&FFilterModel))
    FilterView = new TPropertyFilterView(*this, *Property);
  if (FilterView != nullptr)
    Content->addWidget(FilterView);

  // The model reports expand and collapse through this callback, which refreshes the icon and
  // shows or hides the content panel.
  FFilterModel.SetOnExpandCollapse([this](TFilterModel&) { UpdateExpandState(); });
}

TFilterTopicView::~TFilterTopicView() {
  // Cleared so the model never calls into a destroyed topic.
  FFilterModel.SetOnExpandCollapse({});
}

void TFilterTopicView::Setup() {
  if (FilterView != nullptr)
    FilterView->Setup();
  UpdateExpandState();
}

void TFilterTopicView::Update() {
  if (FilterView != nullptr)
    FilterView->Update();
  const TTopicState State = TopicStateOf(FFilterModel);
  SetVisibleIfChanged(*SummaryLabel, State.Enabled);
  SetVisibleIfChanged(*ResetLabel, State.Enabled);
  QPalette Palette = CaptionLabel->palette();
  // An enabled filter's caption is drawn in the active navy; otherwise it uses the palette's
  // disabled text colour.
  Palette.setColor(QPalette::WindowText, State.Enabled
                                             ? ActiveColor
                                             : palette().color(QPalette::Disabled, QPalette::Text));
  CaptionLabel->setPalette(Palette);
  // The ranking rewrites some captions with the cycle's figures.
  const QString Caption = ToQString(State.Caption);
  // Only a changed caption rewrites both labels; an unchanged one leaves the summary text as it
  // is.
  if (CaptionLabel->text() != Caption) {
    CaptionLabel->setText(Caption);
    SummaryLabel->setText(ToQString(State.SummaryText));
  }
  UpdateExpandState();
}

void TFilterTopicView::UpdateExpandState() {
  const TTopicState State = TopicStateOf(FFilterModel);
  const QIcon& Icon = FOwner.GetIcon(State.Icon);
  // A 16×16 logical pixmap at the widget's device pixel ratio; for example, ratio 2 gives 32×32
  // device pixels.
  CaptionImage->setPixmap(Icon.pixmap(QSize(16, 16), devicePixelRatioF()));
  CaptionImage->setToolTip(ToQString(State.IconHint));
  // Gives screen readers the caption with its state, e.g. "Caption, expanded".
  CaptionPanel->setAccessibleName(
      ToQString(State.Caption + ", " + (State.Expanded ? "expanded" : "collapsed")));
  SetVisibleIfChanged(*ContentPanel, State.Expanded);
}

void TFilterTopicView::ToggleExpanded() {
  // Toggled inside Run; the model's expand callback then updates the icon and content panel.
  FOwner.Run([&] { FFilterModel.SetExpanded(!FFilterModel.IsExpanded()); });
}

void TFilterTopicView::ResetFilter() {
  FOwner.Run([&] { ResetTopicFilter(FFilterModel); });
}

bool TFilterTopicView::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == CaptionPanel && AEvent->type() == QEvent::KeyPress) {
    const int Key = static_cast<QKeyEvent*>(AEvent)->key();
    if (Key == Qt::Key_Space || Key == Qt::Key_Return || Key == Qt::Key_Enter) {
      ToggleExpanded();
      return true;
    }
    // Delete resets only an enabled filter; otherwise the key goes on to the base handler.
    if (Key == Qt::Key_Delete && FFilterModel.IsEnabled()) {
      ResetFilter();
      return true;
    }
  }
  if (AWatched == CaptionPanel &&
      (AEvent->type() == QEvent::FocusIn || AEvent->type() == QEvent::FocusOut)) {
    QFont Font = CaptionLabel->font();
    // Underlines the caption while the bar holds keyboard focus.
    Font.setUnderline(AEvent->type() == QEvent::FocusIn);
    CaptionLabel->setFont(Font);
  }
  // Events not handled here go to the base class, so the bar still receives them.
  return QWidget::eventFilter(AWatched, AEvent);
}

} // namespace strovia
