// Lays out the tutorial at build time: the Markdown text of the repository
// with the pictures the build rendered, through Qt's text document and
// QPdfWriter.
//
//   strovia-tutorialpdf OUT.pdf TUTORIAL.md PICTURE_FOLDER

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: strovia-tutorialpdf OUT.pdf TUTORIAL.md PICTURE_FOLDER\n");
    return 1;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication Application(argc, argv);

  QFile Source(QString::fromLocal8Bit(argv[2]));
  if (!Source.open(QIODevice::ReadOnly | QIODevice::Text)) {
    std::fprintf(stderr, "strovia-tutorialpdf: cannot read %s\n", argv[2]);
    return 1;
  }
  const QDir Pictures(QString::fromLocal8Bit(argv[3]));

  QPdfWriter Writer(QString::fromLocal8Bit(argv[1]));
  Writer.setTitle(QStringLiteral("Strovia tutorial"));
  Writer.setCreator(QStringLiteral("Strovia"));
  Writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter));

  QTextDocument Document;
  Document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
  Document.setMarkdown(QString::fromUtf8(Source.readAll()));

  // Every picture is loaded here, so a missing one fails the build instead
  // of leaving an empty frame; wide ones are scaled to the text width.
  const double TextWidth = Writer.pageLayout().paintRect(QPageLayout::Point).width();
  struct TPicture {
    int Position;
    int Length;
    QTextImageFormat Format;
  };
  std::vector<TPicture> Found;
  for (QTextBlock Block = Document.begin(); Block.isValid(); Block = Block.next())
    for (auto It = Block.begin(); !It.atEnd(); ++It) {
      const QTextFragment Fragment = It.fragment();
      if (Fragment.charFormat().isImageFormat())
        Found.push_back(
            {Fragment.position(), Fragment.length(), Fragment.charFormat().toImageFormat()});
    }
  for (TPicture& Picture : Found) {
    const QString Name = Picture.Format.name();
    const QImage Image(Pictures.filePath(Name));
    if (Image.isNull()) {
      std::fprintf(stderr, "strovia-tutorialpdf: cannot read the picture %s\n",
                   qPrintable(Pictures.filePath(Name)));
      return 1;
    }
    Document.addResource(QTextDocument::ImageResource, QUrl(Name), Image);
    // Pictures are rendered at twice the screen size: half of it in points.
    const double Width = std::min(TextWidth, Image.width() / 2.0);
    Picture.Format.setWidth(Width);
    Picture.Format.setHeight(Width * Image.height() / Image.width());
    QTextCursor Cursor(&Document);
    Cursor.setPosition(Picture.Position);
    Cursor.setPosition(Picture.Position + Picture.Length, QTextCursor::KeepAnchor);
    Cursor.setCharFormat(Picture.Format);
  }
  Document.print(&Writer);
  return 0;
}
