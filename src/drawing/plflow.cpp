/*
 * Collects a flow's items in the order they are added, each stamped with the flow's current font
 * and alignment. AddText cuts text into words, tabs and line breaks. Tables and inline objects
 * created here are owned in separate vectors while the items point at them, and Clear drops both
 * together. Tab stops stay sorted for the layout to read.
 */
#include "drawing/plflow.h"

#include "drawing/pldrawingframe.h"
#include "drawing/plframe.h"
#include "drawing/plpicture.h"
#include "drawing/pltable.h"

#include <algorithm>

namespace strovia {

TPLFlow::TPLFlow() = default;
TPLFlow::~TPLFlow() = default;

void TPLFlow::AddTabStop(int APosition, TPLAlign AKind) {
  // upper_bound puts a new stop after any stops at the same position, so equal positions keep the
  // order they were added in: stops 100 and 500 plus a new 500 give 100, 500, then the new 500.
  const auto Where =
      std::upper_bound(FTabStops.begin(), FTabStops.end(), APosition,
                       [](int APos, const TPLTabStop& AStop) { return APos < AStop.Position; });
  FTabStops.insert(Where, TPLTabStop{APosition, AKind});
}

TPLFlowItem& TPLFlow::Push(TPLFlowItem::TKind AKind) {
  // The reference is valid only until the next push, which may reallocate FItems, so every caller
  // fills it in at once.
  TPLFlowItem& Item = FItems.emplace_back();
  Item.Kind = AKind;
  Item.Font = FFont;
  Item.Align = FAlign;
  return Item;
}

void TPLFlow::PushWord(const QString& AWord, bool AGlued) {
  // Longer words go on in further words glued to the first one.
  for (qsizetype Start = 0; Start < AWord.size(); Start += MaxWordLength) {
    // An empty word adds nothing. A 600-character word gives pieces of 255, 255 and 90 characters,
    // and the last two are glued.
    TPLFlowItem& Item = Push(TPLFlowItem::TKind::Word);
    Item.Text = AWord.mid(Start, MaxWordLength);
    Item.Glued = AGlued || Start > 0;
  }
}

void TPLFlow::AddText(const QString& AText) {
  QString Word;
  bool WordStarted = false;
  const auto EndWord = [&] {
    if (WordStarted)
      PushWord(Word, false);
    Word.clear();
    WordStarted = false;
  };
  const auto Append = [&](QChar AChar) {
    Word += AChar;
    WordStarted = true;
  };
  const qsizetype Length = AText.size();
  for (qsizetype i = 0; i < Length; ++i) {
    const QChar C = AText.at(i);
    // A backslash at the very end of the text fails this test and is kept as an ordinary
    // character.
    if (C == u'\\' && i + 1 < Length) {
      const QChar Next = AText.at(i + 1);
      if (Next == u'n') {
        EndWord();
        AddLineBreak();
        ++i;
        continue;
      }
      if (Next == u't') {
        EndWord();
        AddTab();
        ++i;
        continue;
      }
      if (Next == u'_') {
        Append(u' ');
        ++i;
        continue;
      }
      if (Next == u'\\') {
        Append(u'\\');
        ++i;
        continue;
      }
      // Any other escape keeps the backslash and does not skip the next character, which is read
      // as usual on the next pass, so "\x" stays "\x".
      Append(C);
      continue;
    }
    if (C == u' ') {
      EndWord();
    } else if (C == u'\r') {
      EndWord();
      AddLineBreak();
    } else if (C == u'\n') {
      // A line feed after a carriage return is part of that line end; a
      // line feed of its own (as text edited on this system has) breaks.
      if (i == 0 || AText.at(i - 1) != u'\r') {
        EndWord();
        AddLineBreak();
      }
    } else if (C == u'\t') {
      EndWord();
      AddTab();
    } else {
      Append(C);
    }
  }
  EndWord();
}

void TPLFlow::AddWord(const QString& AWord) {
  if (!AWord.isEmpty())
    PushWord(AWord, false);
}

void TPLFlow::AddLineBreak() {
  Push(TPLFlowItem::TKind::LineBreak);
}

void TPLFlow::AddTab() {
  Push(TPLFlowItem::TKind::Tab);
}

void TPLFlow::AddPageBreak() {
  Push(TPLFlowItem::TKind::PageBreak);
}

TPLTable& TPLFlow::AddTable(std::vector<int> AColumnWidths) {
  // The table sits on the heap, so the item's pointer stays valid when FOwnedTables grows. Its
  // cells start with the flow's current font and alignment.
  auto Table = std::make_unique<TPLTable>(std::move(AColumnWidths));
  Table->SetCellFont(FFont);
  Table->SetCellAlignment(FAlign);
  TPLTable& Result = *Table;
  FOwnedTables.push_back(std::move(Table));
  Push(TPLFlowItem::TKind::Table).Table = &Result;
  return Result;
}

TPLFrame& TPLFlow::AddFrame(int AWidth, int AHeight) {
  auto Frame = std::make_unique<TPLFrame>(AWidth, AHeight);
  Frame->SetFont(FFont);
  Frame->SetAlignment(FAlign);
  TPLFrame& Result = *Frame;
  AddInline(std::move(Frame));
  return Result;
}

TPLPicture& TPLFlow::AddPicture(const QImage& AImage, int AWidth, int AHeight) {
  // AddInline returns the very object just created, so the downcast matches its type.
  return static_cast<TPLPicture&>(AddInline(std::make_unique<TPLPicture>(AImage, AWidth, AHeight)));
}

TPLDrawingFrame& TPLFlow::AddDrawingFrame(int AWidth, int AHeight) {
  return static_cast<TPLDrawingFrame&>(
      AddInline(std::make_unique<TPLDrawingFrame>(AWidth, AHeight)));
}

TPLInline& TPLFlow::AddInline(std::unique_ptr<TPLInline> AObject) {
  TPLInline& Result = *AObject;
  FOwnedObjects.push_back(std::move(AObject));
  AddInline(Result);
  return Result;
}

void TPLFlow::AddInline(TPLInline& AObject) {
  Push(TPLFlowItem::TKind::Object).Object = &AObject;
}

void TPLFlow::Clear() {
  FItems.clear();
  FOwnedObjects.clear();
  FOwnedTables.clear();
}

} // namespace strovia
