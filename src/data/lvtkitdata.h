#pragma once

#include "script/ref.h"
#include "script/slnamedcollection.h"

#include <string>

namespace strovia {

class TLvtData;
class TLvtKitGroup;

// A Levitor kit ("LevitorKitData"): up to two kinds of Levitor with their
// counts, mounting masses and offsets, offered for modules of a kit group.
class TLvtKitData {
public:
  // Levitor names are resolved by the caller; an unknown one comes as null
  // with its count set to 0.
  TLvtKitData(TSLNamedCollection& Rec, const TLvtKitGroup& AGroup, const TLvtData* ALvt1,
              int ALvt1Count, std::string ALvt1Name, const TLvtData* ALvt2, int ALvt2Count,
              std::string ALvt2Name);
  TLvtKitData(const TLvtKitData&) = delete;
  TLvtKitData& operator=(const TLvtKitData&) = delete;

  // "Name", or "%s (%s)" with name and extension.
  std::string GetCaption() const;

  TSLNamedCollection* GetData() const { return FData.Get(); }
  const TLvtKitGroup& GetGroup() const { return FGroup; }
  const std::string& GetIdent() const { return FIdent; }
  const std::string& GetName() const { return FName; }
  const std::string& GetNameExtension() const { return FNameExtension; }
  double GetPriKitMass() const { return FPriKitMass; }
  double GetSecKitMass() const { return FSecKitMass; }
  double GetPriOffset() const { return FPriOffset; }
  double GetSecOffset() const { return FSecOffset; }
  bool GetReversedSlider() const { return FReversedSlider; }
  const TLvtData* GetLvt1() const { return FLvt1; }
  int GetLvt1Count() const { return FLvt1Count; }
  const std::string& GetLvt1Name() const { return FLvt1Name; }
  const TLvtData* GetLvt2() const { return FLvt2; }
  int GetLvt2Count() const { return FLvt2Count; }
  const std::string& GetLvt2Name() const { return FLvt2Name; }

private:
  TRef<TSLNamedCollection> FData;
  const TLvtKitGroup& FGroup;
  std::string FIdent;
  std::string FName;
  std::string FNameExtension;
  double FPriKitMass;
  double FSecKitMass;
  double FPriOffset;
  double FSecOffset;
  bool FReversedSlider;
  const TLvtData* FLvt1;
  int FLvt1Count;
  std::string FLvt1Name;
  const TLvtData* FLvt2;
  int FLvt2Count;
  std::string FLvt2Name;
};

} // namespace strovia
