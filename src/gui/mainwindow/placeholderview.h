#pragma once

#include <QWidget>

namespace strovia {

// A view whose content this build does not have yet: its title and a line
// saying so, centred.
class TPlaceholderView : public QWidget {
  Q_OBJECT
public:
  TPlaceholderView(const QString& ATitle, const QString& AText, QWidget* AParent = nullptr);
};

} // namespace strovia
