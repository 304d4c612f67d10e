#pragma once

#include "data/usergroups.h"

#include <cstdint>
#include <string>

namespace strovia {

class TDataFileManager;
class TElecData;

// " [Prototype / Hygienic]": the product status unless it is the standard
// one, and the user groups unless the component is in the default group
// alone; empty when neither is to be said.
std::string GetSettingsStatusSuffix(std::int32_t AProductStatus, const TUserGroups& AUserGroups,
                                    const TDataFileManager& AFiles);

// A drive as the drive list shows it: the custom drive by its caption, any
// other with its current and voltage limits, both followed by the status
// suffix.
std::string GetSettingsDriveCaption(const TElecData& ADrive, const TDataFileManager& AFiles);

// "%s (Imax=%.1fApk, Vmax=%.0fV)" of a drive: what the dialog shows instead
// of the drive list for a motor with a built-in drive.
std::string GetSettingsDriveLimitsText(const TElecData& ADrive);

} // namespace strovia
