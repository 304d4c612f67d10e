#pragma once

#include "workspace/settingscontrol.h"

#include <functional>
#include <string>
#include <vector>

namespace strovia {

class TDesignWorkspace;

// What a double click (or Enter) on a row of the global values list does.
struct TGlobalValueAction {
  enum class TKind {
    None,      // nothing
    EditField, // the global settings dialog at Control
    Graph,     // the "&Diagram" view: Y over X with the two limit functions
  };
  TKind Kind = TKind::None;
  TSettingsControl Control = TSettingsControl::MotorButton;
  // Global function indices, -1 for none.
  int XFunction = -1;
  int YFunction = -1;
  int UpperFunction = -1;
  int LowerFunction = -1;
};

// The visibility groups of the rows; a row belongs to at most one. Rows of
// no group are always shown.
enum class TGlobalValueGroup {
  None,
  Linear,
  Rotary,
  LinearMotor,    // linear motors without guide
  LinearModule,   // linear motors with guide (modules)
  ExtendedStroke, // motors with the extended-stroke property
  CustomDrive,    // the custom drive is chosen
  SecondMotor,    // the cooling couples a second motor
  LevitorKit,     // a module whose record names a Levitor-kit group
};

// One row: a caption and a value text the list computes at every refresh.
class TGlobalValueRow {
public:
  // The value text of a row the validity rule declares invalid.
  static constexpr const char* NotValidText = "not valid";

  const std::string& GetCaption() const { return FCaption; }
  // The tooltip; mostly empty.
  const std::string& GetHint() const { return FHint; }
  // "" for a row that is hidden.
  const std::string& GetValueText() const { return FValueText; }
  bool IsVisible() const { return FVisible; }
  bool IsValid() const { return FValid; }
  TGlobalValueGroup GetGroup() const { return FGroup; }
  const TGlobalValueAction& GetAction() const { return FAction; }

private:
  friend class TGlobalValuesList;
  friend struct TGlobalValuesBuilder;

  enum class TValidity {
    Ignored,         // a text of the design: always shown
    Cycle,           // the rule of the cycle's stroke
    SelectedSegment, // the rule of the selected segment's stroke
  };

  std::string FCaption;
  std::string FHint;
  TGlobalValueGroup FGroup = TGlobalValueGroup::None;
  TGlobalValueAction FAction;
  // The value while the row is valid.
  std::function<std::string()> FValue;
  // Replaces the caption at every update when set.
  std::function<std::string()> FCaptionUpdate;
  TValidity FValidity = TValidity::Ignored;
  bool FVisible = true;
  bool FValid = true;
  std::string FValueText;
};

// A collapsible section of rows.
class TGlobalValueSection {
public:
  const std::string& GetCaption() const { return FCaption; }
  const std::vector<TGlobalValueRow>& GetRows() const { return FRows; }
  bool IsExpanded() const { return FExpanded; }
  // Hidden sections have no line in the list at all.
  bool IsVisible() const { return FVisible; }
  // Left out of the report's table of global values.
  bool HasNoGlobValues() const { return FNoGlobValues; }
  // Starts a new column of the report's table.
  bool StartsNewPrintColumn() const { return FNewPrintCol; }

private:
  friend class TGlobalValuesList;
  friend struct TGlobalValuesBuilder;

  std::string FCaption;
  std::vector<TGlobalValueRow> FRows;
  bool FExpanded = false;
  bool FNoGlobValues = false;
  bool FNewPrintCol = false;
  bool FVisible = true;
};

// One line of the list as shown: a section line (Row -1) or a row line.
struct TGlobalValueLine {
  int Section = 0;
  int Row = -1;
  bool IsSection() const { return Row < 0; }
  friend bool operator==(const TGlobalValueLine&, const TGlobalValueLine&) = default;
};

// The global values list of the main window without its widget: the fixed
// table of sections and rows over the workspace's design (settings of the
// system, data of the chosen motor, characteristic results of the cycle and
// of the selected segment), which rows are shown for the mode and the
// components, which are valid, their value texts in the display units, what
// a double click on each does, and which sections are expanded. The printed
// report walks the same sections.
//
// The workspace owns one and updates it at every refresh, and the rows of
// the selected segment whenever the selection changes.
class TGlobalValuesList {
public:
  // AWorkspace must outlive the list.
  explicit TGlobalValuesList(TDesignWorkspace& AWorkspace);
  TGlobalValuesList(const TGlobalValuesList&) = delete;
  TGlobalValuesList& operator=(const TGlobalValuesList&) = delete;

  // Visibility of rows and sections, validity and every value text.
  void Update();
  // The value texts of the selected-segment rows only.
  void UpdateSelectedSegmentRows();

  int GetSectionCount() const { return static_cast<int>(FSections.size()); }
  // Fails outside 0..count-1.
  const TGlobalValueSection& GetSection(int AIndex) const;
  // The row of a row line; fails for a section line or one out of range.
  const TGlobalValueRow& GetRow(const TGlobalValueLine& ALine) const;
  // The first row with ACaption that is visible, or else the first with
  // it; null when there is none. For tests and the report.
  const TGlobalValueRow* FindRow(const std::string& ACaption) const;

  // The lines as listed: each visible section, and when it is expanded its
  // visible rows.
  std::vector<TGlobalValueLine> GetLines() const;
  void SetExpanded(int ASection, bool AExpanded);
  void ToggleExpanded(int ASection);

  // What Ctrl+C copies for a line: the row's value text; nothing for a
  // section line.
  std::string GetCopyText(const TGlobalValueLine& ALine) const;

private:
  void UpdateVisibility();
  void UpdateValidity();
  void UpdateRow(TGlobalValueRow& ARow);

  TDesignWorkspace& FWorkspace;
  std::vector<TGlobalValueSection> FSections;
  int FSecondMotorSection = -1;
  // The rows of the selected segment.
  std::vector<TGlobalValueLine> FSelectedSegmentRows;
};

} // namespace strovia
