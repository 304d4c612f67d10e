/*
 * Tests the data adaptors on rows: the double adaptor compares within its resolution and reads and
 * writes numbers with a point, the enum adaptor orders by sort key, and the data manager finds
 * adaptors by position.
 */
#include "rowtable.h"
#include "selection/datamanager.h"
#include "support/expect_error.h"

#include <gtest/gtest.h>

namespace strovia::test {
namespace {

TEST(DoubleDataAdaptorTest, ValuesWithinTheResolutionCompareEqual) {
  const TValueAdaptor Adaptor; // resolution 0.1
  struct TCase {
    double A;
    double B;
    int Order;
  };
  // 100.0 and 100.05 differ by 0.05, under the resolution 0.1, so they compare equal; 1.0 and 1.25
  // differ by 0.25 and keep their order.
  const TCase Cases[] = {
      {100.0, 100.05, 0}, {100.05, 100.0, 0}, {1.0, 1.25, -1}, {1.25, 1.0, 1}, {-3.0, 3.0, -1}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::to_string(Case.A) + " vs " + std::to_string(Case.B));
    const TRow RowA("a", 1, 11, true, Case.A);
    const TRow RowB("b", 1, 11, true, Case.B);
    EXPECT_EQ(Adaptor.Compare(RowA, RowB), Case.Order);
    // A frozen value compares like the row it was taken from.
    EXPECT_EQ(Adaptor.CreateDataValue(RowB)->Compare(RowA), Case.Order);
  }
}

TEST(DoubleDataAdaptorTest, TextUsesThePointWhateverTheLocale) {
  const TValueAdaptor Adaptor;
  const TRow Item("a", 1, 11, true, 1234.5);
  EXPECT_EQ(Adaptor.ObjToStr(Item), "1234.5");
  EXPECT_DOUBLE_EQ(Adaptor.StrToVal(" 0.25 "), 0.25);
  // Surrounding spaces are accepted, but a comma is never taken as the decimal separator.
  EXPECT_ERROR_MSG(Adaptor.StrToVal("1,5"), "'1,5' is not a valid floating point value");
}

TEST(EnumDataAdaptorTest, OrdersBySortKeyThenValue) {
  const TColorAdaptor Adaptor; // blue has sort key 0, red 1, green 2
  const TRow Red("r", 1, 11, true, 0.0);
  const TRow Green("g", 2, 11, true, 0.0);
  const TRow Blue("b", 3, 11, true, 0.0);
  // Blue's sort key 0 is below Red's 1, so Blue comes first.
  EXPECT_EQ(Adaptor.Compare(Blue, Red), -1);
  EXPECT_EQ(Adaptor.Compare(Green, Red), 1);
  EXPECT_EQ(Adaptor.Compare(Green, Green), 0);
  EXPECT_EQ(Adaptor.ObjToStr(Blue), "Blue");
  const auto Frozen = Adaptor.CreateDataValue(Red);
  EXPECT_EQ(static_cast<const TEnumDataValue&>(*Frozen).GetStr(), "Red");
  EXPECT_EQ(Frozen->Compare(Blue), -1);
  EXPECT_EQ(Frozen->Compare(Red), 0);
}

TEST(DataManagerTest, AdaptorsAreFoundByPosition) {
  TDataManager Manager;
  Manager.AddAdaptor(std::make_unique<TValueAdaptor>());
  Manager.AddAdaptor(std::make_unique<TColorAdaptor>());
  EXPECT_EQ(Manager.GetAdaptor(1).GetCaption(), "Colour");
  // Only positions 0 and 1 exist.
  EXPECT_ERROR_MSG(Manager.GetAdaptor(2), "Invalid data adaptor index");
}

} // namespace
} // namespace strovia::test
