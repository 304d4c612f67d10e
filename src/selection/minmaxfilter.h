#pragma once

#include "selection/filterfunctions.h"
#include "selection/filtermodel.h"

#include <vector>

namespace strovia {

// A filter on a numeric range. Setup finds the range of all objects; the
// chosen limits narrow it, and the filter is enabled while either limit
// lies inside the full range. Values within the resolution of a limit count
// as matching it. The value of every object is read when the rows are
// configured, so a filter pass only compares numbers.
class TMinMaxFilter : public TFilterModel {
public:
  TMinMaxFilter(TFilterModelManager& AOwner, TFilterIndex AIndex, std::string ACaption,
                std::string AIdent, TObjToVal AObjToVal, TValToStr AValToStr, TStrToVal AStrToVal,
                double AResolution);

  double GetResolution() const { return FResolution; }
  const TValToStr& GetValToStr() const { return FValToStr; }
  const TStrToVal& GetStrToVal() const { return FStrToVal; }
  double GetMinLimit() const { return FMinLimit; }
  double GetMaxLimit() const { return FMaxLimit; }
  double GetMinValue() const { return FMinValue; }
  double GetMaxValue() const { return FMaxValue; }
  int GetSmallerCount() const { return FSmallerCount; }
  int GetMatchCount() const { return FMatchCount; }
  int GetGreaterCount() const { return FGreaterCount; }

  // Not above the maximum limit; a value that is not a number is ignored.
  // Each change runs as one modification of the manager.
  void SetMinLimit(double AValue);
  // Not below the minimum limit; a value that is not a number is ignored.
  void SetMaxLimit(double AValue);
  bool IsMinLimited() const { return FMinLimit > FMinValue; }
  bool IsMaxLimited() const { return FMaxLimit < FMaxValue; }

  // -1 below the minimum limit, +1 above the maximum limit (each beyond the
  // resolution), 0 matching.
  int Classify(double AValue) const;

  bool BeginScan() override;
  void ScanObject(const TFilterObject& AObject) override;
  void EndScan() override;
  void Configure() override;
  void ConfigureObject(const TFilterObject& AObject) override;
  bool Check(const TFilterObject& AObject) const override;
  void CheckObjects(std::span<TFilterObject* const> AObjects, std::uint64_t ABit,
                    std::span<std::uint64_t> AFailed) const override;
  void CountObject(const TFilterObject& AObject) override;
  void ResetCounts() override;
  void Reset(bool ADefault) override;
  void ReadFromDict(const TSLDictionary& ADict) override;
  void WriteToDict(TSLDictionary& ADict) const override;

private:
  double RowValue(const TFilterObject& AObject) const;
  void UpdateEnabled();

  double FResolution;
  TObjToVal FObjToVal;
  TValToStr FValToStr;
  TStrToVal FStrToVal;
  double FMinLimit = 0.0;
  double FMaxLimit = 0.0;
  double FMinValue = 0.0;
  double FMaxValue = 0.0;
  int FSmallerCount = 0;
  int FMatchCount = 0;
  int FGreaterCount = 0;
  bool FScannedAny = false;
  // Per object (by its index): its value at the last configuration.
  std::vector<double> FRowValue;
};

} // namespace strovia
