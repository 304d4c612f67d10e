/*
 * Shows the bill-of-materials rows as a property/value list with the link in a line edit, and adds
 * Open and Copy action buttons. Both close the dialog with accept, except that a refused link
 * shows a warning and leaves the dialog open. SetBom clears and replaces everything shown.
 */
#include "gui/about/bomdialog.h"

#include "drawing/textcodec.h"
#include "ui_bomdialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace strovia {

TBomDialog::TBomDialog(QWidget* AParent)
    : QDialog(AParent), FUi(std::make_unique<Ui::BomDialog>()) {
  FUi->setupUi(this);
  FOpenButton = FUi->ButtonBox->addButton(QStringLiteral("Open"), QDialogButtonBox::ActionRole);
  FCopyButton = FUi->ButtonBox->addButton(QStringLiteral("Copy"), QDialogButtonBox::ActionRole);
  connect(FOpenButton, &QPushButton::clicked, this, &TBomDialog::Open);
  connect(FCopyButton, &QPushButton::clicked, this, &TBomDialog::Copy);
}

TBomDialog::~TBomDialog() = default;

void TBomDialog::SetBom(const TBomLink& ALink) {
  FUi->RowList->clear();
  for (const TBomRow& Row : ALink.Rows)
    FUi->RowList->addTopLevelItem(
        new QTreeWidgetItem(QStringList{ToQString(Row.Property), ToQString(Row.Value)}));
  // Only the property column is fitted to its contents; the header decides the value column's
  // width.
  FUi->RowList->resizeColumnToContents(0);
  FUrl = ToQString(ALink.Url);
  FUi->UrlEdit->setText(FUrl);
  // Putting the cursor at 0 makes a long URL show its beginning rather than its end.
  FUi->UrlEdit->setCursorPosition(0);
}

void TBomDialog::Open() {
  const QString Refused = OpenWebLink(FUrl, FShell);
  if (!Refused.isEmpty()) {
    QMessageBox::warning(this, QString(), Refused);
    return;
  }
  accept();
}

void TBomDialog::Copy() {
  QGuiApplication::clipboard()->setText(FUrl);
  accept();
}

} // namespace strovia
