#pragma once

#include "exchange/bomlink.h"
#include "gui/about/linkopener.h"

#include <QDialog>
#include <memory>

class QPushButton;

namespace Ui {
class BomDialog;
}

namespace strovia {

// The bill-of-materials dialog ("Show BOM"): the rows of the current design
// unencoded, and the link. Rebuild it on every show:
//
//   TBomDialog Bom(this);
//   Bom.SetBom(BuildBomLink(Glob, Factory, Catalog.GetFiles(), Units));
//   Bom.exec();
//
// "Open" hands the link to the desktop shell (only an http or https link)
// and closes the dialog; "Copy" puts it on the clipboard and closes it.
class TBomDialog : public QDialog {
  Q_OBJECT
public:
  explicit TBomDialog(QWidget* AParent = nullptr);
  ~TBomDialog() override;

  void SetBom(const TBomLink& ALink);
  QString GetUrl() const { return FUrl; }
  void SetShell(TShellOpen AShell) { FShell = std::move(AShell); }

  void Open();
  void Copy();

private:
  std::unique_ptr<Ui::BomDialog> FUi;
  QPushButton* FOpenButton;
  QPushButton* FCopyButton;
  QString FUrl;
  TShellOpen FShell = DesktopShell();
};

} // namespace strovia
