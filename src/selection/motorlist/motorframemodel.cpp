/*
 * Builds the motor list's model: the filter containers, the filtered list of linear or rotary
 * motors for the current mode, its sort by a chosen column, and each cell's text. Init attaches
 * the motor data and creates the filters on first use. It then lets auto-setup add entries for
 * every linear motor and refills. Any later filter change reaches Refill through the manager's
 * callback. Refill and SetSortColumn report to the view through the list-changed callback. Sorting
 * uses one column's key first, with a fixed chain of default keys breaking ties.
 */
#include "selection/motorlist/motorframemodel.h"

#include "data/convertdatafactory.h"
#include "data/convertunitid.h"
#include "data/datafilemanager.h"
#include "data/motdatamanager.h"
#include "data/motordata.h"
#include "data/paramid.h"
#include "data/productstatus.h"
#include "data/referenceentry.h"
#include "script/error.h"
#include "selection/motorlist/motorfilterentries.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <strings.h>

namespace strovia {
namespace {

// Entry N describes the column whose index constant is N, so the array's order follows the mc
// constants that GetColumn, Before and CellText switch on.
constexpr std::array<TMotorListColumn, TMotorFrameModel::mcColumnCount> Columns = {{
    {"Motor", 200, TColumnAlignment::caLeft},
    {"Variant", 100, TColumnAlignment::caLeft},
    {"Short Stroke", 80, TColumnAlignment::caRight},
    {"Max Stroke", 80, TColumnAlignment::caRight},
    {"Max Force", 70, TColumnAlignment::caRight},
    {"RMS Force", 70, TColumnAlignment::caRight},
    {"Slider Length", 75, TColumnAlignment::caRight},
    {"Slider Mass", 70, TColumnAlignment::caRight},
    {"Stator Mass", 70, TColumnAlignment::caRight},
    {"Product Status", 100, TColumnAlignment::caLeft},
    {"User Group", 80, TColumnAlignment::caLeft},
}};

// Numbers closer than a relative 1e-12 (or an absolute 1e-12 near zero)
// count as equal, so that values computed along different paths sort as
// ties.
int CompareNumbers(double A, double B) {
  // Example: for 1000 and 1000.0000001 the tolerance is max(1e-9, 1e-12) = 1e-9 and the difference
  // is about 1e-7, so they differ. For 0 and 5e-13 the tolerance is 1e-12, so they tie.
  if (std::abs(A - B) <= std::max(1e-12 * std::min(std::abs(A), std::abs(B)), 1e-12))
    return 0;
  return A < B ? -1 : 1;
}

int CompareInts(int64_t A, int64_t B) {
  // Taking 64-bit operands lets both 32-bit ids and the parameter record's integers compare
  // without truncation.
  return A < B ? -1 : (A > B ? 1 : 0);
}

int32_t RefIdOf(const TReferenceEntry* AEntry) {
  return AEntry != nullptr ? AEntry->GetRefId() : 0;
}

// 0 for the standard winding "S" (and a record without a winding letter),
// else the code of the winding letter.
int WindingCode(const TMotorData& AMotor) {
  const std::string& Winding = AMotor.GetPar().GetString(parPri_WindingType, 0);
  if (Winding.empty() || Winding == "S")
    return 0;
  // Any other winding letter sorts after the standard one by its character code.
  return static_cast<unsigned char>(Winding.front());
}

// A rotary motor has no stroke.
double ShortStroke(const TMotorData& AMotor) {
  return AMotor.IsLinear() ? AMotor.CalcDefaultShortStroke() : 0.0;
}
double LongStroke(const TMotorData& AMotor) {
  return AMotor.IsLinear() ? AMotor.CalcDefaultLongStroke() : 0.0;
}

// Tie-break chain: family sort index, active length, winding, variant id, then the long stroke
// when both motors are linear. A full tie returns 0, and the stable sort keeps catalogue order.
int CompareDefault(const TMotorData& A, const TMotorData& B) {
  const IParamRecord& ParA = A.GetPar();
  const IParamRecord& ParB = B.GetPar();
  if (const int Order =
          CompareInts(ParA.GetLongint(parMot_FamSortInd, 0), ParB.GetLongint(parMot_FamSortInd, 0)))
    return Order;
  if (const int Order =
          CompareNumbers(ParA.GetDouble(parPriActLen, 0), ParB.GetDouble(parPriActLen, 0)))
    return Order;
  if (const int Order = CompareInts(WindingCode(A), WindingCode(B)))
    return Order;
  if (const int Order = CompareInts(RefIdOf(A.GetMotorVariant()), RefIdOf(B.GetMotorVariant())))
    return Order;
  if (A.IsLinear() && B.IsLinear())
    return CompareNumbers(A.CalcDefaultLongStroke(), B.CalcDefaultLongStroke());
  return 0;
}

int CaseInsensitiveCompare(const std::string& A, const std::string& B) {
  // The sign of strcasecmp is folded to -1, 0 or 1 to match the other comparers.
  const int Order = strcasecmp(A.c_str(), B.c_str());
  return Order < 0 ? -1 : (Order > 0 ? 1 : 0);
}

} // namespace

TUserGroupTexts TUserGroupTexts::Of(const TDataFileManager& AFiles) {
  // Each lambda holds a reference to AFiles and reads it on every call, so AFiles must outlive the
  // returned texts.
  return {
      [&AFiles] { return AFiles.GetUserGroupCount(); },
      [&AFiles](TUserGroupIndex AGroup) { return AFiles.GetUserGroupCaption(AGroup); },
      [&AFiles](const TUserGroups& AGroups) { return AFiles.GetUserGroupDescription(AGroups); }};
}

const TMotorListColumn& TMotorFrameModel::GetColumn(int AColumn) {
  // Unlike GetMotor, an index outside the columns raises instead of returning nothing.
  if (AColumn < 0 || AColumn >= mcColumnCount)
    RaiseError("Invalid column index");
  return Columns[static_cast<std::size_t>(AColumn)];
}

TMotorFrameModel::TMotorFrameModel(const TConvertDataFactory& AUnits, TUserGroupTexts AUserGroups)
    : FUnits(AUnits), FUserGroups(std::move(AUserGroups)) {}

void TMotorFrameModel::CreateFilters() {
  const auto AddContainer = [this](bool AMatchAll, const char* ATitle, const char* ACaption) {
    TFilterContainer& Container = FilterManager.AddFilter(AMatchAll);
    Container.SetTitle(ATitle);
    Container.SetCaption(ACaption);
    return &Container;
  };
  // Families, variants and statuses get an entry for every value the
  // motors show, the first time a motor shows it.
  TFilterContainer* Families = AddContainer(false, "Motor family", "Filter families");
  Families->SetOnAutoSetup([](TFilterContainer& AFilter, const TMotorData& AMotor) {
    // Check with ACheckEntries tests every entry regardless of its state, so an entry is added
    // only when no existing one matches. The first motor of a family adds an entry, and later
    // motors of that family add none.
    if (!AFilter.Check(AMotor, true) && AMotor.GetMotorFamily() != nullptr)
      AFilter.AddEntry<TMotorFamilyFilter>(*AMotor.GetMotorFamily());
  });
  TFilterContainer* Variants = AddContainer(false, "Motor variant", "Filter variants");
  Variants->SetOnAutoSetup([](TFilterContainer& AFilter, const TMotorData& AMotor) {
    if (!AFilter.Check(AMotor, true) && AMotor.GetMotorVariant() != nullptr)
      AFilter.AddEntry<TMotorVariantFilter>(*AMotor.GetMotorVariant());
  });
  // The stroke and force containers are match-all, and every entry in them has sort index 0, so
  // they list in creation order. With none enabled, every motor passes.
  TFilterContainer* Stroke = AddContainer(true, "Max. Stroke", "Filter stroke");
  // This pointer also marks the filters as created. MotDataManager must already be set here,
  // because the entry builds its list in its constructor.
  BestMotorFilter = &Stroke->AddEntry<TBestMotorFilter>(FUnits, *MotDataManager);
  Stroke->AddEntry<TMotorMinMaxFilter>(FUnits, mvStroke, mmMinimum);
  Stroke->AddEntry<TMotorMinMaxFilter>(FUnits, mvStroke, mmMaximum);
  TFilterContainer* Force = AddContainer(true, "Max. Force", "Filter force");
  Force->AddEntry<TMotorMinMaxFilter>(FUnits, mvForce, mmMinimum);
  Force->AddEntry<TMotorMinMaxFilter>(FUnits, mvForce, mmMaximum);
  TFilterContainer* Status = AddContainer(false, "Product status", "Filter status");
  Status->SetOnAutoSetup([](TFilterContainer& AFilter, const TMotorData& AMotor) {
    if (!AFilter.Check(AMotor, true))
      AFilter.AddEntry<TProductStatusFilter>(AMotor.GetProductStatus());
  });
  TFilterContainer* Groups = AddContainer(false, "User group", "Filter group");
  // The motor is ignored: entries are added from the current entry count up to the group count.
  // With 3 groups, the first call adds groups 0, 1 and 2 and later calls add none; a grown count
  // adds only the new groups.
  Groups->SetOnAutoSetup([this](TFilterContainer& AFilter, const TMotorData&) {
    const int Count = FUserGroups.Count ? FUserGroups.Count() : 0;
    for (int Group = AFilter.Count(); Group < Count; ++Group)
      AFilter.AddEntry<TUserGroupFilter>(Group,
                                         FUserGroups.Caption ? FUserGroups.Caption(Group) : "");
  });
  // Each filter change from now on refills the list, immediately or at the end of the manager's
  // bracket.
  FilterManager.SetOnFilterChanged([this] { Refill(); });
}

void TMotorFrameModel::Init(const TMotDataManager& AMotDataManager) {
  // The manager must be set before CreateFilters, which hands it to the best-motor entry.
  MotDataManager = &AMotDataManager;
  // A current motor chosen earlier is kept when Init runs again with other data.
  if (CurrentMotor == nullptr)
    CurrentMotor = AMotDataManager.GetDefaultLinearMotor();
  if (BestMotorFilter == nullptr)
    CreateFilters();
  // On a repeated Init, entries already created stay, and auto-setup adds entries only for values
  // not yet matched.
  BestMotorFilter->SetMotDataManager(AMotDataManager);
  for (int I = 0; I < AMotDataManager.LinearMotorCount(); ++I)
    FilterManager.AutoSetup(*AMotDataManager.GetLinearMotorAtIndex(I));
  // Entries are created disabled and adding them does not notify, so the list is rebuilt and
  // refilled explicitly here.
  BestMotorFilter->Update();
  Refill();
}

bool TMotorFrameModel::Update(TGlobalMode AMode) {
  // The first call always refills; later calls refill only when the mode changes. The result tells
  // whether a refill ran.
  if (CurrentModeValid && AMode == CurrentMode)
    return false;
  CurrentMode = AMode;
  Refill();
  CurrentModeValid = true;
  return true;
}

void TMotorFrameModel::ResetFilter() {
  // The manager refills once at the end of its bracket when anything was
  // on; refill here as well, as nothing may have been.
  FilterManager.ResetFilter();
  Refill();
}

void TMotorFrameModel::Refill() {
  // Without motor data the list stays empty, but it is still sorted and the view is still
  // notified.
  MotorList.clear();
  if (MotDataManager != nullptr) {
    // Only gmodRotary selects the rotary motors; every other mode lists the linear ones.
    const bool Rotary = CurrentMode == gmodRotary;
    const int Count = Rotary ? MotDataManager->RotMotCount() : MotDataManager->LinearMotorCount();
    for (int I = 0; I < Count; ++I) {
      const TMotorData* Motor =
          Rotary ? MotDataManager->GetRotMotAtIndex(I) : MotDataManager->GetLinearMotorAtIndex(I);
      // Null motors are skipped, and a motor is listed only when every container passes it.
      if (Motor != nullptr && FilterManager.Check(*Motor))
        MotorList.push_back(Motor);
    }
  }
  Sort();
  if (FOnListChanged)
    FOnListChanged();
}

void TMotorFrameModel::SetSortColumn(int AColumn) {
  // The column is not validated; an unknown column sorts by the default chain alone.
  SortColumn = AColumn;
  Sort();
  if (FOnListChanged)
    FOnListChanged();
}

void TMotorFrameModel::Sort() {
  // Stable, so that motors equal in every key keep their catalogue order.
  std::stable_sort(
      MotorList.begin(), MotorList.end(),
      [this](const TMotorData* A, const TMotorData* B) { return Before(SortColumn, *A, *B); });
}

// The column's key decides first, and a tie falls through to the default chain. The motor-name
// column has no case here, so it sorts by the default chain only.
bool TMotorFrameModel::Before(int AColumn, const TMotorData& AMotor1,
                              const TMotorData& AMotor2) const {
  int Order = 0;
  switch (AColumn) {
  case mcVariant:
    Order = CompareInts(RefIdOf(AMotor1.GetMotorVariant()), RefIdOf(AMotor2.GetMotorVariant()));
    break;
  case mcShortStroke:
    Order = CompareNumbers(ShortStroke(AMotor1), ShortStroke(AMotor2));
    break;
  case mcMaxStroke:
    Order = CompareNumbers(LongStroke(AMotor1), LongStroke(AMotor2));
    break;
  case mcMaxForce:
    Order = CompareNumbers(AMotor1.CalcForceMaxAt25C(), AMotor2.CalcForceMaxAt25C());
    break;
  case mcRmsForce:
    Order = CompareNumbers(AMotor1.CalcForceRmsMaxDefault(), AMotor2.CalcForceRmsMaxDefault());
    break;
  case mcSliderLength:
    Order = CompareNumbers(AMotor1.GetPar().GetDouble(parSecLen, 0),
                           AMotor2.GetPar().GetDouble(parSecLen, 0));
    break;
  case mcSliderMass:
    Order = CompareNumbers(AMotor1.GetPar().GetDouble(parSecMass, 0),
                           AMotor2.GetPar().GetDouble(parSecMass, 0));
    break;
  case mcStatorMass:
    Order = CompareNumbers(AMotor1.GetPar().GetDouble(parPriMass, 0),
                           AMotor2.GetPar().GetDouble(parPriMass, 0));
    break;
  case mcProductStatus:
    Order = CompareInts(AMotor1.GetProductStatus(), AMotor2.GetProductStatus());
    break;
  case mcUserGroup: {
    const TUserGroups& Groups1 = AMotor1.GetUserGroups();
    const TUserGroups& Groups2 = AMotor2.GetUserGroups();
    // Equal group sets leave Order at 0, so the default chain decides.
    if (Groups1 == Groups2)
      break;
    // Members of group 0 first; among members (or among non-members) the
    // descriptions decide, so that the order stays an order.
    const bool InGroup0First = Groups1.Contains(0);
    const bool InGroup0Second = Groups2.Contains(0);
    if (InGroup0First != InGroup0Second) {
      Order = InGroup0First ? -1 : 1;
    } else if (FUserGroups.Description) {
      Order = CaseInsensitiveCompare(FUserGroups.Description(Groups1),
                                     FUserGroups.Description(Groups2));
    }
    break;
  }
  default:
    break;
  }
  if (Order == 0)
    Order = CompareDefault(AMotor1, AMotor2);
  return Order < 0;
}

const TMotorData* TMotorFrameModel::GetMotor(int ARow) const {
  // An out-of-range row gives null instead of raising, which makes CellText return empty text.
  if (ARow < 0 || ARow >= GetMotorCount())
    return nullptr;
  return MotorList[static_cast<std::size_t>(ARow)];
}

int TMotorFrameModel::IndexOf(const TMotorData* AMotor) const {
  const auto Found = std::find(MotorList.begin(), MotorList.end(), AMotor);
  // A motor not in the current list gives -1.
  return Found == MotorList.end() ? -1 : static_cast<int>(Found - MotorList.begin());
}

std::string TMotorFrameModel::CellText(int ARow, int AColumn) const {
  // An invalid row or an unknown column yields empty text. A rotary motor shows "N/A" in both
  // stroke columns.
  const TMotorData* Motor = GetMotor(ARow);
  if (Motor == nullptr)
    return {};
  const IParamRecord& Par = Motor->GetPar();
  switch (AColumn) {
  case mcMotor:
    return Motor->GetName();
  case mcVariant:
    return Motor->GetMotorVariant() != nullptr ? Motor->GetMotorVariant()->GetCaption() : "";
  case mcShortStroke:
    return Motor->IsLinear() ? FUnits.ToDefaultStr(uidLength, Motor->CalcDefaultShortStroke())
                             : "N/A";
  case mcMaxStroke:
    return Motor->IsLinear() ? FUnits.ToDefaultStr(uidLength, Motor->CalcDefaultLongStroke())
                             : "N/A";
  case mcMaxForce:
    return FUnits.ToDefaultStr(uidForce, Motor->CalcForceMaxAt25C());
  case mcRmsForce:
    return FUnits.ToDefaultStr(uidForce, Motor->CalcForceRmsMaxDefault());
  case mcSliderLength:
    return FUnits.ToDefaultStr(uidLength, Par.GetDouble(parSecLen, 0));
  case mcSliderMass:
    return FUnits.ToDefaultStr(uidMass, Par.GetDouble(parSecMass, 0));
  case mcStatorMass:
    return FUnits.ToDefaultStr(uidMass, Par.GetDouble(parPriMass, 0));
  case mcProductStatus:
    return GetProductStatusCaption(Motor->GetProductStatus());
  case mcUserGroup:
    return FUserGroups.Description ? FUserGroups.Description(Motor->GetUserGroups()) : "";
  default:
    return {};
  }
}

} // namespace strovia
