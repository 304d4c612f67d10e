/*
 * Maps a segment record to and from the keyed dictionary of a design file. Writing stores each
 * field under its key, the tabulated rows only when non-empty, and the force twice with opposite
 * signs. Reading goes in a fixed order, falls back to defaults or older keys where a key may be
 * missing, checks integer ranges with the segment named in messages, and sets AMpcWarning for the
 * old law code 4. Setters leave the revision alone for unchanged values.
 */
#include "data/segmentdatadict.h"

#include "data/readhelpers.h"
#include "data/segmentdata.h"
#include "data/springtype.h"
#include "script/slarray.h"
#include "script/sldictionary.h"
#include "script/sldouble.h"

#include <array>
#include <limits>
#include <string>

namespace strovia {
namespace {

TRef<TSLArray> FloatArray(const std::vector<double>& AValues) {
  auto Array = MakeRef<TSLArray>();
  Array->SetCapacity(static_cast<int>(AValues.size()));
  for (const double Value : AValues) Array->AddObject(MakeRef<TSLDouble>(Value).Get());
  return Array;
}

std::vector<double> ReadFloatArray(const TSLDictionary& ADict, const std::string& AName) {
  // One double per array element, so the result has the array's length.
  const auto* Array = CheckedCast<TSLArray>(ADict.GetObjWithName(AName));
  std::vector<double> Values(Array->GetCount());
  for (int i = 0; i < Array->GetCount(); ++i) Values[i] = Array->GetFloatAtIndex(i);
  return Values;
}

double FloatOr(const TSLDictionary& ADict, const std::string& AName, double ADefault) {
  return ADict.NameExists(AName) ? ADict.GetFloatWithName(AName) : ADefault;
}

// Law identifiers of the integer codes that files before named laws used.
std::string LegacyCurveIdentifier(std::int64_t ACode, bool& AMpcWarning) {
  // The old code is the index: codes 2 and 4 both give PointToPoint, code 5 gives LimitedJerk, and
  // anything outside 0..6 gives Sine.
  static constexpr std::array<const char*, 7> kNames{
      "Standstill", "Sine", "PointToPoint", "MinimalJerk", "PointToPoint", "LimitedJerk", "Custom"};
  if (ACode == 4) AMpcWarning = true;
  if (ACode < 0 || ACode >= static_cast<std::int64_t>(kNames.size())) return "Sine";
  return kNames[static_cast<size_t>(ACode)];
}

} // namespace

void WriteSegmentDataToDict(const TSegmentData& AData, TSLDictionary& ADict) {
  ADict.SetStrWithName("Name", AData.GetName());
  ADict.SetStrWithName("Caption", AData.GetCaption());
  ADict.SetStrWithName("Comment", AData.GetComment());
  ADict.SetIntWithName("SegmentIndex", AData.GetSegmentIndex());
  ADict.SetStrWithName("CurveTypeIdentifier", AData.GetCurveTypeIdentifier());
  ADict.SetFloatWithName("StartTime", AData.GetStartTime());
  ADict.SetFloatWithName("StartStroke", AData.GetStartStroke());
  ADict.SetFloatWithName("DeltaTime", AData.GetDeltaTime());
  ADict.SetFloatWithName("DeltaStroke", AData.GetDeltaStroke());
  ADict.SetFloatWithName("Mass", AData.GetMass());
  // ExternalForce keeps the record's sign; a force of 10 is stored as ExternalForce 10 and Force
  // -10.
  ADict.SetFloatWithName("ExternalForce", AData.GetForce());
  // Older readers know only "Force", which had the opposite sign.
  ADict.SetFloatWithName("Force", -AData.GetForce());
  ADict.SetFloatWithName("DryFriction", AData.GetDryFriction());
  ADict.SetFloatWithName("ViscousFriction", AData.GetViscousFriction());
  ADict.SetStrWithName("SpringType", SpringTypeIdentifier(AData.GetSpringType()));
  ADict.SetFloatWithName("SpringStartPosition", AData.GetSpringStartPosition());
  ADict.SetFloatWithName("SpringStartForce", AData.GetSpringStartForce());
  ADict.SetFloatWithName("SpringConstant", AData.GetSpringConstant());
  ADict.SetFloatWithName("Par1", AData.GetPar1());
  ADict.SetFloatWithName("Par2", AData.GetPar2());
  ADict.SetFloatWithName("Par3", AData.GetPar3());
  ADict.SetFloatWithName("Par4", AData.GetPar4());
  ADict.SetIntWithName("SampleCount", AData.GetSampleCount());
  // Empty rows are left out; on reading, a missing DataPoints keeps the record's rows while a
  // missing ForceDataPoints clears them.
  if (!AData.GetDataPoints().empty())
    ADict.SetObjWithName("DataPoints", FloatArray(AData.GetDataPoints()).Get());
  ADict.SetIntWithName("CustomForceFlags", AData.GetCustomForceFlags());
  if (!AData.ForceDataPoints.empty())
    ADict.SetObjWithName("ForceDataPoints", FloatArray(AData.ForceDataPoints).Get());
}

// AMpcWarning is only ever set to true here, never cleared, so a caller can collect it over
// several segments.
void ReadSegmentDataFromDict(TSegmentData& AData, const TSLDictionary& ADict, bool& AMpcWarning) {
  AData.SetName(ADict.GetStrWithName("Name"));
  AData.SetCaption(ADict.NameExists("Caption") ? ADict.GetStrWithName("Caption") : "");
  AData.SetComment(ADict.NameExists("Comment") ? ADict.GetStrWithName("Comment") : "");
  // Informative only (the factory numbers the segments again), but it names
  // the segment in the messages below.
  AData.SetSegmentIndex(ReadInt32(ADict, "SegmentIndex"));
  // Widened to 64 bits before the +1 so the largest index cannot overflow; index 0 reads as
  // "segment 1".
  const std::string Where = "segment " + std::to_string(int64_t{AData.GetSegmentIndex()} + 1);

  if (ADict.NameExists("CurveTypeIdentifier"))
    AData.SetCurveTypeIdentifier(ADict.GetStrWithName("CurveTypeIdentifier"));
  else
    AData.SetCurveTypeIdentifier(
        LegacyCurveIdentifier(ADict.GetIntWithName("CurveType"), AMpcWarning));

  AData.SetStartTime(ADict.GetFloatWithName("StartTime"));
  AData.SetStartStroke(ADict.GetFloatWithName("StartStroke"));
  AData.SetDeltaTime(ADict.GetFloatWithName("DeltaTime"));
  AData.SetDeltaStroke(ADict.GetFloatWithName("DeltaStroke"));
  AData.SetMass(ADict.GetFloatWithName("Mass"));
  // Files without ExternalForce hold the opposite sign in Force: Force -10 reads as 10.
  AData.SetForce(ADict.NameExists("ExternalForce") ? ADict.GetFloatWithName("ExternalForce")
                                                   : -ADict.GetFloatWithName("Force"));
  // A missing friction key keeps the record's current value, unlike the spring keys below, which
  // default to 0.
  AData.SetDryFriction(FloatOr(ADict, "DryFriction", AData.GetDryFriction()));
  AData.SetViscousFriction(FloatOr(ADict, "ViscousFriction", AData.GetViscousFriction()));

  AData.SetSpringStartPosition(FloatOr(ADict, "SpringStartPosition", 0.0));
  AData.SetSpringStartForce(FloatOr(ADict, "SpringStartForce", 0.0));
  AData.SetSpringConstant(FloatOr(ADict, "SpringConstant", 0.0));
  // The spring values are read before the type because a file without SpringType derives it from
  // the constant: nonzero gives a normal spring, zero none.
  if (ADict.NameExists("SpringType"))
    AData.SetSpringType(SpringTypeFromIdentifier(ADict.GetStrWithName("SpringType")));
  else
    AData.SetSpringType(AData.GetSpringConstant() != 0.0 ? TSpringType::sptNormal
                                                         : TSpringType::sptNone);

  AData.SetPar1(ADict.GetFloatWithName("Par1"));
  AData.SetPar2(ADict.GetFloatWithName("Par2"));
  AData.SetPar3(ADict.GetFloatWithName("Par3"));
  AData.SetPar4(FloatOr(ADict, "Par4", 0.0));
  // Checked against 1..kMaxCycleSampleCount, with Where naming the segment in the message.
  AData.SetSampleCount(static_cast<std::int32_t>(
      ReadIntInRange(ADict, "SampleCount", 1, kMaxCycleSampleCount, Where)));

  // The mutable GetDataPoints takes a new revision even when the rows read equal the old ones.
  if (ADict.NameExists("DataPoints")) AData.GetDataPoints() = ReadFloatArray(ADict, "DataPoints");
  // A set of 32 bits, written from a signed 32-bit field.
  AData.SetCustomForceFlags(
      ADict.NameExists("CustomForceFlags")
          ? static_cast<std::int32_t>(
                ReadIntInRange(ADict, "CustomForceFlags", std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max(), Where))
          : 0);
  // ForceDataPoints is a public field, so these writes never change the revision.
  if (ADict.NameExists("ForceDataPoints"))
    AData.ForceDataPoints = ReadFloatArray(ADict, "ForceDataPoints");
  else
    AData.ForceDataPoints.clear();
}

} // namespace strovia
