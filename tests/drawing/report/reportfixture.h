#pragma once

// A workspace on the shipped catalogue for the report tests, and the texts
// a document draws, recorded page by page.

#include "drawing/plcontext.h"
#include "drawing/pldocument.h"
#include "drawing/plrecordingdevice.h"
#include "workspace/workspacetestsupport.h"

#include <QByteArray>
#include <QFontMetricsF>
#include <QPainter>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace strovia::test {

struct TReportWorkspace {
  TReportWorkspace() : Workspace(User, TestOptions(Folder.Path())) {}
  void Load(const std::string& AExample) {
    Workspace.LoadDesignFile(STROVIA_SOURCE_DIR "/examples/" + AExample);
  }

  TTestFolder Folder;
  TScriptedUser User;
  TDesignWorkspace Workspace;
};

// A text as drawn, with its box in logical units.
struct TDrawnText {
  QString Text;
  QRectF Box;
  QRectF Clip;
};

// Draws page APage of ADoc (rendered for ADevice) and returns its texts.
inline std::vector<TDrawnText> DrawnTexts(TPLDocument& ADoc, TPLRecordingDevice& ADevice,
                                          TPLContext& ACtx, int APage) {
  ADevice.Clear();
  {
    QPainter Painter(&ADevice);
    ACtx.SetPainter(&Painter);
    ADoc.DrawPage(ACtx, APage);
    ACtx.SetPainter(nullptr);
  }
  std::vector<TDrawnText> Texts;
  for (const TPLRecordedText& Text : ADevice.GetTexts()) {
    const QFontMetricsF Metrics(Text.Font, &ADevice);
    const QRectF Box(Text.Position.x(), Text.Position.y() - Metrics.ascent(),
                     Metrics.horizontalAdvance(Text.Text), Metrics.height());
    Texts.push_back({Text.Text, Box, Text.Clip});
  }
  return Texts;
}

inline QString JoinTexts(const std::vector<TDrawnText>& ATexts) {
  QStringList Parts;
  for (const TDrawnText& Text : ATexts)
    Parts << Text.Text;
  return Parts.join(QLatin1Char(' '));
}

// The text of a PDF as "pdftotext -layout" gives it, pages separated by
// form feeds; AOptions adds pdftotext's page and area options.
inline std::string PdfText(const QByteArray& APdf, const std::filesystem::path& AFolder,
                           const std::string& AOptions = {}) {
  const std::filesystem::path File = AFolder / "report.pdf";
  std::ofstream(File, std::ios::binary).write(APdf.constData(), APdf.size());
  const std::string Command =
      "pdftotext -layout " + AOptions + " '" + File.string() + "' - 2>/dev/null";
  std::string Text;
  if (FILE* Pipe = ::popen(Command.c_str(), "r")) {
    char Buffer[4096];
    for (std::size_t Read; (Read = std::fread(Buffer, 1, sizeof Buffer, Pipe)) > 0;)
      Text.append(Buffer, Read);
    ::pclose(Pipe);
  }
  return Text;
}

} // namespace strovia::test
