/*
 * Fills the program-information texts: the version line comes from the build's version constants,
 * the data file line from the base file's version and date, and the name, home page, contact and
 * logo from the catalogue.
 */
#include "exchange/programinfo.h"

#include "data/datafilemanager.h"
#include "exchange/appversion.h"

namespace strovia {

TProgramInfo ReadProgramInfo(const TDataFileManager& ACatalog) {
  TProgramInfo Info;
  Info.ApplName = ACatalog.GetInfo("ApplName");
  Info.VersionLine = std::string("Version: ") + AppVersion + " (Date: " + AppDate + ")";
  Info.DataFileVersionLine = "Data File Version: " + std::to_string(ACatalog.GetBaseFileVersion()) +
                             " (Date: " + ACatalog.GetBaseFileDate() + ")";
  Info.HomeUrl = ACatalog.GetInfo("HomeURL");
  Info.Contact = ACatalog.GetInfo("Contact");
  Info.Logo = ACatalog.GetCompanyLogo();
  return Info;
}

} // namespace strovia
