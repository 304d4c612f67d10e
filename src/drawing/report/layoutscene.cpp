/*
 * Builds the TLayoutScene of the design's layout configuration. It first checks for a linear motor
 * with layout data. It then places stator and slider along the axis with their decoded pictures
 * and decides which one moves. From the configuration's lengths and stroke limits it derives the
 * dimensions, the reference position, the note and the overall extent. Captions carry lengths
 * formatted by AUnits in the default length unit.
 */
#include "drawing/report/layoutscene.h"

#include "data/convertdatafactory.h"
#include "data/convertunitid.h"
#include "data/globdata.h"
#include "data/layoutconfig.h"
#include "data/layoutdata.h"
#include "data/motordata.h"
#include "drawing/report/flowtext.h"

#include <algorithm>
#include <utility>

namespace strovia {

namespace {

// The pixel columns of both ends and the axis row belong to the picture; bytes that fail to decode
// leave a null image, drawn as a box.
void SetPicture(TLayoutPart& APart, const std::string& ABytes, int AAxis, TPixelPoint ABack,
                TPixelPoint AFront, bool AFlip) {
  APart.Image = DecodeCatalogPicture(ABytes);
  APart.PixAxis = AAxis;
  APart.PixBack = ABack.X;
  APart.PixFront = AFront.X;
  if (AFlip && !APart.Image.isNull()) {
    // A reversed slider: the picture is mirrored, and its ends with it.
    const int Width = APart.Image.width();
    APart.Image = APart.Image.mirrored(true, false);
    // Mirroring swaps the ends: at width 400, back 20 and front 300 become back 100 and front 380.
    APart.PixBack = Width - AFront.X;
    APart.PixFront = Width - ABack.X;
  }
  // Ends out of order leave no pixel span, so the part falls back to a box, which also keeps
  // PlacePart's divisor positive.
  if (APart.PixFront <= APart.PixBack)
    APart.Image = QImage();
}

} // namespace

TLayoutScene BuildLayoutScene(const TGlobData& AGlob, const TConvertDataFactory& AUnits) {
  TLayoutScene Scene;
  const TMotorData* Motor = AGlob.GetMotorData();
  // A scene that is not valid carries only its message, which the drawing shows centred.
  if (AGlob.GetMode() != gmodLinear || Motor == nullptr || !Motor->IsLinear()) {
    Scene.Message = "The layout drawing shows linear motors only.";
    return Scene;
  }
  const TLayoutConfig& C = AGlob.GetLayoutConfig();
  const TLayoutData* Layout = C.GetLayoutData();
  if (Layout == nullptr) {
    Scene.Message = "The catalogue has no layout data for the motor " + Motor->GetName() + ".";
    return Scene;
  }
  const auto Length = [&](double AValue) { return AUnits.ToDefaultStr(uidLength, AValue); };
  Scene.Valid = true;
  Scene.Title = C.GetTitle();

  // The frame of the drawing puts the stator's front end at 0; the slider's
  // front end is then at ZP when the motor stands at position 0.
  TLayoutPart Stator;
  Stator.IsStator = true;
  // The stator reaches from -StLen to 0.
  Stator.Back = -C.GetStLen();
  Stator.Front = 0;
  SetPicture(Stator, C.GetPriImage(), Layout->GetPriPixVertRef(), Layout->GetPriPixRefBack(),
             Layout->GetPriPixRefFront(), false);
  TLayoutPart Slider;
  Slider.IsStator = false;
  // The slider's front lies at ZP and its back SdLen behind it.
  Slider.Back = C.GetZP() - C.GetSdLen();
  Slider.Front = C.GetZP();
  SetPicture(Slider, C.GetSecImage(), Layout->GetSecPixVertRef(), Layout->GetSecPixRefBack(),
             Layout->GetSecPixRefFront(), C.GetFlipSecImage());

  // Displacements of the moving part for a range of motor positions: the
  // slider moves with the position, a moving stator against it.
  const bool MovingSlider = C.GetMovingSlider();
  // A moving stator maps a motor range onto its negated, reversed range: 0.1 to 0.4 gives -0.4 to
  // -0.1. The pair always comes back ordered low, high.
  const auto Displacement = [&](double AMin, double AMax) {
    const double A = MovingSlider ? AMin : -AMax;
    const double B = MovingSlider ? AMax : -AMin;
    return std::pair{std::min(A, B), std::max(A, B)};
  };
  Scene.Fixed = MovingSlider ? Stator : Slider;
  Scene.Moving = MovingSlider ? Slider : Stator;
  const auto [Low, High] = Displacement(C.GetAsMin(), C.GetAsMax());
  Scene.MovingLow = Low;
  Scene.MovingHigh = High;
  // The user's position grows with the displacement at the same rate.
  const double UserAtZero = C.GetActStrokeMin() - Low;
  const double MovingFront = Scene.Moving.Front;
  const auto Range = [&](const char* ACaption, std::pair<double, double> ADisplacement) {
    const auto [From, To] = ADisplacement;
    // The caption gives the range's length and the user positions of its ends; the line runs along
    // the moving part's front ends and lies below the pictures.
    return TLayoutDimension{std::string(ACaption) + ": " + Length(To - From) + " (" +
                                Length(UserAtZero + From) + " to " + Length(UserAtZero + To) + ")",
                            MovingFront + From, MovingFront + To, false};
  };

  const bool Extended = Motor->HasPropFlag(mpfExtendedStroke);
  const auto MaxStroke = Displacement(C.GetEsMin(), C.GetEsMax());
  const auto Installation = [&](const char* ACaption, std::pair<double, double> ADisplacement) {
    // The installation space runs from the furthest-back end of the fixed part and the shifted
    // moving part to the furthest-forward end.
    const double From = std::min({Scene.Fixed.Back, Scene.Moving.Back + ADisplacement.first});
    const double To = std::max({Scene.Fixed.Front, Scene.Moving.Front + ADisplacement.second});
    return TLayoutDimension{std::string(ACaption) + ": " + Length(To - From), From, To, true};
  };
  const auto PartLength = [&](const TLayoutPart& APart, double AShift, bool AAbove) {
    return TLayoutDimension{std::string(APart.IsStator ? "Stator Length" : "Slider Length") + ": " +
                                Length(APart.Front - APart.Back),
                            APart.Back + AShift, APart.Front + AShift, AAbove};
  };
  // A hidden slider loses its length line, while a stator's length is always listed.
  const bool ShowSliderLength = !C.GetHiddenSlider();

  Scene.Dimensions.push_back(Installation(Extended ? "Installation Space (Extended Stroke)"
                                                   : "Installation Space (Max. Stroke)",
                                          MaxStroke));
  Scene.Dimensions.push_back(Installation("Installation Space (Cycle)", {Low, High}));
  if (Scene.Fixed.IsStator || ShowSliderLength)
    Scene.Dimensions.push_back(PartLength(Scene.Fixed, 0, true));
  if (Scene.Moving.IsStator || ShowSliderLength)
    Scene.Dimensions.push_back(PartLength(Scene.Moving, Low, false));
  Scene.Dimensions.push_back(Range("Cycle Stroke", {Low, High}));
  Scene.Dimensions.push_back(Range("Standard Stroke SS", Displacement(C.GetSsMin(), C.GetSsMax())));
  Scene.Dimensions.push_back(Range(Extended ? "Extended Stroke ES" : "Max. Stroke", MaxStroke));

  const double RefPos = AGlob.GetMotorConfig().RefPos;
  // The moving front at the displacement that reads RefPos for the user, RefPos minus UserAtZero.
  Scene.Reference = MovingFront + RefPos - UserAtZero;
  Scene.ReferenceCaption = "Reference Position: " + Length(RefPos);
  Scene.Note = std::string("The moving ") + (MovingSlider ? "slider" : "stator") +
               " is drawn at the cycle's lowest position (solid) and highest position (light).";

  // The extent covers both positions of the moving part, the reference and every dimension, so
  // AxisToPage puts them all on the axis.
  Scene.Min = std::min({Scene.Fixed.Back, Scene.Moving.Back + Low, Scene.Reference});
  Scene.Max = std::max({Scene.Fixed.Front, Scene.Moving.Front + High, Scene.Reference});
  for (const TLayoutDimension& Dimension : Scene.Dimensions) {
    Scene.Min = std::min({Scene.Min, Dimension.From, Dimension.To});
    Scene.Max = std::max({Scene.Max, Dimension.From, Dimension.To});
  }
  return Scene;
}

} // namespace strovia
