/*
 * A read-only monospace text viewer. The constructor builds the memo and a Close button and puts
 * the no-information text in place. LoadInfo replaces that text with the file's UTF-8 contents
 * when the file opens. ShowInfo runs the dialog modally whatever LoadInfo returned.
 */
#include "gui/about/releaseinfo.h"

#include "exchange/programinfo.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace strovia {

TReleaseInfo::TReleaseInfo(QWidget* AParent) : QDialog(AParent), FMemo(new QPlainTextEdit(this)) {
  setWindowTitle(QStringLiteral("Release Information"));
  FMemo->setReadOnly(true);
  FMemo->setPlainText(QString::fromLatin1(NoReleaseInfoText));
  FMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Turning wrapping off keeps column-aligned release notes intact; long lines scroll horizontally
  // instead.
  FMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* Layout = new QVBoxLayout(this);
  Layout->addWidget(FMemo);
  Layout->addWidget(Buttons);
  // About 90 columns by 30 lines of the memo's font.
  const QFontMetrics Metrics(FMemo->font());
  resize(Metrics.horizontalAdvance(QString(92, u'x')), Metrics.lineSpacing() * 32);
}

bool TReleaseInfo::LoadInfo(const QString& AFileName) {
  QFile File(AFileName);
  if (!File.open(QIODevice::ReadOnly | QIODevice::Text))
    return false;
  // Text mode turns CRLF into LF before the bytes are decoded as UTF-8.
  FMemo->setPlainText(QString::fromUtf8(File.readAll()));
  return true;
}

void TReleaseInfo::ShowInfo(const QString& AFileName) {
  LoadInfo(AFileName);
  exec();
}

QString TReleaseInfo::GetText() const {
  return FMemo->toPlainText();
}

} // namespace strovia
