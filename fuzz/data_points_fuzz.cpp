// A data-point file exported by another program (a spreadsheet, a
// measurement system): read as a file, then checked as the list of one of
// the uses the program has. The first byte picks the use, the rest is the
// file. A refused file or list says why; an accepted list holds only finite
// values, enough of them, and positions that rise.
#include "analysis/editors/datapoints.h"
#include "data/convertdatafactory.h"
#include "data/convertunitid.h"
#include "fuzzsupport.h"

#include <array>
#include <cmath>
#include <string>

using namespace strovia;
using namespace strovia::fuzz;

namespace {

// The uses of a list: positions of a curve, extra forces, the points of an
// element with their positions in a second column.
const std::array<TDataPointsSetup, 3> Uses{{
    {uidLength, 20, false, -1},
    {uidForce, 20, true, -1},
    {uidForce, 2, true, uidLength},
}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const TConvertDataFactory Units;
  TByteSource Source(Data, Size);
  const TDataPointsSetup& Use = Uses[Source.Index(Uses.size())];
  const std::string Path = ScratchPath("points.txt");
  WriteFile(Path, Source.Rest());

  const TDataPointsFile File = ReadDataPointsFile(Path);
  if (!File.Ok) {
    Check(File.Message.find(Path) != std::string::npos, "a refused file is not named",
          File.Message);
    return 0;
  }
  const TDataPointsCheck List = CheckDataPoints(File.Text, Use, Units);
  if (!List.Ok) {
    Check(!List.Message.empty(), "a refused list gives no reason");
    return 0;
  }
  Check(List.Message.empty(), "an accepted list has a message", List.Message);
  const auto Count = static_cast<int>(List.Values.size());
  Check(Count >= Use.MinSampleCount || (Use.AllowEmpty && Count == 0),
        "a list with too few values was accepted", std::to_string(Count));
  for (const double Value : List.Values)
    Check(std::isfinite(Value), "an accepted value is not finite", std::to_string(Value));
  if (List.HasPositions) {
    Check(std::isfinite(List.FirstPosition) && std::isfinite(List.PositionRange),
          "accepted positions are not finite");
    Check(List.PositionRange >= 0, "accepted positions do not rise");
  }
  return 0;
}
