#pragma once

namespace strovia {

// The few things the logic of this layer needs of a dialog's controls. The
// user-interface layer implements them over its widgets; tests use fakes.

// A control that may take the keyboard focus; it can only while it is
// visible and enabled on the active page.
class IFocusControl {
public:
  virtual ~IFocusControl() = default;
  virtual bool CanFocus() const = 0;
};

// A control with pages of which one is active.
class IPageControl {
public:
  virtual ~IPageControl() = default;
  virtual int GetPageCount() const = 0;
  virtual int GetActivePageIndex() const = 0;
  virtual void SetActivePageIndex(int AIndex) = 0;
};

// A dialog that can be told which control gets the focus, and shown.
class IDialogForm {
public:
  virtual ~IDialogForm() = default;
  virtual void SetActiveControl(IFocusControl& AControl) = 0;
  virtual void ShowModal() = 0;
};

} // namespace strovia
