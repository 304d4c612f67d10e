#pragma once

#include "selection/filterview/filterviewstate.h"

#include <QWidget>
#include <vector>

class QLabel;
class QLineEdit;

namespace strovia {

class TClickLabel;
class TEditStateHandler;
class TFilterModel;
class TFilterTopicView;
class TFilterViewManager;
class TMinMaxFilter;
class TPropertyFilter;
class TRangeSlider;
class TViewControl;

// The body of a filter's topic: the check lines of a property filter or
// the range slider of a range filter. Set up once; Update mirrors the
// filter after every filter pass.
class TFilterView : public QWidget {
  Q_OBJECT
public:
  explicit TFilterView(TFilterTopicView& AOwner);
  TFilterTopicView& GetOwner() const { return *FOwner; }
  TFilterViewManager& GetManager() const;

  virtual void Setup() = 0;
  virtual void Update() = 0;

private:
  TFilterTopicView* FOwner;
};

class TPropertyFilterView : public TFilterView {
  Q_OBJECT
public:
  TPropertyFilterView(TFilterTopicView& AOwner, TPropertyFilter& AFilter);

  void Setup() override;
  void Update() override;
  TPropertyFilter& GetPropertyFilter() const { return PropertyFilter; }
  // The line of entry AIndex.
  TViewControl& GetLine(int AIndex) const;

private:
  TPropertyFilter& PropertyFilter;
  std::vector<TViewControl*> PropertyList;
  std::vector<TClickLabel*> SummaryList;
};

class TMinMaxFilterView : public TFilterView {
  Q_OBJECT
public:
  TMinMaxFilterView(TFilterTopicView& AOwner, TMinMaxFilter& AFilter);

  void Setup() override;
  void Update() override;
  TMinMaxFilter& GetMinMaxFilter() const { return MinMaxFilter; }
  TRangeSlider& GetRangeSlider() const { return *RangeSlider; }
  QLineEdit& GetMinEdit() const { return *MinEdit; }
  QLineEdit& GetMaxEdit() const { return *MaxEdit; }
  QLabel& GetSmallerLabel() const { return *SmallerLabel; }
  QLabel& GetMatchLabel() const { return *MatchLabel; }
  QLabel& GetGreaterLabel() const { return *GreaterLabel; }
  TClickLabel& GetMinSummaryLabel() const { return *MinSummaryLabel; }
  TClickLabel& GetMaxSummaryLabel() const { return *MaxSummaryLabel; }

  QSize sizeHint() const override;

protected:
  void resizeEvent(QResizeEvent* AEvent) override;

private:
  void SetMinLimit(double AValue);
  void SetMaxLimit(double AValue);

  TMinMaxFilter& MinMaxFilter;
  QLabel* SmallerLabel;
  QLabel* MatchLabel;
  QLabel* GreaterLabel;
  TRangeSlider* RangeSlider;
  QLineEdit* MinEdit;
  QLineEdit* MaxEdit;
  TClickLabel* MinSummaryLabel;
  TClickLabel* MaxSummaryLabel;
  TEditStateHandler* MinEditStateHandler;
  TEditStateHandler* MaxEditStateHandler;
};

// One filter in the column of topics: a caption bar (picture and caption
// toggle the expansion, " [x] " resets the filter), the body below it when
// expanded, and the filter's label in the summary of active filters.
class TFilterTopicView : public QWidget {
  Q_OBJECT
public:
  TFilterTopicView(TFilterViewManager& AOwner, int AIndex, TFilterModel& AFilterModel);
  ~TFilterTopicView() override;

  TFilterModel& GetFilterModel() const { return FFilterModel; }
  TFilterViewManager& GetOwner() const { return FOwner; }
  int GetIndex() const { return FIndex; }
  TFilterView& GetFilterView() const { return *FilterView; }
  QWidget& GetContentPanel() const { return *ContentPanel; }
  TClickLabel& GetCaptionLabel() const { return *CaptionLabel; }
  TClickLabel& GetResetLabel() const { return *ResetLabel; }
  TClickLabel& GetSummaryLabel() const { return *SummaryLabel; }

  void Setup();
  void Update();
  void ToggleExpanded();
  void ResetFilter();

protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
  void UpdateExpandState();

  TFilterModel& FFilterModel;
  TFilterViewManager& FOwner;
  int FIndex;
  QWidget* CaptionPanel;
  TClickLabel* CaptionImage;
  TClickLabel* CaptionLabel;
  TClickLabel* ResetLabel;
  QWidget* ContentPanel;
  TClickLabel* SummaryLabel;
  TFilterView* FilterView = nullptr;
};

} // namespace strovia
