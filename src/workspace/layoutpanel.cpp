/*
 * Builds the layout panel's data from the workspace's design: the title is always set, and only
 * when a motor is chosen does it list the motor's filled layout slots and supported moving parts,
 * marking the ones the motor configuration uses.
 */
#include "workspace/layoutpanel.h"

#include "data/globdata.h"
#include "data/layoutdata.h"
#include "data/motordata.h"
#include "workspace/designworkspace.h"

namespace strovia {

TLayoutPanel LayoutPanelOf(const TDesignWorkspace& AWorkspace) {
  const TGlobData& G = AWorkspace.GetGlobData();
  const TMotorConfig& Config = G.GetMotorConfig();
  TLayoutPanel Panel;
  Panel.Title = G.GetLayoutConfig().GetTitle();
  const TMotorData* Motor = G.GetMotorData();
  if (Motor == nullptr)
    return Panel;
  // Slots 0 to 4 are probed and empty ones skipped, so slots 0 and 3 become positions 0 and 1.
  for (int Index = 0; Index < 5; ++Index) {
    const TLayoutData* Layout = Motor->GetLayout(Index);
    if (Layout == nullptr)
      continue;
    // Read before the push, so size() is the position this entry takes.
    if (Index == Config.LayoutIndex)
      Panel.SelectedLayout = static_cast<int>(Panel.Layouts.size());
    Panel.Layouts.push_back(
        {Index, Layout->GetPriConnectionType() + " (" + Layout->GetPriNameSuffix() + ")"});
  }
  Panel.LayoutEnabled = Panel.Layouts.size() > 1;
  for (const TMovingPart Part : {mpSlider, mpStator}) {
    if (!Motor->IsMovingPartSupported(Part))
      continue;
    if (Part == Config.MovingPart)
      Panel.SelectedMovingPart = static_cast<int>(Panel.MovingParts.size());
    Panel.MovingParts.push_back(
        {Part, Part == mpSlider ? "Slider (fixed cable)" : "Stator (moving cable)"});
  }
  Panel.MovingPartEnabled = Panel.MovingParts.size() > 1;
  return Panel;
}

} // namespace strovia
