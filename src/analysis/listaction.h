#pragma once

#include "analysis/dialogcontrols.h"

#include <functional>

namespace strovia {

// What a double click on a message (or on a row of the global values list)
// does.
class TListAction {
public:
  virtual ~TListAction() = default;
  virtual void Execute() = 0;
};

// Shows a diagram: (x function, y function, second y, third y), global
// function indices, -1 for none.
using TSetViewFct = std::function<void(int, int, int, int)>;

// Shows the y function and up to two companions over the x function.
class TGraphAction : public TListAction {
public:
  TGraphAction(int AXFtId, int AYFctId, int AY2FctId, int AY3FctId, TSetViewFct ASetViewFct);
  void Execute() override;

  int XFtId;
  int YFctId;
  int Y2FctId;
  int Y3FctId;
  TSetViewFct SetViewFct;
};

// Opens a dialog with one of its fields focused. The field is found by
// activating the pages one after the other until it can take the focus;
// when no page makes it focusable the page that was active stays active.
// Dlg and Edit are required (without them nothing happens); PageCtrl may
// be null for a dialog without pages. None is owned.
class TEditFieldAction : public TListAction {
public:
  TEditFieldAction(IDialogForm* ADlg, IPageControl* APageCtrl, IFocusControl* AEdit);
  void Execute() override;

  IDialogForm* Dlg;
  IPageControl* PageCtrl;
  IFocusControl* Edit;
};

} // namespace strovia
