#pragma once

#include <QIcon>

namespace strovia {

// The pictures of the main window's commands and lists (our own SVGs).
enum class TMainWindowIcon {
  NewLinear,
  NewRotary,
  Open,
  Save,
  SaveAs,
  Export,
  Print,
  GlobalSettings,
  MeasurementSettings,
  Centering,
  AddSegment,
  DeleteSegment,
  EditSegment,
  MoveLeft,
  MoveRight,
  Efficiency,
  About,
  Tutorial,
  Bom,
  Undo,
  Redo,
  Copy,
  Paste,
  AddRow,
  SectionCollapsed,
  SectionExpanded,
};

QIcon MainWindowIcon(TMainWindowIcon AIcon);

} // namespace strovia
