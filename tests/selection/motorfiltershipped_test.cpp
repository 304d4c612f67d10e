/*
 * Runs the motor filter over the shipped catalogue and checks several of its results: the flags
 * its ranking writes into configurations, the entries its family, cooling and category filters
 * offer, what it stores in a settings dictionary, and what choosing a configuration writes into a
 * design. The fixture wires a unit factory into an adaptor manager, and both into the motor filter
 * manager. Tests set Requirements, call Finder.Update to re-rank, then read configurations through
 * the filter engine, either from the full object list or from the filtered one. Filters are
 * reached in the engine by their mfi index.
 */
#include "data/convertdatafactory.h"
#include "data/coolinginterface.h"
#include "data/globdata.h"
#include "data/motordata.h"
#include "data/referenceentry.h"
#include "data/shipped_catalog.h"
#include "script/slarray.h"
#include "script/sldictionary.h"
#include "selection/motorchoice.h"
#include "selection/motorfiltermanager.h"
#include "selection/propertyfilter.h"
#include "selection/systemdatamanager.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace strovia::test {

class ShippedMotorFilter : public ShippedCatalogSuite {
protected:
  ShippedMotorFilter() {
    // The lambda returns Requirements by value at each call, so a test can assign new figures and
    // the next Update sees them.
    Finder.SetRequirementsSource([this] { return Requirements; });
  }

  TFilterModelManager& Engine() { return Finder.GetFilterModelManager(); }
  TPropertyFilter& PropertyFilter(int AIndex) {
    // The dynamic_cast on a reference throws std::bad_cast if the filter at that index is not a
    // property filter.
    return dynamic_cast<TPropertyFilter&>(Engine().GetFilter(AIndex));
  }
  static const TSystemData& SystemAt(const TFilterModelManager& AEngine, int AIndex,
                                     bool AFiltered) {
    // AFiltered picks whether AIndex counts in the filtered list or in the full object list.
    return ItemAs<TSystemData>(AEngine.GetObject(AIndex, AFiltered).GetItem());
  }

  TConvertDataFactory Units;
  TSystemDataManager Adaptors{Units};
  // Members are built in declaration order, so Units must precede Adaptors, and both must precede
  // Finder, which takes references to them.
  TMotorFilterManager Finder{TMotorFilterCatalog::Of(Catalog()), Adaptors, Units};
  TApplicationRequirements Requirements;
};

// The cycle's peaks are signed; a motor reaches a negative peak when its
// figure reaches the magnitude.
TEST_F(ShippedMotorFilter, SpeedAndAccelerationFlagsCompareTheMagnitude) {
  std::vector<double> Speeds, Accelerations;
  // The full object list is read, so default filter entries play no part. The median of each
  // figure is taken so that part of the catalogue reaches it and part does not.
  for (int I = 0; I < Engine().GetObjectCount(); ++I) {
    Speeds.push_back(SystemAt(Engine(), I, false).GetMaxSpeed());
    Accelerations.push_back(SystemAt(Engine(), I, false).GetMaxAccl0());
  }
  std::sort(Speeds.begin(), Speeds.end());
  std::sort(Accelerations.begin(), Accelerations.end());
  // For an odd count this is the middle value, e.g. index 2 of 5; for an even count it is the
  // upper of the two middle ones.
  const double Speed = Speeds[Speeds.size() / 2];
  const double Acceleration = Accelerations[Accelerations.size() / 2];
  ASSERT_GT(Speed, 0);
  ASSERT_GT(Acceleration, 0);
  for (const double Sign : {1.0, -1.0}) {
    // Only the sign of speed and acceleration changes between the two passes, while the
    // expectations compare with the positive median both times, so the flags must come out the
    // same for either sign.
    Requirements = {0.05, Sign * Speed, Sign * Acceleration};
    Finder.Update();
    int SpeedCount = 0, AccelerationCount = 0;
    for (int I = 0; I < Engine().GetObjectCount(); ++I) {
      const TSystemData& System = SystemAt(Engine(), I, false);
      const bool Fast = (System.GetBestFlags() & TSystemData::bfSpeed) != 0;
      const bool Quick = (System.GetBestFlags() & TSystemData::bfAcceleration) != 0;
      EXPECT_EQ(Fast, System.GetMaxSpeed() >= Speed) << I;
      EXPECT_EQ(Quick, System.GetMaxAccl0() >= Acceleration) << I;
      SpeedCount += Fast;
      AccelerationCount += Quick;
    }
    // Both counts must lie strictly between zero and the object count, which shows the median
    // split the catalogue and the comparisons above were not all trivially true or false.
    EXPECT_GT(SpeedCount, 0);
    EXPECT_LT(SpeedCount, Engine().GetObjectCount());
    EXPECT_GT(AccelerationCount, 0);
    EXPECT_LT(AccelerationCount, Engine().GetObjectCount());
  }
}

// Plain motors add no module family entry, so any module family choice
// leaves only modules.
TEST_F(ShippedMotorFilter, ModuleFamilyEntriesComeFromModulesOnly) {
  TPropertyFilter& Families = PropertyFilter(mfiModFamily);
  // Clearing the first entry of each of these three filters keeps them from narrowing the filtered
  // list while families are checked.
  PropertyFilter(mfiDefaultSupply).GetPropertyEntry(0).SetSelected(false);
  PropertyFilter(mfiDefaultDriveCurrent).GetPropertyEntry(0).SetSelected(false);
  PropertyFilter(mfiDefaultMovingPart).GetPropertyEntry(0).SetSelected(false);
  int PlainCount = 0;
  // The catalogue must hold both plain motors and modules, or the family check below could pass
  // trivially.
  for (int I = 0; I < Engine().GetObjectCount(); ++I)
    PlainCount += !SystemAt(Engine(), I, false).GetMotor().IsModule();
  ASSERT_GT(PlainCount, 0);
  ASSERT_LT(PlainCount, Engine().GetObjectCount());

  int Selected = 0;
  for (int I = 0; I < Families.GetPropertyCount(); ++I) {
    TPropertyEntry& Entry = Families.GetPropertyEntry(I);
    // Group entries are skipped because selecting one would select all of its family entries at
    // once.
    if (Entry.IsGroupEntry())
      continue;
    // Each family entry is selected alone and cleared before the next, so every filtered list
    // reflects one family. The filtered count must be positive so the inner loop checks something.
    Entry.SetSelected(true);
    ++Selected;
    ASSERT_GT(Engine().GetFilteredObjectCount(), 0) << Entry.GetCaption();
    for (int J = 0; J < Engine().GetFilteredObjectCount(); ++J)
      EXPECT_TRUE(SystemAt(Engine(), J, true).GetMotor().IsModule()) << Entry.GetCaption();
    Entry.SetSelected(false);
  }
  EXPECT_GT(Selected, 0);
}

// Cooling entries are stored under the cooling type's ident; their summary
// names the cooling group. The category captions are formats of the motor
// kind.
TEST_F(ShippedMotorFilter, CoolingEntriesAreStoredByIdentAndCategoriesNameTheKind) {
  TPropertyFilter& Cooling = PropertyFilter(mfiCoolingType);
  TPropertyEntry* Chosen = nullptr;
  // Takes the first non-group entry; the loop stops once Chosen is set.
  for (int I = 0; I < Cooling.GetPropertyCount() && Chosen == nullptr; ++I)
    if (!Cooling.GetPropertyEntry(I).IsGroupEntry())
      Chosen = &Cooling.GetPropertyEntry(I);
  ASSERT_NE(Chosen, nullptr);
  ASSERT_FALSE(Chosen->GetIdent().empty());
  // A non-empty ident that differs from the caption lets the stored value below show that the
  // ident, not the caption, is written.
  EXPECT_NE(Chosen->GetIdent(), Chosen->GetCaption());
  EXPECT_EQ(Chosen->GetSummary(), Chosen->GetGroup()->GetCaption() + "/" + Chosen->GetCaption());
  Chosen->SetSelected(true);
  const TRef<TSLDictionary> Root = MakeRef<TSLDictionary>();
  // WriteToDict stores the settings as a sub-dictionary under the given name; CheckedCast reaches
  // that dictionary and its CoolingType array.
  Finder.WriteToDict(*Root, "FilterSettings");
  const auto& Settings = *CheckedCast<TSLDictionary>(Root->GetObjWithName("FilterSettings"));
  const auto& Stored = *CheckedCast<TSLArray>(Settings.GetObjWithName("CoolingType"));
  // Only the one entry was selected, so exactly one string is stored.
  ASSERT_EQ(Stored.GetCount(), 1);
  EXPECT_EQ(Stored.GetStrAtIndex(0), Chosen->GetIdent());

  TPropertyFilter& Categories = PropertyFilter(mfiMotModCategory);
  ASSERT_GT(Categories.GetPropertyCount(), 0);
  // A caption still holding '%' would mean a format placeholder was left unfilled.
  for (int I = 0; I < Categories.GetPropertyCount(); ++I)
    EXPECT_EQ(Categories.GetPropertyEntry(I).GetCaption().find('%'), std::string::npos);
}

// On the whole catalogue the stroke ranking flags at most one configuration
// of every group of competitors, and only configurations that cover the
// stroke.
TEST_F(ShippedMotorFilter, StrokeRankingFlagsCoveringConfigurations) {
  // The first figure is the stroke that flagged configurations must cover, as the short-stroke
  // check below shows. Update must report success before the flags are read.
  Requirements = {0.1, 1.0, 10.0};
  ASSERT_TRUE(Finder.Update());
  std::vector<const TSystemData*> Standard;
  for (int I = 0; I < Engine().GetObjectCount(); ++I) {
    const TSystemData& System = SystemAt(Engine(), I, false);
    if ((System.GetBestFlags() & TSystemData::bfStandardStroke) == 0)
      continue;
    EXPECT_GE(System.GetShortStroke(), 0.1);
    Standard.push_back(&System);
  }
  ASSERT_FALSE(Standard.empty());
  // Every pair of flagged configurations is compared. Two plain motors sharing node variant,
  // drive, supply, cooling object and moving part are competitors, so at most one of them may
  // carry the flag. Modules are left out of this rule.
  for (std::size_t A = 0; A < Standard.size(); ++A)
    for (std::size_t B = A + 1; B < Standard.size(); ++B) {
      const TSystemData& X = *Standard[A];
      const TSystemData& Y = *Standard[B];
      const bool SameKind = X.GetMotor().GetNodeVariant() == Y.GetMotor().GetNodeVariant() &&
                            &X.GetDrive() == &Y.GetDrive() && &X.GetSupply() == &Y.GetSupply() &&
                            &X.GetCooling() == &Y.GetCooling() &&
                            X.GetMovingPart() == Y.GetMovingPart() && !X.GetMotor().IsModule() &&
                            !Y.GetMotor().IsModule();
      EXPECT_FALSE(SameKind) << X.GetMotor().GetName() << " / " << Y.GetMotor().GetName();
    }
}

} // namespace strovia::test

namespace strovia::test {

// Choosing a configuration takes its parts into the design, with the
// motor's default mounting and friction type, and drops a Levitor kit.
TEST_F(ShippedMotorFilter, ChoosingAConfigurationSetsTheDesignsParts) {
  // Clearing this entry keeps the filtered list from being held to one moving part, so stator
  // configurations can be found in it.
  PropertyFilter(mfiDefaultMovingPart).GetPropertyEntry(0).SetSelected(false);
  const TSystemData* Chosen = nullptr;
  for (int I = 0; I < Engine().GetFilteredObjectCount() && Chosen == nullptr; ++I) {
    const TSystemData& System = SystemAt(Engine(), I, true);
    // A stator configuration with a cooling other than the motor's default is picked, so the
    // checks below can tell the chosen cooling from the default.
    if (System.GetMovingPart() == mpStator &&
        &System.GetCooling() != System.GetMotor().GetCoolingInterface()->GetDefaultCooling())
      Chosen = &System;
  }
  ASSERT_NE(Chosen, nullptr);
  TGlobData Design(Catalog(), Units);
  // The design is preset to the opposite of every value the choice should set: slider instead of
  // stator, the other mounting, the other friction type, and AddMovingMass off. Each expectation
  // after ApplyMotorChoice then proves a write rather than a leftover.
  Design.GetMotorConfig().MovingPart = mpSlider;
  Design.SetSliderMounting(Chosen->GetMotor().GetDefaultSliderMounting() == smRegular ? smReversed
                                                                                      : smRegular);
  Design.GetMotorConfig().FrictionType =
      Chosen->GetMotor().DefaultFrictionType() == ftWiper0 ? ftWiper1 : ftWiper0;
  Design.GetMotorConfig().GetLvtKitConfig().AddMovingMass = false;

  ApplyMotorChoice(Design, *Chosen);
  EXPECT_EQ(Design.GetMotorData(), &Chosen->GetMotor());
  EXPECT_EQ(Design.GetSliderMounting(), Chosen->GetMotor().GetDefaultSliderMounting());
  EXPECT_EQ(Design.GetMotorConfig().MovingPart, mpStator);
  EXPECT_EQ(Design.GetCoolingType(), Chosen->GetCooling().GetCoolingType()->GetRefId());
  EXPECT_EQ(Design.GetActEloData(), &Chosen->GetDrive());
  EXPECT_EQ(Design.GetActSupData(), &Chosen->GetSupply());
  EXPECT_EQ(Design.GetMotorConfig().FrictionType, Chosen->GetMotor().DefaultFrictionType());
  EXPECT_TRUE(Design.GetMotorConfig().GetLvtKitConfig().AddMovingMass);
  EXPECT_EQ(Design.GetMotorConfig().GetLvtKitConfig().LvtKitData, nullptr);
}

} // namespace strovia::test
