/*
 * Exercises the small strategy objects that warnings are built from: checks that read a flag set
 * or a bound function, string getters, and a warning config that combines an optional condition
 * with a check. It also covers a graph action that forwards four numbers and an edit-field action
 * that walks dialog pages until an edit can take the focus. Unbound std::function members are
 * expected to yield false, empty text or no action rather than throwing.
 */
#include "analysis/checkaction.h"
#include "analysis/listaction.h"
#include "analysis/stringgetter.h"
#include "analysis/warningconfig.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace strovia {
namespace {

TEST(CheckAction, WarnFlagLooksAtTheCurrentTotalSet) {
  TWarnFlagSet Total;
  // Total is captured by reference, so each Check reads the set as it is at that call, not as it
  // was at construction.
  const TCheckWarnFlag Check(TWarnFlag::wfTemp1, [&Total] { return Total; });
  EXPECT_FALSE(Check.Check());
  Total.Include(TWarnFlag::wfTemp2);
  EXPECT_FALSE(Check.Check());
  Total.Include(TWarnFlag::wfTemp1);
  EXPECT_TRUE(Check.Check());
}

TEST(CheckAction, UnboundMethodsGiveFalseAndEmptyText) {
  // A default-constructed std::function is the unbound case here.
  EXPECT_FALSE(TCheckBoolMethod({}).Check());
  EXPECT_FALSE(TCheckWarnFlag(TWarnFlag::wfStroke, {}).Check());
  EXPECT_EQ(TMethodStringGetter({}).GetString(), "");
  EXPECT_EQ(TMethodStringGetter([] { return std::string("bound"); }).GetString(), "bound");
  EXPECT_EQ(TConstStringGetter("fixed").GetString(), "fixed");
}

TEST(WarningConfig, ConditionAndCheckMustBothHold) {
  const struct {
    bool HasCondition;
    bool Condition;
    bool Check;
    bool Active;
  } Cases[] = {
      {false, false, true, true}, {false, false, false, false}, {true, true, true, true},
      {true, false, true, false}, {true, true, false, false},
  };
  // The config is active only when the check holds and the condition is either true or absent; an
  // absent condition counts as met.
  for (const auto& Case : Cases) {
    std::function<bool()> Condition;
    if (Case.HasCondition)
      Condition = [&Case] { return Case.Condition; };
    // A null hint getter makes GetHint return empty text.
    TWarningConfig Config(wtWarning, std::make_unique<TConstStringGetter>("c"), nullptr,
                          std::make_unique<TCheckBoolMethod>([&Case] { return Case.Check; }),
                          Condition);
    EXPECT_EQ(Config.Update(), Case.Active);
    EXPECT_EQ(Config.GetIsActive(), Case.Active);
    EXPECT_EQ(Config.GetHint(), ""); // no hint getter
  }
}

TEST(GraphAction, ShowsItsFunctionsWhenBound) {
  std::vector<std::array<int, 4>> Shown;
  // Execute forwards the four constructor values unchanged and in order; -1 is passed through like
  // any other value.
  TGraphAction Action(0, 37, -1, 55, [&Shown](int X, int Y, int Y2, int Y3) {
    Shown.push_back({X, Y, Y2, Y3});
  });
  Action.Execute();
  ASSERT_EQ(Shown.size(), 1U);
  EXPECT_EQ(Shown[0], (std::array<int, 4>{0, 37, -1, 55}));
  TGraphAction Unbound(0, 1, -1, -1, {});
  EXPECT_NO_THROW(Unbound.Execute());
}

// A dialog whose edit sits on one page (or on none).
struct TFakeDialog : IDialogForm, IPageControl, IFocusControl {
  int PageCount = 3;
  int ActivePage = 0;
  int EditPage = -1;
  bool EditDisabled = false;
  std::vector<int> PagesVisited;
  IFocusControl* ActiveControl = nullptr;
  int ShownModal = 0;

  int GetPageCount() const override { return PageCount; }
  int GetActivePageIndex() const override { return ActivePage; }
  void SetActivePageIndex(int AIndex) override {
    ActivePage = AIndex;
    PagesVisited.push_back(AIndex);
  }
  // CanFocus drives the page walk: it turns true only on the edit's page, and only while the edit
  // is enabled.
  bool CanFocus() const override { return !EditDisabled && ActivePage == EditPage; }
  void SetActiveControl(IFocusControl& AControl) override { ActiveControl = &AControl; }
  void ShowModal() override { ++ShownModal; }
};

// The walk starts at page 0, not at the active page 2, and stops at page 1, where the edit can
// take the focus.
TEST(EditFieldAction, ActivatesPagesFromTheFirstUntilTheEditCanTakeTheFocus) {
  TFakeDialog Dlg;
  Dlg.ActivePage = 2;
  Dlg.EditPage = 1;
  TEditFieldAction Action(&Dlg, &Dlg, &Dlg);
  Action.Execute();
  EXPECT_EQ(Dlg.PagesVisited, (std::vector<int>{0, 1}));
  EXPECT_EQ(Dlg.ActivePage, 1);
  EXPECT_EQ(Dlg.ActiveControl, &Dlg);
  EXPECT_EQ(Dlg.ShownModal, 1);
}

// No page lets the disabled edit take the focus, so the active page ends back at 1 and no control
// is set.
TEST(EditFieldAction, KeepsThePreviousPageWhenTheEditCannotTakeTheFocus) {
  TFakeDialog Dlg;
  Dlg.ActivePage = 1;
  Dlg.EditPage = 2;
  Dlg.EditDisabled = true;
  TEditFieldAction Action(&Dlg, &Dlg, &Dlg);
  Action.Execute();
  EXPECT_EQ(Dlg.ActivePage, 1);
  EXPECT_EQ(Dlg.ActiveControl, nullptr);
  EXPECT_EQ(Dlg.ShownModal, 1); // the dialog opens all the same
}

TEST(EditFieldAction, WithoutPagesFocusesDirectly) {
  TFakeDialog Dlg;
  Dlg.EditPage = 0;
  // A null page control skips the walk and sets the focus straight away.
  TEditFieldAction Action(&Dlg, nullptr, &Dlg);
  Action.Execute();
  EXPECT_TRUE(Dlg.PagesVisited.empty());
  EXPECT_EQ(Dlg.ActiveControl, &Dlg);
  EXPECT_EQ(Dlg.ShownModal, 1);
}

// Without a dialog or an edit, Execute shows nothing and changes no page.
TEST(EditFieldAction, DoesNothingWithoutDialogOrEdit) {
  TFakeDialog Dlg;
  Dlg.EditPage = 0;
  TEditFieldAction NoEdit(&Dlg, &Dlg, nullptr);
  NoEdit.Execute();
  TEditFieldAction NoDialog(nullptr, &Dlg, &Dlg);
  NoDialog.Execute();
  EXPECT_EQ(Dlg.ShownModal, 0);
  EXPECT_TRUE(Dlg.PagesVisited.empty());
}

} // namespace
} // namespace strovia
