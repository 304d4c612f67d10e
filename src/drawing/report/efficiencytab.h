#pragma once

#include "analysis/efficiency.h"
#include "analysis/efficiencytable.h"
#include "drawing/pldocument.h"

namespace strovia {

class TAppSettings;
class TPLContext;
class TPLFlow;
class TPLViewControl;
class TSegmentFactory;

// The document indices the comparison page is drawn with.
struct TEfficiencyStyle {
  int TextFont = 0;    // Arial 340
  int HeaderFont = 1;  // Arial 340 bold
  int SectionFont = 2; // Arial 340 underlined
  int TitleFont = 3;   // Arial 420 bold
  int CellPen = 0;
  int HeaderBrush = -1;
};

// Appends the comparison page to AFlow: title, the two cycle lines, both
// tables with their header rows and footnotes, and the closing texts.
void AddEfficiencyPage(TPLFlow& AFlow, const TEfficiencyDocument& AContent,
                       const TEfficiencyStyle& AStyle);

// The user's cost factors of both currencies (the settings' "EnergyCosts").
void ApplyCostFactors(TEfficiency& AEfficiency, const TAppSettings& ASettings);

// The energy comparison of the "&Efficiency" view: the figures of a linear
// design against pneumatic cylinders as a drawing document of its own (no
// header or footer), which the view shows at its own size. The printed
// report lays the same content out with AddEfficiencyPage.
class TEfficiencyTab {
public:
  TEfficiencyTab();
  TEfficiencyTab(const TEfficiencyTab&) = delete;
  TEfficiencyTab& operator=(const TEfficiencyTab&) = delete;

  // Takes the cycle values of AFactory and the cost factors and currency of
  // ASettings, recomputes and rebuilds the document.
  void Update(const TSegmentFactory& AFactory, const TAppSettings& ASettings);
  // The view's logical size becomes the page size; renders for the view.
  void Resize(TPLViewControl& ASender);
  void Resize(TPLContext& ACtx, int AWidth, int AHeight);

  const TEfficiency& GetEfficiency() const { return FEfficiency; }
  const TEfficiencyDocument& GetContent() const { return FContent; }
  TPLDocument& GetDocument() { return FDocument; }
  const TPLDocument& GetDocument() const { return FDocument; }

private:
  TEfficiency FEfficiency;
  TEfficiencyDocument FContent;
  TPLDocument FDocument;
  TEfficiencyStyle FStyle;
};

} // namespace strovia
