/*
 * Tests a custom force element that maps position to force through a table of raw points. The
 * points are scaled, offset and spread evenly over a range starting at the element position. The
 * fixture gives the element three segments through an enumerator. In segment mode the element acts
 * only on segments whose flag word carries its bit, and the marks are read at each Update. Update
 * also takes the interpolation mode and derives the step and force limits, so the tests call it
 * after changing the table or settings. Other tests cover range extensions, enabling rules,
 * clearing, copying with moving segment marks, the description text, index checks and the
 * dictionary format.
 */
#include "data/convertdatafactory.h"
#include "data/customforcedata.h"
#include "data/segmentdata.h"
#include "datatestsupport.h"
#include "script/slarray.h"
#include "script/sldictionary.h"
#include "support/expect_error.h"

#include <numbers>
#include <vector>

namespace strovia {
namespace {

// Three segments with indices 0..2 that the elements reach through an
// enumerator, as the segment factory hands it out.
class CustomForceTest : public testing::TNotationFixture {
protected:
  // Each segment gets its array position as index, which is what the first argument of CalcForce
  // names.
  CustomForceTest() {
    for (int I = 0; I < 3; ++I)
      Segments[I].SetSegmentIndex(I);
    Element.SetSegmentDataEnumerator(Enumerator());
  }

  TSegmentDataEnumerator Enumerator() {
    // The enumerator captures this, so every element given it visits the fixture's own three
    // segments.
    return [this](const TSegmentDataVisitor& AVisit) {
      for (TSegmentData& Segment : Segments)
        AVisit(Segment);
    };
  }

  // Raw points 0, 10, 20, 40 scaled by 0.5 and offset by 1 (1, 6, 11, 21),
  // from 0.1 over 0.3 in steps of 0.1.
  static void Fill(TCustomForceData& AElement) {
    AElement.SetSampleCount(4);
    const double Raw[] = {0, 10, 20, 40};
    for (int I = 0; I < 4; ++I)
      AElement.SetDataPoint(I, Raw[I]);
    AElement.SetDataScale(0.5);
    AElement.SetDataOffset(1);
    AElement.SetElementPosition(0.1);
    AElement.SetDataRange(0.3);
    AElement.SetEnabled(true);
    // Update derives the point spacing and the minimum and maximum forces that the tests then
    // read.
    AElement.Update(gmodLinear);
  }

  // Collects each segment's raw flag word in order, so all marks can be compared at once.
  std::vector<std::int32_t> Flags() const {
    std::vector<std::int32_t> Result;
    for (const TSegmentData& Segment : Segments)
      Result.push_back(Segment.GetCustomForceFlags());
    return Result;
  }

  // The second constructor argument picks the mark bit, as the tests show: Element with 1 uses bit
  // 1, and a copy built with 3 uses bit 3.
  TSegmentData Segments[3];
  TCustomForceData Element{"CustomForce1", 1};
  TConvertDataFactory Units;
};

// The caption and identifier differ only for the constant extension, and parsing accepts
// identifiers only, so "Constant" is refused.
TEST(RangeExtensionTable, IdentifiersAndCaptions) {
  EXPECT_EQ(GetRangeExtensionCaption(rxtZero), "Zero");
  EXPECT_EQ(GetRangeExtensionCaption(rxtConst), "Constant");
  EXPECT_EQ(GetRangeExtensionIdent(rxtConst), "Const");
  EXPECT_EQ(RangeExtensionFromIdent("Zero"), rxtZero);
  EXPECT_EQ(RangeExtensionFromIdent("Const"), rxtConst);
  EXPECT_ERROR_MSG(RangeExtensionFromIdent("Constant"),
                   "Invalid range extension identifier: Constant");
}

// Between points the force is linear: 0.15 lies halfway from 1 to 6 and gives 3.5, and 0.35 lies
// halfway from 11 to 21 and gives 16. 0.399999 gives 20.9999, within the tolerance of 21.
TEST_F(CustomForceTest, InterpolatesBetweenScaledPoints) {
  Fill(Element);
  ASSERT_TRUE(Element.IsEnabled());
  // The spacing is DataRange / (SampleCount - 1) = 0.3 / 3.
  EXPECT_DOUBLE_EQ(Element.GetRangeDelta(), 0.1);
  // The limits come from the scaled points: 0 * 0.5 + 1 = 1 and 40 * 0.5 + 1 = 21.
  EXPECT_EQ(Element.GetMinForce(), 1);
  EXPECT_EQ(Element.GetMaxForce(), 21);
  EXPECT_EQ(Element.GetDataPointScaled(3), 21);
  // GetDataPoint returns the raw stored value and GetDataPointScaled the scaled one.
  EXPECT_EQ(Element.GetDataPoint(3), 40);
  const struct {
    double X, Force;
  } Cases[] = {{0.1, 1}, {0.15, 3.5}, {0.2, 6}, {0.3, 11}, {0.35, 16}, {0.4, 21}, {0.399999, 21}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.X);
    EXPECT_NEAR(Element.CalcForce(0, C.X), C.Force, 1e-4);
    EXPECT_NEAR(Element.CalcForce(2, C.X), C.Force, 1e-4); // every segment
  }
}

// Zero gives 0 outside the range, and Const repeats the nearest end force, 1 on the left and 21 on
// the right. GetForceLeft and GetForceRight report the same values.
TEST_F(CustomForceTest, RangeExtensionsDecideOutsideTheRange) {
  struct Case {
    TRangeExtension Left, Right;
    double Below, Above;
  };
  const Case Cases[] = {{rxtZero, rxtZero, 0, 0},
                        {rxtConst, rxtZero, 1, 0},
                        {rxtZero, rxtConst, 0, 21},
                        {rxtConst, rxtConst, 1, 21}};
  for (const Case& C : Cases) {
    Element.SetExtendRangeLeft(C.Left);
    Element.SetExtendRangeRight(C.Right);
    // Fill ends with Update, so the extensions just set are in place before the checks.
    Fill(Element);
    SCOPED_TRACE(std::to_string(C.Left) + std::to_string(C.Right));
    // 0.0999999 lies just below the start 0.1 and -5 far below it; both take the left extension.
    EXPECT_EQ(Element.CalcForce(0, 0.0999999), C.Below);
    EXPECT_EQ(Element.CalcForce(0, -5), C.Below);
    EXPECT_EQ(Element.CalcForce(0, 0.4000001), C.Above);
    EXPECT_EQ(Element.GetForceLeft(), C.Below);
    EXPECT_EQ(Element.GetForceRight(), C.Above);
    // The ends themselves belong to the range.
    EXPECT_DOUBLE_EQ(Element.CalcForce(0, 0.1), 1);
    EXPECT_DOUBLE_EQ(Element.CalcForce(0, 0.4), 21);
  }
}

// A single point or a zero range makes the element unable to be enabled even with its switch on.
// CalcForce then returns 0 everywhere, despite the Const left extension.
TEST_F(CustomForceTest, ElementsWithoutATableCannotBeEnabled) {
  Element.SetExtendRangeLeft(rxtConst);
  Element.SetEnabled(true);
  // One point.
  Element.SetSampleCount(1);
  Element.SetDataPoint(0, 5);
  Element.SetDataRange(0.3);
  Element.Update(gmodLinear);
  EXPECT_FALSE(Element.GetCanEnable());
  EXPECT_FALSE(Element.IsEnabled());
  EXPECT_EQ(Element.CalcForce(0, 0), 0);
  EXPECT_EQ(Element.CalcForce(0, -1), 0);
  EXPECT_EQ(Element.GetDescription(Units), "None");
  // The minimum force is still derived from the lone point, 5.
  EXPECT_EQ(Element.GetMinForce(), 5);
  // Two points without a range.
  Element.SetSampleCount(2);
  Element.SetDataRange(0);
  Element.Update(gmodLinear);
  EXPECT_FALSE(Element.IsEnabled());
  // A table emptied after the last Update gives nothing rather than reading
  // points that are gone.
  Fill(Element);
  ASSERT_TRUE(Element.IsEnabled());
  Element.SetSampleCount(0);
  EXPECT_EQ(Element.CalcForce(0, 0.2), 0);
}

TEST_F(CustomForceTest, SegmentModeActsOnlyInMarkedSegments) {
  Fill(Element);
  Element.SetSegmentMode(true);
  Segments[1].SetCustomForceFlags(1 << 1);
  Segments[2].SetCustomForceFlags(1 << 2); // another element's mark
  // Marks are taken from the segments at each update, as before every sampling.
  EXPECT_EQ(Element.CalcForce(1, 0.2), 0);
  Element.Update(gmodLinear);
  EXPECT_EQ(Element.CalcForce(0, 0.2), 0);
  // Segment 1 carries bit 1, and 0.2 is the second point, so the force is 6.
  EXPECT_DOUBLE_EQ(Element.CalcForce(1, 0.2), 6);
  EXPECT_EQ(Element.CalcForce(2, 0.2), 0);
  EXPECT_EQ(Element.CalcForce(7, 0.2), 0); // no such segment
  // Outside the range the marked segment gets the extension.
  Element.SetExtendRangeRight(rxtConst);
  Element.Update(gmodLinear);
  // 1 lies past the range end 0.4, so the Const extension gives the last point's force, 21.
  EXPECT_EQ(Element.CalcForce(1, 1), 21);
  EXPECT_EQ(Element.CalcForce(0, 1), 0);

  // Without segments nothing is marked.
  TCustomForceData Loose("CustomForce2", 1);
  Loose.Assign(Element);
  // With an empty enumerator no marks can be read, so segment 1 gets 0 although Assign copied
  // segment mode.
  Loose.SetSegmentDataEnumerator({});
  EXPECT_EQ(Loose.CalcForce(1, 0.2), 0);
}

// Segments ask the element itself whether it adds a local load to them.
TEST_F(CustomForceTest, MarkedSegmentsShowLocalSettingsInSegmentModeOnly) {
  // HasLocalSettings is true only when the element is enabled, in segment mode and the segment
  // carries its bit. The element may come in either argument.
  Fill(Element);
  Segments[1].SetCustomForceFlags(1 << 1);
  EXPECT_FALSE(Segments[1].HasLocalSettings(&Element, nullptr));
  Element.SetSegmentMode(true);
  EXPECT_TRUE(Segments[1].HasLocalSettings(&Element, nullptr));
  EXPECT_TRUE(Segments[1].HasLocalSettings(nullptr, &Element));
  EXPECT_FALSE(Segments[0].HasLocalSettings(&Element, nullptr));
  Element.SetEnabled(false);
  EXPECT_FALSE(Segments[1].HasLocalSettings(&Element, nullptr));
}

// Clear removes only this element's bit 1: 0b0110 becomes 0b0100, 0b0010 becomes 0, and 0b1000 is
// untouched. Table, scale, offset, range, position, extension and segment mode return to their
// defaults.
TEST_F(CustomForceTest, ClearEmptiesTheTableAndItsMarks) {
  Fill(Element);
  Element.SetSegmentMode(true);
  Element.SetExtendRangeLeft(rxtConst);
  Segments[0].SetCustomForceFlags(0b0110);
  Segments[1].SetCustomForceFlags(0b0010);
  Segments[2].SetCustomForceFlags(0b1000);
  Element.Clear();
  EXPECT_EQ(Flags(), (std::vector<std::int32_t>{0b0100, 0, 0b1000}));
  EXPECT_EQ(Element.GetSampleCount(), 0);
  EXPECT_EQ(Element.GetDataScale(), 1);
  EXPECT_EQ(Element.GetDataOffset(), 0);
  EXPECT_EQ(Element.GetDataRange(), 0);
  EXPECT_EQ(Element.GetElementPosition(), 0);
  EXPECT_EQ(Element.GetExtendRangeLeft(), rxtZero);
  EXPECT_FALSE(Element.GetSegmentMode());
  EXPECT_TRUE(Element.GetEnabled()); // the user's switch stays
  // IsEnabled needs a usable table as well as the switch, so it turns false.
  EXPECT_FALSE(Element.IsEnabled());
  EXPECT_EQ(Element.CalcForce(0, 0.2), 0);
}

// Dialogs edit copies that mark segments with bits 3 and 4 (or 0) and hand
// them back to the design's elements on bits 1 and 2.
TEST_F(CustomForceTest, AssignMovesMarksBetweenBits) {
  Fill(Element);
  Element.SetSegmentMode(true);
  Element.SetExtendRangeRight(rxtConst);
  // Segment 0 starts with Element's bit 1, segment 1 with bit 4 only, and segment 2 with bits 1
  // and 3.
  Segments[0].SetCustomForceFlags(0b00010);
  Segments[1].SetCustomForceFlags(0b10000);
  Segments[2].SetCustomForceFlags(0b01010);

  TCustomForceData Copy("", 3); // no enumerator of its own
  // Assigning into the copy sets bit 3 on each segment that has bit 1 and keeps bit 1, so 0b00010
  // becomes 0b01010 and 0b10000 stays as it was.
  Copy.Assign(Element);
  EXPECT_EQ(Flags(), (std::vector<std::int32_t>{0b01010, 0b10000, 0b01010}));
  EXPECT_TRUE(Copy.IsEnabled());
  EXPECT_TRUE(Copy.GetSegmentMode());
  EXPECT_EQ(Copy.GetExtendRangeRight(), rxtConst);
  EXPECT_EQ(Copy.GetDataPoints(), Element.GetDataPoints());
  EXPECT_EQ(Copy.GetDataScale(), 0.5);
  EXPECT_EQ(Copy.GetDataOffset(), 1);
  EXPECT_EQ(Copy.GetElementPosition(), 0.1);
  EXPECT_EQ(Copy.GetDataRange(), 0.3);
  Copy.SetSegmentDataEnumerator(Enumerator());
  EXPECT_DOUBLE_EQ(Copy.CalcForce(0, 0.2), 6);
  // Segment 1 lacks bit 3, so the copy gives it nothing.
  EXPECT_EQ(Copy.CalcForce(1, 0.2), 0);
  EXPECT_DOUBLE_EQ(Copy.CalcForce(2, 0.2), 6);

  // The user moves the marks on the copy, then the design takes it back.
  Segments[0].SetCustomForceFlags(0b00010); // copy's mark removed
  Segments[1].SetCustomForceFlags(0b11000); // copy's mark added
  Copy.SetEnabled(false);
  Copy.SetDataPoint(0, 4);
  // Assigning back moves bit 3 onto bit 1. Segment 0 lacks bit 3 and loses bit 1, segment 1 gains
  // bit 1 (0b11010) and segment 2 keeps both. Bit 3 stays on the segments, and the switch and
  // points are copied too.
  Element.Assign(Copy);
  EXPECT_EQ(Flags(), (std::vector<std::int32_t>{0b00000, 0b11010, 0b01010}));
  EXPECT_FALSE(Element.GetEnabled());
  EXPECT_EQ(Element.GetDataPoint(0), 4);
}

TEST_F(CustomForceTest, DescriptionSummarisesRangeAndForces) {
  EXPECT_EQ(Element.GetDescription(Units), "None");
  Fill(Element);
  EXPECT_EQ(Element.GetDescription(Units), "1..21 N @ [100..400 mm]");
  Element.SetExtendRangeLeft(rxtConst);
  Element.SetExtendRangeRight(rxtConst);
  Element.SetSegmentMode(true);
  EXPECT_EQ(Element.GetDescription(Units), "1..21 N @ <100..400 mm> *");
  Element.SetEnabled(false);
  EXPECT_EQ(Element.GetDescription(Units), "Disabled");

  // Rotary designs show torque over angle.
  Element.SetEnabled(true);
  Element.SetSegmentMode(false);
  Element.SetElementPosition(0);
  Element.SetDataRange(std::numbers::pi / 2);
  Element.Update(gmodRotary);
  // Update with gmodRotary changes the unit lists for position and force, so the description shows
  // Nm and deg, and pi / 2 appears as 90.
  EXPECT_EQ(Element.GetPosUnitId(), 7);
  EXPECT_EQ(Element.GetForceUnitId(), 22);
  EXPECT_EQ(Element.GetDescription(Units), "1..21 Nm @ <0..90 deg>");
}

// Indices are checked against the sample count, negatives included; new points start at 0, and a
// negative count is stored as 0.
TEST_F(CustomForceTest, PointAccessorsCheckTheirIndex) {
  Element.SetSampleCount(2);
  EXPECT_EQ(Element.GetDataPoint(1), 0);
  EXPECT_ERROR_MSG(Element.GetDataPoint(2), "List index out of bounds (2)");
  EXPECT_ERROR_MSG(Element.SetDataPoint(-1, 3), "List index out of bounds (-1)");
  EXPECT_ERROR_MSG(Element.GetDataPointScaled(5), "List index out of bounds (5)");
  Element.SetSampleCount(-3);
  EXPECT_EQ(Element.GetSampleCount(), 0);
}

// WriteToDict stores one sub-dictionary under the element's name with its keys in a fixed order;
// extensions are written as identifiers such as Const.
TEST_F(CustomForceTest, PersistenceRoundTrips) {
  Fill(Element);
  Element.SetExtendRangeLeft(rxtConst);
  Element.SetSegmentMode(true);
  const auto Root = MakeRef<TSLDictionary>();
  Element.WriteToDict(*Root);
  ASSERT_TRUE(Root->NameExists("CustomForce1"));
  const auto* Dict = CheckedCast<TSLDictionary>(Root->GetObjWithName("CustomForce1"));
  const std::vector<std::string> Keys = {"Enabled",          "DataScale",       "DataOffset",
                                         "DataRange",        "ElementPosition", "ExtendRangeLeft",
                                         "ExtendRangeRight", "SegmentMode",     "DataPoints"};
  ASSERT_EQ(Dict->GetCount(), static_cast<int>(Keys.size()));
  for (int I = 0; I < Dict->GetCount(); ++I)
    EXPECT_EQ(Dict->NameAtIndex(I), Keys[static_cast<size_t>(I)]);
  EXPECT_EQ(Dict->GetStrWithName("ExtendRangeLeft"), "Const");
  // The raw points are stored, not the scaled ones.
  EXPECT_EQ(CheckedCast<TSLArray>(Dict->GetObjWithName("DataPoints"))->GetFloatAtIndex(3), 40);

  // The reading element shares only the name with the writer, which is enough to find its entry.
  TCustomForceData Read("CustomForce1", 2);
  Read.ReadFromDict(*Root);
  // Update after reading makes IsEnabled reflect the loaded table.
  Read.Update(gmodLinear);
  EXPECT_TRUE(Read.IsEnabled());
  EXPECT_EQ(Read.GetDataPoints(), Element.GetDataPoints());
  EXPECT_EQ(Read.GetDataScale(), 0.5);
  EXPECT_EQ(Read.GetDataOffset(), 1);
  EXPECT_EQ(Read.GetDataRange(), 0.3);
  EXPECT_EQ(Read.GetElementPosition(), 0.1);
  EXPECT_EQ(Read.GetExtendRangeLeft(), rxtConst);
  EXPECT_EQ(Read.GetExtendRangeRight(), rxtZero);
  EXPECT_TRUE(Read.GetSegmentMode());

  // An empty table leaves out the points.
  Element.Clear();
  const auto Empty = MakeRef<TSLDictionary>();
  Element.WriteToDict(*Empty);
  EXPECT_FALSE(
      CheckedCast<TSLDictionary>(Empty->GetObjWithName("CustomForce1"))->NameExists("DataPoints"));
}

// Required keys such as DataScale throw when absent, while both extensions and the point list are
// optional.
TEST_F(CustomForceTest, ReadingDefaultsAndFailures) {
  // A missing dictionary clears the element and its marks.
  Fill(Element);
  Segments[0].SetCustomForceFlags(0b10);
  Element.ReadFromDict(*Dict("[D /Other 1]"));
  EXPECT_EQ(Element.GetSampleCount(), 0);
  // Segment 0 held only bit 1, Element's mark, so clearing leaves 0.
  EXPECT_EQ(Segments[0].GetCustomForceFlags(), 0);

  // Extensions default to "Zero", missing points to none.
  Element.SetExtendRangeLeft(rxtConst);
  Element.SetSampleCount(3);
  Element.ReadFromDict(
      *Dict("[D /CustomForce1 [D /Enabled #1 /DataScale 2.0 /DataOffset 0.0 /DataRange 0.1 "
            "/ElementPosition 0.0 /SegmentMode #0]]"));
  EXPECT_EQ(Element.GetExtendRangeLeft(), rxtZero);
  EXPECT_EQ(Element.GetSampleCount(), 0);
  EXPECT_EQ(Element.GetDataScale(), 2);

  EXPECT_ERROR_MSG(
      Element.ReadFromDict(*Dict("[D /CustomForce1 [D /Enabled #1 /DataOffset 0.0 /DataRange 0.1 "
                                 "/ElementPosition 0.0 /SegmentMode #0]]")),
      "TSLDictionary error: no object named DataScale");
  EXPECT_ERROR_MSG(Element.ReadFromDict(*Dict(
                       "[D /CustomForce1 [D /Enabled #1 /DataScale 1.0 /DataOffset 0.0 /DataRange "
                       "0.1 /ElementPosition 0.0 /SegmentMode #0 /ExtendRangeRight 'Right']]")),
                   "Invalid range extension identifier: Right");

  // An element with an empty name can neither write nor read; both throw, and the root stays
  // empty.
  TCustomForceData Nameless("", 0);
  const auto Root = MakeRef<TSLDictionary>();
  EXPECT_ERROR_MSG(Nameless.WriteToDict(*Root), "Custom Force has not DictName");
  EXPECT_ERROR_MSG(Nameless.ReadFromDict(*Root), "Custom Force has no DictName");
  EXPECT_EQ(Root->GetCount(), 0);
}

} // namespace
} // namespace strovia
