/*
 * Declares the catalogue Levitor, built once from its record and afterwards only read. A manager
 * owns each instance, while configurations and kits keep plain pointers to it, so copying is
 * disabled. The force geometry is the four slider zone edges and the two symmetric points derived
 * from them; together with the shared family switch, these are all CalcForce needs.
 */
#pragma once

#include "data/lvtcharpoint.h"
#include "data/lvtfamilyreferenceentry.h"
#include "data/productstatus.h"
#include "data/usergroups.h"
#include "script/ref.h"
#include "script/slnamedcollection.h"

#include <cstdint>
#include <string>

namespace strovia {

class TLayoutData;
// Only a pointer to the tree node is kept, so a forward declaration suffices.
class TLvtTreeNode;

// Levitor property flags; flag f is bit f - 1 of "Lvt_PropFlags".
enum TLvtPropFlag : int { lvtUndefined = 0, lvtSemifinished = 1 };

// A catalogue Levitor ("LevitorData"): a magnetic spring with a positive and
// a negative force zone along its slider, and its force characteristic.
class TLvtData {
public:
  // AFamily and ALayout are resolved by the caller (ALayout may be null).
  TLvtData(TSLNamedCollection& Rec, const TLvtFamilyReferenceEntry& AFamily,
           const TLayoutData* ALayout);
  // Copying is disabled because the instance holds a reference to its family and is shared by
  // pointer.
  TLvtData(const TLvtData&) = delete;
  TLvtData& operator=(const TLvtData&) = delete;

  // Takes a TLvtPropFlag value.
  bool HasPropFlag(int AFlag) const;
  // Offset of a characteristic point from the zero position.
  double CalcCharPointOffset(TLvtCharPoint ACharPoint) const;
  // Force at position APosition when the characteristic point ACharPoint
  // sits at AOffset.
  double CalcForce(double APosition, double AOffset, TLvtCharPoint ACharPoint) const;

  TSLNamedCollection* GetData() const { return FData.Get(); }
  const TLvtTreeNode* GetNode() const { return FNode; }
  // The node is attached after construction, and GetNode returns null until then.
  void SetNode(const TLvtTreeNode* ANode) { FNode = ANode; }
  const std::string& GetName() const { return FName; }
  int32_t GetFamilyRefId() const { return FFamilyRefId; }
  const TLvtFamilyReferenceEntry& GetFamily() const { return FFamily; }
  int32_t GetPropFlags() const { return FPropFlags; }
  const std::string& GetStName() const { return FStName; }
  const std::string& GetSdName() const { return FSdName; }
  double GetStMass() const { return FStMass; }
  double GetSdMass() const { return FSdMass; }
  double GetStDiam() const { return FStDiam; }
  double GetSdDiam() const { return FSdDiam; }
  double GetStLength() const { return FStLength; }
  double GetSdLength() const { return FSdLength; }
  double GetForce() const { return FForce; }
  double GetFricForceMax() const { return FFricForceMax; }
  double GetStroke() const { return FStroke; }
  double GetZeroPos() const { return FZeroPos; }
  double GetZeroPosRev() const { return FZeroPosRev; }
  double GetPosSdActFrontIn() const { return FPosSdActFrontIn; }
  double GetPosSdActFrontOut() const { return FPosSdActFrontOut; }
  double GetPosSdActBackIn() const { return FPosSdActBackIn; }
  double GetPosSdActBackOut() const { return FPosSdActBackOut; }
  double GetNegativeForceSymPos() const { return FNegativeForceSymPos; }
  double GetPositiveForceSymPos() const { return FPositiveForceSymPos; }
  const TLayoutData* GetLayout() const { return FLayout; }
  int32_t GetProductStatus() const { return FProductStatus; }
  const TUserGroups& GetUserGroups() const { return FUserGroups; }

private:
  // Force of one zone, 0 outside its switched edges.
  double CalcZoneForce(double X, double AIn, double AOut, double AForce) const;
  // Blends from AFrom to ATo across one switching distance centred on ACentre.
  double CalcSwitch(double X, double ACentre, double AFrom, double ATo) const;

  TRef<TSLNamedCollection> FData;
  const TLvtTreeNode* FNode = nullptr;
  std::string FName;
  int32_t FFamilyRefId;
  // Held by reference, so the family entry must outlive the Levitor.
  const TLvtFamilyReferenceEntry& FFamily;
  int32_t FPropFlags;
  std::string FStName;
  std::string FSdName;
  double FStMass;
  double FSdMass;
  double FStDiam;
  double FSdDiam;
  double FStLength;
  double FSdLength;
  double FForce;
  double FFricForceMax;
  double FStroke;
  double FZeroPos;
  double FZeroPosRev;
  // FrontIn and FrontOut bound the positive-force zone, and the two Back values bound the negative
  // one.
  double FPosSdActFrontIn;
  double FPosSdActFrontOut;
  double FPosSdActBackIn;
  double FPosSdActBackOut;
  // Both symmetric points are computed in the constructor, not read from the record.
  double FNegativeForceSymPos;
  double FPositiveForceSymPos;
  // May be null.
  const TLayoutData* FLayout;
  // The constructor leaves this at psUnknown.
  int32_t FProductStatus = psUnknown;
  TUserGroups FUserGroups;
};

} // namespace strovia
