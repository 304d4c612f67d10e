/*
 * Fills the layout panel's two selectors from the design's linear motor. There is one layout entry
 * per layout the motor returns for indices 0 to 4, and one moving-part entry per supported part.
 * Each list is paired with the values its entries stand for and with the position of the
 * configured entry.
 */
#include "drawing/report/layoutchoices.h"

#include "data/globdata.h"
#include "data/layoutdata.h"
#include "data/motordata.h"

namespace strovia {

namespace {

// " (connector)" -> "connector": the suffix is written for the end of a
// title, the entry puts it in parentheses of its own.
std::string BareSuffix(std::string AText) {
  // Only spaces are trimmed; First is npos just for an all-blank text, which becomes empty.
  const auto Trim = [&AText] {
    const std::size_t First = AText.find_first_not_of(' ');
    const std::size_t Last = AText.find_last_not_of(' ');
    AText = First == std::string::npos ? std::string() : AText.substr(First, Last - First + 1);
  };
  Trim();
  // One enclosing pair is removed and the inside is trimmed again: " ( connector ) " gives
  // "connector".
  if (AText.size() >= 2 && AText.front() == '(' && AText.back() == ')') {
    AText = AText.substr(1, AText.size() - 2);
    Trim();
  }
  return AText;
}

} // namespace

TLayoutChoices GetLayoutChoices(const TGlobData& AGlob) {
  TLayoutChoices Choices;
  const TMotorData* Motor = AGlob.GetMotorData();
  if (AGlob.GetMode() != gmodLinear || Motor == nullptr || !Motor->IsLinear())
    return Choices;
  Choices.Title = AGlob.GetLayoutConfig().GetTitle();
  const TMotorConfig& Config = AGlob.GetMotorConfig();
  for (int Index = 0; Index < 5; ++Index) {
    const TLayoutData* Layout = Motor->GetLayout(Index);
    if (Layout == nullptr)
      continue;
    const std::string Suffix = BareSuffix(Layout->GetPriNameSuffix());
    std::string Entry = Layout->GetPriConnectionType();
    if (!Suffix.empty())
      Entry += " (" + Suffix + ")";
    // LayoutEntry is a position in Layouts, not a motor index; it stays -1 when the configured
    // index has no layout.
    if (Index == Config.LayoutIndex)
      Choices.LayoutEntry = static_cast<int>(Choices.Layouts.size());
    Choices.Layouts.push_back(Entry);
    Choices.LayoutIndices.push_back(Index);
  }
  Choices.LayoutEnabled = Choices.Layouts.size() > 1;
  for (const TMovingPart Part : {mpSlider, mpStator}) {
    if (!Motor->IsMovingPartSupported(Part))
      continue;
    if (Part == Config.MovingPart)
      Choices.MovingPartEntry = static_cast<int>(Choices.MovingParts.size());
    Choices.MovingParts.push_back(GetMovingPartLongText(Part));
    Choices.MovingPartValues.push_back(Part);
  }
  Choices.MovingPartEnabled = Choices.MovingParts.size() > 1;
  return Choices;
}

} // namespace strovia
