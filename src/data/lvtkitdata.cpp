/*
 * Builds a catalogue Levitor kit from its record plus two Levitors and their counts, which the
 * caller resolves. The names are kept next to the pointers, which kit users check for null.
 */
#include "data/lvtkitdata.h"

namespace strovia {

TLvtKitData::TLvtKitData(TSLNamedCollection& Rec, const TLvtKitGroup& AGroup, const TLvtData* ALvt1,
                         int ALvt1Count, std::string ALvt1Name, const TLvtData* ALvt2,
                         int ALvt2Count, std::string ALvt2Name)
    : FData(&Rec), FGroup(AGroup), FIdent(Rec.GetStrWithName("Item")),
      FName(Rec.GetStrWithName("Name")), FNameExtension(Rec.GetStrWithName("NameExtension")),
      FPriKitMass(Rec.GetFloatWithName("PriKitMass")),
      FSecKitMass(Rec.GetFloatWithName("SecKitMass")),
      FPriOffset(Rec.GetFloatWithName("Lvt_PriPosOffset")),
      FSecOffset(Rec.GetFloatWithName("Lvt_SecPosOffset")),
      FReversedSlider(Rec.GetBoolWithName("Lvt_SecDirRev")), FLvt1(ALvt1), FLvt1Count(ALvt1Count),
      FLvt1Name(std::move(ALvt1Name)), FLvt2(ALvt2), FLvt2Count(ALvt2Count),
      FLvt2Name(std::move(ALvt2Name)) {}

// For example, a name "K" with extension "X" gives "K (X)"; an empty extension gives just "K".
std::string TLvtKitData::GetCaption() const {
  return FNameExtension.empty() ? FName : FName + " (" + FNameExtension + ")";
}

} // namespace strovia
