#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace strovia {

class TConvertDataFactory;
class TDataFileManager;
class TGlobData;
class TSegmentFactory;

// The bill-of-materials link: the current design's components and key
// figures as property/value rows and, in the same order, a web link to the
// catalogue maker's bill-of-materials page. Rows hold the runtime's code
// page 1252 texts unencoded (as the dialog lists them); only the link
// encodes them.
struct TBomRow {
  std::string Property;
  std::string Value;
  friend bool operator==(const TBomRow&, const TBomRow&) = default;
};

struct TBomLink {
  std::vector<TBomRow> Rows;
  std::string Url;
};

inline constexpr int BomVersion = 1;

// A name of the stator, slider or guide, or APlaceholder when the name is
// empty, "N/A", "None" or "Integrated".
std::string BomNameOrPlaceholder(const std::string& AName, const std::string& APlaceholder);

// Code page 1252 as UTF-8; the bytes 0x80..0x9F are the code page's own
// characters (euro sign, quotes, dashes).
std::string Cp1252ToUtf8(std::string_view AText);

// Percent-encoding of one URL query component: the text as UTF-8, every
// byte except the unreserved A-Z a-z 0-9 - . _ ~ written as %XX (upper-case
// hex), so a blank is "%20" and "&" is "%26".
std::string PercentEncodeQueryValue(std::string_view ACp1252Text);

// ABaseUrl, then for each row "?" (first) or "&", the property, "=" and the
// encoded value.
std::string BuildBomUrl(const std::string& ABaseUrl, const std::vector<TBomRow>& ARows);

// The rows and link of the current design: the components of AGlobData,
// the cycle's characteristic values from AFactory (after the full refresh),
// the base data file version and the link's base from ACatalog, values in
// the display units of AUnits.
TBomLink BuildBomLink(const TGlobData& AGlobData, const TSegmentFactory& AFactory,
                      const TDataFileManager& ACatalog, const TConvertDataFactory& AUnits);

} // namespace strovia
