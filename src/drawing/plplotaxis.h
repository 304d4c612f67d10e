#pragma once

#include <QPoint>
#include <QString>

namespace strovia {

class TPLContext;
class TPLDocument;
class TPLPlotBox;

enum TPlotAxisStyle { pasLeft, pasRight, pasTop, pasBottom };
enum TGraphMode { pgmNormal, pgmNoDraw };
enum TGraphicAction { gaRender, gaExtent, gaDraw };

// One axis of a plot box: the value range it shows (start value and span),
// its division marks (a value that carries a mark and the distance between
// marks), and after a render pass where it lies in the frame's client area
// (origin: where the start value sits; vector: the logical span of the
// axis). Labels and caption use the document font FontIndex.
class TPLPlotAxis {
public:
  TPLPlotAxis(TPLPlotBox& AOwner, TPlotAxisStyle AStyle);
  TPLPlotAxis(const TPLPlotAxis&) = delete;
  TPLPlotAxis& operator=(const TPLPlotAxis&) = delete;

  TPLPlotBox& GetOwner() const { return FOwner; }
  TPlotAxisStyle GetStyle() const { return FStyle; }
  void SetStyle(TPlotAxisStyle AStyle) { FStyle = AStyle; }
  double GetStartValue() const { return FStartValue; }
  void SetStartValue(double AValue) { FStartValue = AValue; }
  double GetSpaceValue() const { return FSpaceValue; }
  void SetSpaceValue(double AValue) { FSpaceValue = AValue; }
  double GetDivOrigin() const { return FDivOrigin; }
  void SetDivOrigin(double AValue) { FDivOrigin = AValue; }
  double GetDivWidth() const { return FDivWidth; }
  void SetDivWidth(double AValue) { FDivWidth = AValue; }
  const QString& GetCaption() const { return FCaption; }
  void SetCaption(const QString& ACaption) { FCaption = ACaption; }
  int GetDigits() const { return FDigits; }
  void SetDigits(int ADigits) { FDigits = ADigits; }
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool AVisible) { FVisible = AVisible; }
  int GetFontIndex() const { return FFontIndex; }
  void SetFontIndex(int AIndex) { FFontIndex = AIndex; }

  // Layout results (client coordinates of the owner, logical units).
  QPoint GetOrigin() const { return FOrigin; }
  QPoint GetVector() const { return FVector; }
  int GetSpacing() const { return FSpacing; }
  int GetLabelSize() const { return FLabelSize; }
  int GetFirstDivIndex() const { return FFirstDivIndex; }
  int GetLastDivIndex() const { return FLastDivIndex; }
  // The division indices from the lowest to the highest; false when the
  // axis has no marks.
  bool GetDivisionRange(int& ALow, int& AHigh) const;
  // The value of division mark AIndex.
  double GetDivValue(int AIndex) const;

  // Value to logical coordinate along one direction, rounded to whole
  // units, as plain numbers for loops that map many values.
  struct TMapping {
    double Start;
    double Factor;
    int Origin;
    int Map(double AValue) const { return RoundToUnits((AValue - Start) * Factor) + Origin; }
  };
  TMapping GetMappingX() const { return Mapping(FVector.x(), FOrigin.x()); }
  TMapping GetMappingY() const { return Mapping(FVector.y(), FOrigin.y()); }
  // Value to logical coordinate and back.
  int PcToLcX(double AValue) const { return GetMappingX().Map(AValue); }
  int PcToLcY(double AValue) const { return GetMappingY().Map(AValue); }
  double LcToPcX(double ACoordinate) const;
  double LcToPcY(double ACoordinate) const;

  // What the axis needs around the grid (gaExtent).
  struct TNeeds {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int MinLeft = 0;
    int MinTop = 0;
    int MinRight = 0;
    int MinBottom = 0;
  };
  const TNeeds& GetNeeds() const { return FNeeds; }

  // gaExtent: measures the axis and states its needs; gaRender: lies along
  // the owner's grid and computes its division range; gaDraw: labels and
  // caption, with AClient the owner's client area in page coordinates.
  void Execute(TGraphicAction AAction, const TPLDocument& ADoc, TPLContext& ACtx,
               QPoint AClient = {});

private:
  // Half away from zero, as std::lround, without its cost in a curve's
  // inner loop; far-off and undefined values are held to a sane range.
  static int RoundToUnits(double AValue) {
    if (!(AValue > -1e9 && AValue < 1e9))
      return AValue >= 1e9 ? 1000000000 : AValue <= -1e9 ? -1000000000 : 0;
    return static_cast<int>(AValue < 0 ? AValue - 0.5 : AValue + 0.5);
  }
  // A span of zero maps every value onto the origin.
  TMapping Mapping(int AVector, int AOrigin) const {
    return {FStartValue, FSpaceValue == 0 ? 0.0 : AVector / FSpaceValue, AOrigin};
  }

  void Extent(const TPLDocument& ADoc, TPLContext& ACtx);
  void Render();
  void Draw(const TPLDocument& ADoc, TPLContext& ACtx, QPoint AClient) const;

  TPLPlotBox& FOwner;
  TPlotAxisStyle FStyle;
  double FStartValue = 0;
  double FSpaceValue = 1;
  double FDivOrigin = 0;
  double FDivWidth = 0;
  QPoint FOrigin;
  QPoint FVector;
  bool FVisible = true;
  int FDigits = 8;
  QString FCaption;
  int FFontIndex = 0;
  int FSpacing = 0;
  int FLabelSize = 0;
  int FLabelHeight = 0;
  int FFirstDivIndex = 0;
  int FLastDivIndex = -1;
  bool FHasDivisions = false;
  TNeeds FNeeds;
};

} // namespace strovia
