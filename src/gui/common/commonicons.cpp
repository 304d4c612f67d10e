#include "gui/common/commonicons.h"

#include <QString>

// Resources of a static library are registered by hand.
static void InitCommonResources() {
  Q_INIT_RESOURCE(common);
}

namespace strovia {

namespace {

QIcon ResourceIcon(const QString& AName) {
  // The resources live in a static library: make sure they are registered
  // before the first picture is asked for.
  static const bool Registered = [] {
    InitCommonResources();
    return true;
  }();
  (void)Registered;
  return QIcon(QStringLiteral(":/common/") + AName);
}

} // namespace

QIcon SeverityIcon(TWarningType AType) {
  switch (AType) {
  case wtError:
    return ResourceIcon(QStringLiteral("error.svg"));
  case wtWarning:
    return ResourceIcon(QStringLiteral("warning.svg"));
  case wtHint:
    return ResourceIcon(QStringLiteral("note.svg"));
  }
  return ResourceIcon(QStringLiteral("note.svg"));
}

QIcon ImageListIcon(int AImageId) {
  for (const TWarningType Type : {wtError, wtWarning, wtHint})
    if (GetWarningTypeImageId(Type) == AImageId)
      return SeverityIcon(Type);
  return ResourceIcon(QStringLiteral("ok.svg"));
}

QIcon ApplicationIcon() {
  return ResourceIcon(QStringLiteral("strovia.svg"));
}

} // namespace strovia
