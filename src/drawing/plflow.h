#pragma once

#include "drawing/pldefs.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QImage;

namespace strovia {

class TPLDrawingFrame;
class TPLFrame;
class TPLInline;
class TPLPicture;
class TPLTable;

// A tab stop of a flow: its position from the flow's left edge (logical
// units) and how the text after the tab lines up with it.
struct TPLTabStop {
  int Position = 0;
  TPLAlign Kind = TPLAlign::Left;
};

// One element of a flow as the layout sees it.
struct TPLFlowItem {
  enum class TKind : std::uint8_t { Word, Tab, LineBreak, PageBreak, Object, Table };
  TKind Kind = TKind::Word;
  // A word that continues the previous one without a blank (the rest of a
  // word longer than the longest word a flow holds).
  bool Glued = false;
  TPLAlign Align = TPLAlign::Left;
  int Font = 0;
  QString Text;
  TPLInline* Object = nullptr;
  TPLTable* Table = nullptr;
};

// The content of a frame, a table cell, the document body, header or
// footer: a sequence of words, tabs, line breaks, page breaks, inline
// objects (frames, pictures) and tables, laid out line by line across the
// flow's width. Items take the flow's current font index and alignment at
// the time they are added; the tab stops belong to the flow as a whole.
//
// Composing:
//   Flow.SetFont(1);
//   Flow.AddText(u"Title:\\t"_s);          // flowing text with escapes
//   Flow.SetFont(0);
//   Flow.AddText(ToQString(Info));
//   Flow.AddLineBreak();
//   TPLTable& Table = Flow.AddTable({9000, 9000});
class TPLFlow {
public:
  // The longest word a flow holds; longer words continue in a further word
  // that is drawn without a blank in between.
  static constexpr int MaxWordLength = 255;

  TPLFlow();
  virtual ~TPLFlow();
  TPLFlow(const TPLFlow&) = delete;
  TPLFlow& operator=(const TPLFlow&) = delete;

  // Font index (into the document's fonts) of the items added from now on.
  void SetFont(int AFontIndex) { FFont = AFontIndex; }
  int GetFont() const { return FFont; }
  // Alignment of the lines that begin with items added from now on.
  void SetAlignment(TPLAlign AAlign) { FAlign = AAlign; }
  TPLAlign GetAlignment() const { return FAlign; }

  // Explicit tab stops, kept sorted by position; past the last one the
  // document's automatic tab width applies.
  void AddTabStop(int APosition, TPLAlign AKind = TPLAlign::Left);
  void ClearTabStops() { FTabStops.clear(); }
  const std::vector<TPLTabStop>& GetTabStops() const { return FTabStops; }

  // Flowing text: words split at blanks; a carriage return, a line feed that
  // does not follow one, or the escape "\n" breaks the line; a tab character
  // or "\t" inserts a tab; "\_" is a blank inside a word (non-breaking
  // space); "\\" a backslash. A backslash before any other character is
  // kept as it is.
  void AddText(const QString& AText);
  // One unbreakable word, taken literally (blanks and backslashes included).
  void AddWord(const QString& AWord);
  void AddLineBreak();
  void AddTab();
  // Continues the flow on a new page (the document body); elsewhere it acts
  // as a line break.
  void AddPageBreak();

  // Objects owned by the flow. Column widths of a table: a positive width is
  // fixed, TPLTable::RestWidth shares what the fixed columns leave and
  // TPLTable::ContentWidth fits the column's widest content.
  TPLTable& AddTable(std::vector<int> AColumnWidths);
  // A frame of the given outer size; a width of 0 takes the flow's width and
  // a height of 0 the height of the frame's content.
  TPLFrame& AddFrame(int AWidth = 0, int AHeight = 0);
  // A picture scaled to AWidth x AHeight; when one of them is 0 it follows
  // from the other through the image's aspect ratio.
  TPLPicture& AddPicture(const QImage& AImage, int AWidth, int AHeight);
  TPLDrawingFrame& AddDrawingFrame(int AWidth, int AHeight);
  // Takes ownership of any inline object.
  TPLInline& AddInline(std::unique_ptr<TPLInline> AObject);
  // Places an object owned elsewhere; it must stay alive as long as this
  // flow may be rendered or drawn.
  void AddInline(TPLInline& AObject);

  // Removes every item (and the objects the flow owns); the font, alignment
  // and tab stops stay.
  void Clear();
  bool IsEmpty() const { return FItems.empty(); }
  const std::vector<TPLFlowItem>& GetItems() const { return FItems; }

private:
  TPLFlowItem& Push(TPLFlowItem::TKind AKind);
  void PushWord(const QString& AWord, bool AGlued);

  std::vector<TPLFlowItem> FItems;
  std::vector<std::unique_ptr<TPLInline>> FOwnedObjects;
  std::vector<std::unique_ptr<TPLTable>> FOwnedTables;
  std::vector<TPLTabStop> FTabStops;
  int FFont = 0;
  TPLAlign FAlign = TPLAlign::Left;
};

} // namespace strovia
