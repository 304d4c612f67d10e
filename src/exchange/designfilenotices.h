#pragma once

#include "data/selectionrequest.h"

#include <string>

namespace strovia {

// What loading a design tells or asks the user. The desktop program shows
// message boxes and dialogs; the batch program prints warnings and answers
// questions by its options.
class IDesignFileNotices {
public:
  virtual ~IDesignFileNotices() = default;
  // A warning box with an OK button; loading goes on.
  virtual void ShowWarning(const std::string& AText) = 0;
  // An error box for a problem the load steps over.
  virtual void ShowError(const std::string& AText) = 0;
  // A pick-one question (a replacement or an unknown component): the chosen
  // text, or "" when cancelled.
  virtual std::string AskSelection(const TSelectionRequest& ARequest) = 0;
};

// Tells nothing and cancels every question.
class TSilentDesignFileNotices final : public IDesignFileNotices {
public:
  void ShowWarning(const std::string&) override {}
  void ShowError(const std::string&) override {}
  std::string AskSelection(const TSelectionRequest&) override { return {}; }
};

} // namespace strovia
