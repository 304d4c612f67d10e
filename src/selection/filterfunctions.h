#pragma once

#include "selection/filteritem.h"

#include <functional>
#include <string>

namespace strovia {

// The functions through which filters read their rows and convert values;
// they carry all knowledge of the row type.
using TObjToBool = std::function<bool(const TFilterItem& AItem, int ASelect)>;
using TObjToVal = std::function<double(const TFilterItem& AItem)>;
using TObjToInt = std::function<int(const TFilterItem& AItem)>;
using TIntToStr = std::function<std::string(int AId)>;
using TValToStr = std::function<std::string(double AValue)>;
using TStrToVal = std::function<double(const std::string& AText)>;

} // namespace strovia
