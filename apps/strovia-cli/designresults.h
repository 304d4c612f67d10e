#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace strovia {
class TConvertDataFactory;
class TGlobData;
class TSegmentFactory;
class TWarningDisplay;
} // namespace strovia

namespace strovia::cli {

// What `analyze` reports of a loaded and updated design.
struct TDesignResults {
  const std::string& FileName;
  const TGlobData& GlobData;
  const TSegmentFactory& Factory;
  const TConvertDataFactory& Units;
  const TWarningDisplay& Warnings;
};

// The `analyze --json` object; with AVectors the samples of every enabled
// global function.
nlohmann::json DesignResultsJson(const TDesignResults& AResults, bool AVectors);
// The same as a readable table in display units.
void PrintDesignResults(const TDesignResults& AResults, bool AVectors, std::ostream& Out);

} // namespace strovia::cli
