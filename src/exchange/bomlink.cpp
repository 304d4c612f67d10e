/*
 * Builds the bill-of-materials rows and link for the current design. BuildBomLink gathers
 * component names and cycle figures into rows, and BuildBomUrl appends each row to the catalogue's
 * base link. PercentEncodeQueryValue encodes each value by turning its code page 1252 bytes into
 * UTF-8 with Cp1252ToUtf8, then writing every byte outside the unreserved set as %XX. Names that
 * stand for no real part become fixed placeholders.
 */
#include "exchange/bomlink.h"

#include "data/convertdatafactory.h"
#include "data/convertunitid.h"
#include "data/datafilemanager.h"
#include "data/globdata.h"
#include "data/lvtconfig.h"
#include "data/lvtdata.h"
#include "data/lvtkitconfig.h"
#include "data/lvtkitdata.h"
#include "data/motorconfig.h"
#include "data/supplydata.h"
#include "exchange/appversion.h"
#include "motion/charvaluetype.h"
#include "motion/functionindex.h"
#include "motion/segmentfactory.h"

#include <array>

namespace strovia {

namespace {

// Function index passed to CycleText for the RmsCurrent and PeakCurrent rows, beside the named
// idxStroke, idxMotorForce and idxSupplyPower.
constexpr int idxMotorCurrent = 30;

// The unreserved characters of a URL; only these pass PercentEncodeQueryValue unchanged.
bool IsUnreserved(unsigned char C) {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '-' ||
         C == '.' || C == '_' || C == '~';
}

} // namespace

// Code page 1252 as UTF-8; the bytes 0x80..0x9F are the code page's own
// characters (euro sign, quotes, dashes).
std::string Cp1252ToUtf8(std::string_view AText) {
  // Indexed by byte minus 0x80, so its 32 entries cover exactly 0x80..0x9F; every other byte is
  // its own code point.
  static constexpr std::array<char16_t, 32> HighControls = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  std::string Result;
  for (const char C : AText) {
    const auto Byte = static_cast<unsigned char>(C);
    const char32_t Code = Byte >= 0x80 && Byte < 0xA0 ? HighControls[Byte - 0x80] : Byte;
    // Every code point here is below 0x10000, being either a char16_t table entry or a single
    // byte, so one to three UTF-8 bytes suffice. For example 0xE9 takes the two-byte branch:
    // 0xC0|(0xE9>>6) = 0xC3 and 0x80|(0xE9&0x3F) = 0xA9.
    if (Code < 0x80) {
      Result += static_cast<char>(Code);
    } else if (Code < 0x800) {
      Result += static_cast<char>(0xC0 | (Code >> 6));
      Result += static_cast<char>(0x80 | (Code & 0x3F));
    } else {
      Result += static_cast<char>(0xE0 | (Code >> 12));
      Result += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
      Result += static_cast<char>(0x80 | (Code & 0x3F));
    }
  }
  return Result;
}

std::string BomNameOrPlaceholder(const std::string& AName, const std::string& APlaceholder) {
  // The comparisons are exact and case-sensitive, so "none" or "n/a" are kept as names.
  if (AName.empty() || AName == "N/A" || AName == "None" || AName == "Integrated")
    return APlaceholder;
  return AName;
}

std::string PercentEncodeQueryValue(std::string_view ACp1252Text) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string Result;
  // Encodes the UTF-8 bytes, not the code page bytes: 0xE9 becomes "%C3%A9", not "%E9".
  for (const char C : Cp1252ToUtf8(ACp1252Text)) {
    const auto Byte = static_cast<unsigned char>(C);
    if (IsUnreserved(Byte)) {
      Result += C;
    } else {
      Result += '%';
      Result += Hex[Byte >> 4];
      Result += Hex[Byte & 0x0F];
    }
  }
  return Result;
}

std::string BuildBomUrl(const std::string& ABaseUrl, const std::vector<TBomRow>& ARows) {
  std::string Url = ABaseUrl;
  bool First = true;
  for (const TBomRow& Row : ARows) {
    // With no rows the base link is returned unchanged. Property names are appended unencoded.
    Url += First ? '?' : '&';
    First = false;
    Url += Row.Property;
    Url += '=';
    Url += PercentEncodeQueryValue(Row.Value);
  }
  return Url;
}

TBomLink BuildBomLink(const TGlobData& AGlobData, const TSegmentFactory& AFactory,
                      const TDataFileManager& ACatalog, const TConvertDataFactory& AUnits) {
  using enum TCharValueType;
  // Formats a characteristic value of the cycle function AFunction in the display unit named by
  // that function's global entry.
  const auto CycleText = [&](int AFunction, TCharValueType AKind) {
    return AUnits.ToDefaultStr(AFactory.GetGlobal(AFunction).GetUnitIndex(),
                               AFactory.GetCharValue(AFunction, AKind, true));
  };
  const TLvtConfig& Levitor = AGlobData.GetLvtConfig();
  const TLvtKitData* Kit = AGlobData.GetMotorConfig().GetLvtKitConfig().LvtKitData;
  const TSupplyData* Supply = AGlobData.GetActSupData();
  const std::string Title = AGlobData.GetInfoTitle();
  // Rotary designs give the external load as a torque, so the value is formatted with the torque
  // unit instead of force.
  const int ForceUnit = AGlobData.GetMode() == gmodRotary ? uidTorque : uidForce;

  TBomLink Link;
  // Row order is also the link's query order. Missing levitor data, kit or supply give
  // placeholders or empty values instead of being dereferenced.
  Link.Rows = {
      {"AppVersion", AppVersion},
      {"BomVersion", std::to_string(BomVersion)},
      {"DatVersion", std::to_string(ACatalog.GetBaseFileVersion())},
      {"Project", Title.empty() ? "Undefined" : Title},
      {"Motor", AGlobData.GetMotName()},
      {"Stator", BomNameOrPlaceholder(AGlobData.GetStatorName(), "ND-Stator")},
      {"Slider", BomNameOrPlaceholder(AGlobData.GetSliderName(), "ND-Slider")},
      {"Guide", BomNameOrPlaceholder(AGlobData.GetGuideName(), "ND-Guide")},
      {"Cooling", AGlobData.GetCoolingMethodText()},
      {"LvtStator", Levitor.LvtData != nullptr ? Levitor.LvtData->GetStName() : "ND-LvtStator"},
      {"LvtSlider", Levitor.LvtData != nullptr ? Levitor.LvtData->GetSdName() : "ND-LvtSlider"},
      {"LvtKit", Kit != nullptr ? Kit->GetIdent() : "ND-LvtKit"},
      {"Drive", AGlobData.GetEloName()},
      {"Supply", Supply != nullptr ? Supply->GetName() : ""},
      {"SupVoltage",
       Supply != nullptr ? AUnits.ToCombinedStr(uidVoltage, Supply->GetSupVolt()) : ""},
      {"Cable", AGlobData.GetCableName()},
      {"CableLength", AUnits.ToDefaultStr(uidLength, AGlobData.GetCableLength())},
      {"Stroke", CycleText(idxStroke, cvtDiff)},
      {"ExtForce", AUnits.ToDefaultStr(ForceUnit, AGlobData.GetLoadExtForce())},
      {"RmsForce", CycleText(idxMotorForce, cvtRms)},
      {"PeakForce", CycleText(idxMotorForce, cvtAbsMax)},
      {"RmsCurrent", CycleText(idxMotorCurrent, cvtRms)},
      {"PeakCurrent", CycleText(idxMotorCurrent, cvtAbsMax)},
      {"ContPower", CycleText(idxSupplyPower, cvtPosMean)},
      {"PeakPower", CycleText(idxSupplyPower, cvtMax)},
  };
  // The link is built from the finished rows, so Rows and Url always agree.
  Link.Url = BuildBomUrl(ACatalog.GetBomUrl(), Link.Rows);
  return Link;
}

} // namespace strovia
