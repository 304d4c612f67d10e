// The filter engine on a configuration-sized table: 100,000 synthetic rows
// (2,000 "motors" with 50 combinations each) under 35 filters of the three
// kinds and 21 result columns, grouped by motor.
#include "data/convertnumber.h"
#include "selection/doubledataadaptor.h"
#include "selection/enumdataadaptor.h"
#include "selection/filtermodelmanager.h"
#include "selection/minmaxfilter.h"
#include "selection/propertyfilter.h"
#include "selection/yesnopropertyfilter.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace strovia {
namespace {

// Each motor gets 50 consecutive rows, 2,000 × 50 = 100,000 in all; BuildEngine's grouping depends
// on this contiguous layout.
constexpr int kMotorCount = 2000;
constexpr int kRowsPerMotor = 50;

// One synthetic table row, read through B. BestFlags starts at 0 and is written only by the
// ranking benchmark.
struct TBenchRow : TFilterItem {
  int Motor = 0;
  int Family = 0;
  int Part = 0;
  int Cooling = 0;
  int Drive = 0;
  int Supply = 0;
  int DefaultSupply = 0;
  int Flags = 0;
  int BestFlags = 0;
  double Stroke = 0.0;
  double ExtStroke = 0.0;
  double MaxForce = 0.0;
  double ContForce = 0.0;
  double Accl = 0.0;
  double Speed = 0.0;
  double Mass = 0.0;
  double Length = 0.0;
};

// Casts a filter item back to the row type with ItemAs; every entry, adaptor, predicate and lambda
// here reads rows through it.
const TBenchRow& B(const TFilterItem& AItem) {
  return ItemAs<TBenchRow>(AItem);
}

// The fixed seed 7 gives the same table on every run. Flags, Stroke, Mass and Length are drawn
// once per motor and shared by its 50 rows; MaxForce and Speed are drawn per row. Moving or adding
// a draw changes all the data that follows.
std::vector<TBenchRow> MakeRows() {
  std::mt19937 Random(7);
  std::uniform_real_distribution<double> Unit(0.0, 1.0);
  std::vector<TBenchRow> Rows;
  Rows.reserve(kMotorCount * kRowsPerMotor);
  for (int Motor = 0; Motor < kMotorCount; ++Motor) {
    const int Family = Motor % 40;
    // Only bits 0 to 14 of these 16 bits are read by the filters: 0–10 by the yes/no filters, 9–11
    // by the special ones and 12–14 by the user groups.
    const int Flags = static_cast<int>(Random() & 0xFFFF);
    const double Stroke = 0.02 + 0.5 * Unit(Random);
    const double Mass = 0.1 + 3.0 * Unit(Random);
    const double Length = 0.05 + 0.4 * Unit(Random);
    for (int Combination = 0; Combination < kRowsPerMotor; ++Combination) {
      TBenchRow Row;
      Row.Motor = Motor;
      Row.Family = Family;
      // The combination index spreads over the enum fields. For example, 13 gives Part 1, Cooling
      // (13/2)%3 = 0, Drive (13/6)%5 = 2, Supply 1 and DefaultSupply 2.
      Row.Part = Combination % 2;
      Row.Cooling = (Combination / 2) % 3;
      Row.Drive = (Combination / 6) % 5;
      Row.Supply = Combination % 4;
      Row.DefaultSupply = Row.Drive % 4;
      Row.Flags = Flags;
      Row.Stroke = Stroke;
      Row.ExtStroke = Stroke * 1.2;
      Row.MaxForce = 50.0 + 2000.0 * Unit(Random);
      Row.ContForce = Row.MaxForce * 0.3;
      // Acceleration comes from the row force and the per-motor mass. For example, 1050 / 1.6
      // gives 656.25.
      Row.Accl = Row.MaxForce / Mass;
      Row.Speed = 1.0 + 5.0 * Unit(Random);
      Row.Mass = Mass;
      Row.Length = Length;
      Rows.push_back(Row);
    }
  }
  return Rows;
}

// An entry per distinct integer of a row field, ordered by it.
template <int TBenchRow::*Field> class TIntEntry : public TPropertyEntry {
public:
  // Keeps the field value of the item it was made from. Compare orders another row's value against
  // it with −1, 0 or 1.
  TIntEntry(TPropertyFilter& AOwner, TPropertyGroupEntry* AGroup, const TFilterItem& AItem)
      : TPropertyEntry(AOwner, AGroup), FValue(B(AItem).*Field) {}
  std::string GetCaption() const override { return std::to_string(FValue); }
  int Compare(const TFilterItem& AItem) const override {
    const int Value = B(AItem).*Field;
    return Value == FValue ? 0 : (Value < FValue ? -1 : 1);
  }

private:
  int FValue;
};

// A column adaptor whose value is one double field of the row.
template <double TBenchRow::*Field> class TFieldAdaptor : public TDoubleDataAdaptor {
public:
  TFieldAdaptor() : TDoubleDataAdaptor("Field", 0.001) {}
  double ObjToVal(const TFilterItem& AItem) const override { return B(AItem).*Field; }
};

template <int TBenchRow::*Field> class TEnumFieldAdaptor : public TEnumDataAdaptor {
public:
  TEnumFieldAdaptor() : TEnumDataAdaptor("Enum") {}
  // Both the number and the id are the raw field value, and the text is left empty.
  void ObjToEnum(const TFilterItem& AItem, int& ANum, int& ASid, std::string& AStr) const override {
    ANum = B(AItem).*Field;
    ASid = ANum;
    AStr.clear();
  }
};

// Tests bit ABit of the per-motor Flags. HasBest below matches if any bit of AMask is set in
// BestFlags.
bool HasFlag(const TFilterItem& AItem, int ABit) {
  return (B(AItem).Flags & (1 << ABit)) != 0;
}
bool HasBest(const TFilterItem& AItem, int AMask) {
  return (B(AItem).BestFlags & AMask) != 0;
}

// Adds a min/max filter on one double field. Values are shown with FormatGeneral, and typed text
// is read with ParseNumber, with unparsable text becoming 0.
template <double TBenchRow::*Field>
TMinMaxFilter& AddRange(TFilterModelManager& AManager, const char* ACaption, double AResolution) {
  return AManager.CreateFilter<TMinMaxFilter>(
      ACaption, ACaption, [](const TFilterItem& I) { return B(I).*Field; },
      [](double V) { return FormatGeneral(V); },
      [](const std::string& T) { return ParseNumber(T).value_or(0.0); }, AResolution);
}

// Adds a property filter whose entries are TIntEntry on the given int field.
template <int TBenchRow::*Field>
TPropertyFilter& AddValues(TFilterModelManager& AManager, const char* ACaption) {
  return AManager.CreateFilter<TPropertyFilter>(
      ACaption, ACaption, std::make_unique<TPropertyEntryClassOf<TIntEntry<Field>>>());
}

// The columns' adaptors live as long as the benchmark.
struct TColumns {
  TEnumFieldAdaptor<&TBenchRow::Motor> Motor;
  TEnumFieldAdaptor<&TBenchRow::Part> Part;
  TEnumFieldAdaptor<&TBenchRow::Cooling> Cooling;
  TEnumFieldAdaptor<&TBenchRow::Drive> Drive;
  TEnumFieldAdaptor<&TBenchRow::Supply> Supply;
  // This one adaptor fills seven of the 21 columns in BuildEngine.
  TEnumFieldAdaptor<&TBenchRow::Flags> Flags;
  TFieldAdaptor<&TBenchRow::Stroke> Stroke;
  TFieldAdaptor<&TBenchRow::ExtStroke> ExtStroke;
  TFieldAdaptor<&TBenchRow::MaxForce> MaxForce;
  TFieldAdaptor<&TBenchRow::ContForce> ContForce;
  TFieldAdaptor<&TBenchRow::Accl> Accl;
  TFieldAdaptor<&TBenchRow::Mass> Mass;
  TFieldAdaptor<&TBenchRow::Length> Length;
};

struct TEngine {
  TFilterModelManager Manager;
  // Points at a filter owned by Manager, so it is valid only while Manager lives.
  TMinMaxFilter* ForceFilter = nullptr;
};

// The order of creation fixes the filter indices. DefaultSupply is 0, DefaultCurrent 1,
// DefaultPart 2, Stroke 3 and Speed 4; the ranking benchmark picks index 4.
void BuildEngine(TEngine& AEngine, std::vector<TBenchRow>& ARows, const TColumns& AColumns) {
  TFilterModelManager& M = AEngine.Manager;
  const auto Special = [&M](const char* ACaption, bool (*APredicate)(const TFilterItem&, int),
                            int ASelect, bool ADefault) -> TPropertyFilter& {
    auto& Filter = M.CreateFilter<TPropertyFilter>(ACaption, ACaption, nullptr);
    Filter.AddSpecialProperty("Yes", APredicate, ASelect, ADefault);
    return Filter;
  };
  // Passes rows whose supply equals the drive's default. Combination 13, with Supply 1 and
  // DefaultSupply 2, fails.
  Special(
      "DefaultSupply", [](const TFilterItem& I, int) { return B(I).Supply == B(I).DefaultSupply; },
      0, true);
  Special(
      "DefaultCurrent", [](const TFilterItem& I, int) { return B(I).MaxForce > 200.0; }, 0, true);
  Special(
      "DefaultPart", [](const TFilterItem& I, int) { return B(I).Part == (B(I).Motor & 1); }, 0,
      true);
  // The Stroke properties test masks 1 and 2 of BestFlags. In this file the ranking benchmark
  // writes only masks 4 and 8.
  auto& Stroke = Special("Stroke", HasBest, 1, false);
  Stroke.AddSpecialProperty("Extended", HasBest, 2, false);
  Special("Speed", HasBest, 4, false);
  Special("Acceleration", HasBest, 8, false);
  AddRange<&TBenchRow::ExtStroke>(M, "MaxStroke", 0.001);
  AEngine.ForceFilter = &AddRange<&TBenchRow::MaxForce>(M, "MaxForce", 0.1);
  // Eleven yes/no filters, one for each of flag bits 0 to 10.
  for (int Bit = 0; Bit < 11; ++Bit)
    M.CreateFilter<TYesNoPropertyFilter>("Flag" + std::to_string(Bit), "Flag" + std::to_string(Bit),
                                         HasFlag, Bit);
  Special("HeavyDuty", HasFlag, 9, false);
  Special("Atex", HasFlag, 10, false);
  Special("Safety", HasFlag, 11, false);
  auto& Family = AddValues<&TBenchRow::Family>(M, "Family");
  // Families 0 to 39 fall into groups 0 to 4 by Family / 8; family 17, for example, is shown under
  // "Group 2".
  Family.SetGrouped([](const TFilterItem& I) { return B(I).Family / 8; },
                    [](const TFilterItem& I) { return B(I).Family / 8; },
                    [](int AGroup) { return "Group " + std::to_string(AGroup); });
  AddValues<&TBenchRow::Part>(M, "MovingPart");
  AddValues<&TBenchRow::Cooling>(M, "Cooling");
  AddValues<&TBenchRow::Drive>(M, "Drive");
  AddValues<&TBenchRow::Supply>(M, "Supply");
  AddValues<&TBenchRow::Motor>(M, "Motor");
  AddRange<&TBenchRow::ContForce>(M, "ContForce", 0.1);
  AddRange<&TBenchRow::Accl>(M, "Accl", 0.001);
  AddRange<&TBenchRow::Length>(M, "StatorLength", 0.001);
  AddRange<&TBenchRow::Mass>(M, "StatorMass", 0.001);
  AddRange<&TBenchRow::Length>(M, "SliderLength", 0.001);
  AddRange<&TBenchRow::Mass>(M, "SliderMass", 0.001);
  auto& Groups = M.CreateFilter<TPropertyFilter>("UserGroup", "UserGroup", nullptr);
  // Three properties, all captioned "Group", on flag bits 12, 13 and 14.
  for (int Group = 0; Group < 3; ++Group)
    Groups.AddSpecialProperty("Group", HasFlag, 12 + Group, false);

  // This order fixes the column indices: 0 is Motor, 5 Stroke, 7 MaxForce and 9 Accl.
  // BM_SortOnColumnChange switches between 7 and 9.
  const TDataAdaptor* Adaptors[] = {&AColumns.Motor,     &AColumns.Part,     &AColumns.Cooling,
                                    &AColumns.Drive,     &AColumns.Supply,   &AColumns.Stroke,
                                    &AColumns.ExtStroke, &AColumns.MaxForce, &AColumns.ContForce,
                                    &AColumns.Accl,      &AColumns.Flags,    &AColumns.Flags,
                                    &AColumns.Flags,     &AColumns.Flags,    &AColumns.Flags,
                                    &AColumns.Flags,     &AColumns.Flags,    &AColumns.Length,
                                    &AColumns.Mass,      &AColumns.Length,   &AColumns.Mass};
  for (const TDataAdaptor* Adaptor : Adaptors)
    M.AddColumn(Adaptor->GetCaption(), *Adaptor, 80, TColumnAlignment::caLeft);

  TResultGroup& ByMotor = M.CreateResultGroup();
  TResultGroupItem* Item = nullptr;
  // Starting at −1 makes the first row open an item, so Item is set before use. After that, a new
  // item opens each time the motor number changes.
  int ItemMotor = -1;
  for (TBenchRow& Row : ARows) {
    TFilterObject& Object = M.AddObject(Row, "Motor");
    if (Row.Motor != ItemMotor) {
      Item = &ByMotor.AddItem("Motor " + std::to_string(Row.Motor));
      ItemMotor = Row.Motor;
    }
    Item->AddObject(Object);
  }
  // One modification around the set-up steps leaves a single filter pass.
  M.BeginModification();
  M.Setup();
  M.Reset(true);
  M.SetCurrentResultGroup(1);
  M.FinishModification();
}

// Rows and column adaptors are built once, outside the timed loop. Each iteration builds a fresh
// engine and discards it.
void BM_FilterConstruction(benchmark::State& State) {
  std::vector<TBenchRow> Rows = MakeRows();
  const TColumns Columns;
  for (auto _ : State) {
    TEngine Engine;
    BuildEngine(Engine, Rows, Columns);
    benchmark::DoNotOptimize(Engine.Manager.GetResultItemCount());
  }
  State.counters["rows"] = static_cast<double>(Rows.size());
}
BENCHMARK(BM_FilterConstruction)->Unit(benchmark::kMillisecond);

// What a refresh costs when the cycle changed: new flags in every row (as
// the speed and acceleration steps of the ranking write them), then one
// pass with the application filters on.
void BM_RankingFlagsAndFilterPass(benchmark::State& State) {
  std::vector<TBenchRow> Rows = MakeRows();
  const TColumns Columns;
  TEngine Engine;
  BuildEngine(Engine, Rows, Columns);
  TFilterModelManager& M = Engine.Manager;
  // Selects the first entry of filter 4, the Speed filter, so only rows with mask 4 in BestFlags
  // pass.
  static_cast<TPropertyFilter&>(M.GetFilter(4)).GetPropertyEntry(0).SetSelected(true);
  double Speed = 2.0;
  for (auto _ : State) {
    // The threshold steps by 0.25 from 2.25 up to 5.25 and then wraps to 2.0. Each iteration
    // therefore writes different flags, and Accl follows at 200 × Speed, for example 600 at 3.0.
    Speed = Speed > 5.0 ? 2.0 : Speed + 0.25;
    const double Accl = Speed * 200.0;
    for (int Index = 0; Index < M.GetObjectCount(); ++Index) {
      auto& Row = ItemAs<TBenchRow>(M.GetObject(Index, false).GetItem());
      // Mask 12 clears only bits 4 and 8 and keeps the others. Bit 4 is set when the row is at
      // least as fast as Speed, and bit 8 when its Accl reaches the threshold.
      Row.BestFlags =
          (Row.BestFlags & ~12) | (Speed <= Row.Speed ? 4 : 0) | (Accl <= Row.Accl ? 8 : 0);
    }
    // The empty modification bracket is what triggers the filter pass after the flags were
    // written.
    M.BeginModification();
    M.FinishModification();
    benchmark::DoNotOptimize(M.GetFilteredObjectCount());
  }
  State.counters["passing"] = M.GetFilteredObjectCount();
}
BENCHMARK(BM_RankingFlagsAndFilterPass)->Unit(benchmark::kMillisecond);

// One pass per change of a range limit, grouped results.
void BM_FilterPassOnLimitChange(benchmark::State& State) {
  std::vector<TBenchRow> Rows = MakeRows();
  const TColumns Columns;
  TEngine Engine;
  BuildEngine(Engine, Rows, Columns);
  bool Low = false;
  for (auto _ : State) {
    Low = !Low;
    // Alternating the minimum force between 300 and 600 makes each iteration a real change of the
    // limit.
    Engine.ForceFilter->SetMinLimit(Low ? 300.0 : 600.0);
    benchmark::DoNotOptimize(Engine.Manager.GetResultItemCount());
  }
  State.counters["passing"] = Engine.Manager.GetFilteredObjectCount();
}
BENCHMARK(BM_FilterPassOnLimitChange)->Unit(benchmark::kMillisecond);

// The same with no filter on: every row passes and is summarised.
void BM_FilterPassAllPassing(benchmark::State& State) {
  std::vector<TBenchRow> Rows = MakeRows();
  const TColumns Columns;
  TEngine Engine;
  BuildEngine(Engine, Rows, Columns);
  // Reset(false) turns off the defaults that BuildEngine's Reset(true) switched on.
  Engine.Manager.Reset(false);
  for (auto _ : State) {
    Engine.Manager.BeginModification();
    Engine.Manager.FinishModification();
    benchmark::DoNotOptimize(Engine.Manager.GetResultItemCount());
  }
  State.counters["passing"] = Engine.Manager.GetFilteredObjectCount();
}
BENCHMARK(BM_FilterPassAllPassing)->Unit(benchmark::kMillisecond);

// A click on another column header: the whole table is sorted again.
void BM_SortOnColumnChange(benchmark::State& State) {
  std::vector<TBenchRow> Rows = MakeRows();
  const TColumns Columns;
  TEngine Engine;
  BuildEngine(Engine, Rows, Columns);
  bool ByForce = false;
  for (auto _ : State) {
    ByForce = !ByForce;
    // Alternating between MaxForce (7) and Accl (9) makes every call change the sort column.
    Engine.Manager.SetSortColumnIndex(ByForce ? 7 : 9);
    benchmark::DoNotOptimize(Engine.Manager.GetResultItemCount());
  }
}
BENCHMARK(BM_SortOnColumnChange)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace strovia
