/*
 * TGraphAction passes its four stored function indices to the view callback, if one is set.
 * TEditFieldAction activates a dialog's pages in turn until the target field can take the focus,
 * focuses it, then shows the dialog modally.
 */
#include "analysis/listaction.h"

#include <utility>

namespace strovia {

TGraphAction::TGraphAction(int AXFtId, int AYFctId, int AY2FctId, int AY3FctId,
                           TSetViewFct ASetViewFct)
    : XFtId(AXFtId), YFctId(AYFctId), Y2FctId(AY2FctId), Y3FctId(AY3FctId),
      SetViewFct(std::move(ASetViewFct)) {}

void TGraphAction::Execute() {
  if (SetViewFct)
    SetViewFct(XFtId, YFctId, Y2FctId, Y3FctId);
}

TEditFieldAction::TEditFieldAction(IDialogForm* ADlg, IPageControl* APageCtrl, IFocusControl* AEdit)
    : Dlg(ADlg), PageCtrl(APageCtrl), Edit(AEdit) {}

void TEditFieldAction::Execute() {
  if (Dlg == nullptr || Edit == nullptr)
    return;
  if (PageCtrl != nullptr) {
    const int RememberedPage = PageCtrl->GetActivePageIndex();
    for (int Page = 0; Page < PageCtrl->GetPageCount(); ++Page) {
      PageCtrl->SetActivePageIndex(Page);
      if (Edit->CanFocus())
        break;
    }
    // When no page made the field focusable, the loop leaves the last page active, so the page
    // active before is put back.
    if (!Edit->CanFocus())
      PageCtrl->SetActivePageIndex(RememberedPage);
  }
  if (Edit->CanFocus())
    Dlg->SetActiveControl(*Edit);
  Dlg->ShowModal();
}

} // namespace strovia
