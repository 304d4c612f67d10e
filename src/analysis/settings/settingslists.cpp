/*
 * Builds the texts the settings dialog shows for drives: a bracketed suffix from the product
 * status and user groups, and a caption carrying the current and voltage limits.
 * GetSettingsDriveCaption joins the two and picks the caption form by the drive's edit mode.
 */
#include "analysis/settings/settingslists.h"

#include "data/datafilemanager.h"
#include "data/elecdata.h"
#include "data/productstatus.h"

#include <charconv>

namespace strovia {
namespace {

// Formats with fixed notation and the given number of decimals; for example, 12.345 with 1 decimal
// gives "12.3".
std::string Fixed(double AValue, int ADecimals) {
  char Buffer[64];
  const auto End =
      std::to_chars(Buffer, Buffer + sizeof Buffer, AValue, std::chars_format::fixed, ADecimals);
  return std::string(Buffer, End.ptr);
}

// This is true only when the set equals one that holds group 0 alone.
bool IsDefaultGroupOnly(const TUserGroups& AGroups) {
  TUserGroups Default;
  Default.Include(0);
  return AGroups == Default;
}

} // namespace

std::string GetSettingsStatusSuffix(std::int32_t AProductStatus, const TUserGroups& AUserGroups,
                                    const TDataFileManager& AFiles) {
  std::string Text;
  if (AProductStatus != psStandard)
    Text = GetProductStatusCaption(AProductStatus);
  if (!IsDefaultGroupOnly(AUserGroups)) {
    const std::string Groups = AFiles.GetUserGroupDescription(AUserGroups);
    if (!Groups.empty())
      Text += (Text.empty() ? "" : " / ") + Groups;
  }
  return Text.empty() ? Text : " [" + Text + "]";
}

std::string GetSettingsDriveLimitsText(const TElecData& D) {
  return D.GetEloCaption() + " (Imax=" + Fixed(D.GetEloPhCurMax(), 1) +
         "Apk, Vmax=" + Fixed(D.GetEloDcLinkVoltMax(), 0) + "V)";
}

std::string GetSettingsDriveCaption(const TElecData& D, const TDataFileManager& AFiles) {
  const std::string Suffix =
      GetSettingsStatusSuffix(D.GetProductStatus(), D.GetUserGroups(), AFiles);
  // A nonzero edit mode, which marks the custom drive, shows only the caption without the limits.
  if (D.GetEloParEditMode() != 0)
    return D.GetEloCaption() + Suffix;
  return GetSettingsDriveLimitsText(D) + Suffix;
}

} // namespace strovia
