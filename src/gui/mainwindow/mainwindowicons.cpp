/*
 * Maps each TMainWindowIcon to an SVG file in this library's Qt resources, under ":/mainwindow/".
 * The resources are registered once, on the first request.
 */
#include "gui/mainwindow/mainwindowicons.h"

#include <QString>

// Resources of a static library are registered by hand.
static void InitMainWindowResources() {
  Q_INIT_RESOURCE(mainwindow);
}

namespace strovia {

namespace {

// A value not handled in the switch falls back to the "about" picture.
const char* FileOf(TMainWindowIcon AIcon) {
  switch (AIcon) {
  case TMainWindowIcon::NewLinear:
    return "new-linear";
  case TMainWindowIcon::NewRotary:
    return "new-rotary";
  case TMainWindowIcon::Open:
    return "open";
  case TMainWindowIcon::Save:
    return "save";
  case TMainWindowIcon::SaveAs:
    return "save-as";
  case TMainWindowIcon::Export:
    return "export";
  case TMainWindowIcon::Print:
    return "print";
  case TMainWindowIcon::GlobalSettings:
    return "settings";
  case TMainWindowIcon::MeasurementSettings:
    return "units";
  case TMainWindowIcon::Centering:
    return "centering";
  case TMainWindowIcon::AddSegment:
    return "segment-add";
  case TMainWindowIcon::DeleteSegment:
    return "segment-delete";
  case TMainWindowIcon::EditSegment:
    return "segment-edit";
  case TMainWindowIcon::MoveLeft:
    return "segment-left";
  case TMainWindowIcon::MoveRight:
    return "segment-right";
  case TMainWindowIcon::Efficiency:
    return "efficiency";
  case TMainWindowIcon::About:
    return "about";
  case TMainWindowIcon::Tutorial:
    return "tutorial";
  case TMainWindowIcon::Bom:
    return "bom";
  case TMainWindowIcon::Undo:
    return "undo";
  case TMainWindowIcon::Redo:
    return "redo";
  case TMainWindowIcon::Copy:
    return "copy";
  case TMainWindowIcon::Paste:
    return "paste";
  case TMainWindowIcon::AddRow:
    return "add-row";
  case TMainWindowIcon::SectionCollapsed:
    return "section-collapsed";
  case TMainWindowIcon::SectionExpanded:
    return "section-expanded";
  }
  return "about";
}

} // namespace

// The function-local static runs the registration once, thread-safe under C++ rules, before the
// first QIcon is built. For example, Save gives ":/mainwindow/save.svg".
QIcon MainWindowIcon(TMainWindowIcon AIcon) {
  static const bool Registered = [] {
    InitMainWindowResources();
    return true;
  }();
  (void)Registered;
  return QIcon(QStringLiteral(":/mainwindow/") + QLatin1String(FileOf(AIcon)) +
               QStringLiteral(".svg"));
}

} // namespace strovia
