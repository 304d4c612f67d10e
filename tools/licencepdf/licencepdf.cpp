// Builds the licence document of the program folder at build time: a short
// introduction (Markdown) followed by the full licence text, laid out by
// Qt's text document and written with QPdfWriter.
//
//   strovia-licencepdf OUT.pdf INTRO.md LICENCE.txt

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>

namespace {

bool ReadText(const char* APath, QString& AText) {
  QFile File(QString::fromLocal8Bit(APath));
  if (!File.open(QIODevice::ReadOnly | QIODevice::Text)) {
    std::fprintf(stderr, "strovia-licencepdf: cannot read %s\n", APath);
    return false;
  }
  AText = QString::fromUtf8(File.readAll());
  return true;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: strovia-licencepdf OUT.pdf INTRO.md LICENCE.txt\n");
    return 1;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication Application(argc, argv);

  QString Intro;
  QString Licence;
  if (!ReadText(argv[2], Intro) || !ReadText(argv[3], Licence))
    return 1;

  QTextDocument Document;
  Document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
  QTextCursor Cursor(&Document);
  Cursor.insertMarkdown(Intro);

  // The licence starts on a page of its own, in a fixed-pitch font so its
  // indented sections keep their shape.
  QTextBlockFormat LicenceBlock;
  LicenceBlock.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  QTextCharFormat LicenceChars;
  QFont Fixed(QStringLiteral("Liberation Mono"), 8);
  Fixed.setStyleHint(QFont::Monospace);
  LicenceChars.setFont(Fixed);
  // One block per line; only the first breaks the page (a block made by
  // inserting a line break would inherit the break).
  Cursor.movePosition(QTextCursor::End);
  const QStringList Lines = Licence.split(u'\n');
  Cursor.insertBlock(LicenceBlock, LicenceChars);
  Cursor.insertText(Lines.value(0), LicenceChars);
  for (qsizetype Index = 1; Index < Lines.size(); ++Index) {
    Cursor.insertBlock(QTextBlockFormat(), LicenceChars);
    Cursor.insertText(Lines[Index], LicenceChars);
  }

  QPdfWriter Writer(QString::fromLocal8Bit(argv[1]));
  Writer.setTitle(QStringLiteral("Strovia licence information"));
  Writer.setCreator(QStringLiteral("Strovia"));
  Writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter));
  Document.print(&Writer);
  return 0;
}
