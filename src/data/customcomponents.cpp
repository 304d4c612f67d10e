/*
 * Snapshots and restores the custom drive and custom supply values held in a component catalogue.
 * Capture copies each field into plain values and sets Present only where the catalogue has the
 * custom record. Restore writes a record back only when it is both present in the snapshot and
 * found in the catalogue now, so a slot captured as absent changes nothing.
 */
#include "data/customcomponents.h"

#include "data/componentcatalog.h"
#include "data/elecdata.h"
#include "data/elodatamanager.h"
#include "data/supdatamanager.h"
#include "data/supplydata.h"

namespace strovia {

TCustomComponentValues TCustomComponentValues::Capture(const TComponentCatalog& ACatalog) {
  TCustomComponentValues V;
  if (const TElecData* D = ACatalog.GetEloData().GetCustomDrive()) {
    // The brace list follows TDrive's member order after Present, so a field added to TDrive must
    // be added here at the same place.
    V.Drive = {true,
               D->GetEloCaption(),
               D->GetEloPhCurMax(),
               D->GetEloGainMax(),
               D->GetEloZkCapPerAxis(),
               D->GetEloDcLinkVoltMin(),
               D->GetEloDcLinkVoltMax(),
               D->GetEloSupTypeDef(),
               D->GetFilteringEnabled(),
               D->GetEloThermModelCalc()};
  }
  // Supply types run over 0 to kSupplyTypeCount-1; each slot with no custom supply keeps Present
  // false.
  for (int Type = 0; Type < kSupplyTypeCount; ++Type)
    if (const TSupplyData* S = ACatalog.GetSupData().GetCustomSupply(Type))
      V.Supplies[Type] = {true, S->GetSupVolt(), S->GetCaption(), S->GetFilteringEnabled()};
  return V;
}

void TCustomComponentValues::Restore(TComponentCatalog& ACatalog) const {
  TElecData* D = ACatalog.GetEloData().GetCustomDrive();
  if (D != nullptr && Drive.Present) {
    D->SetEloCaption(Drive.Caption);
    D->SetEloPhCurMax(Drive.Current);
    D->SetEloGainMax(Drive.Gain);
    D->SetEloZkCapPerAxis(Drive.Capacitance);
    D->SetEloDcLinkVoltMin(Drive.LinkVoltMin);
    D->SetEloDcLinkVoltMax(Drive.LinkVoltMax);
    D->SetEloSupTypeDef(Drive.DefaultSupply);
    D->SetFilteringEnabled(Drive.FilteringEnabled);
    D->SetEloThermModelCalc(Drive.ThermModelCalc);
  }
  for (int Type = 0; Type < kSupplyTypeCount; ++Type) {
    TSupplyData* S = ACatalog.GetSupData().GetCustomSupply(Type);
    const TSupply& Saved = Supplies[static_cast<std::size_t>(Type)];
    if (S != nullptr && Saved.Present)
      S->RestoreCustomState(Saved.Voltage, Saved.Caption, Saved.FilteringEnabled);
  }
}

} // namespace strovia
