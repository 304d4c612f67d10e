#pragma once

#include "selection/dataadaptor.h"

#include <string>

namespace strovia {

enum class TColumnAlignment { caLeft, caRight };

// One column of the result list: caption, the adaptor that reads and
// compares the rows (borrowed from its data manager), width in pixels and
// text alignment.
class TFilterColumn {
public:
  TFilterColumn(std::string ACaption, const TDataAdaptor& ADataAdaptor, int AWidth,
                TColumnAlignment AAlignment)
      : FCaption(std::move(ACaption)), FDataAdaptor(&ADataAdaptor), FWidth(AWidth),
        FAlignment(AAlignment) {}

  const std::string& GetCaption() const { return FCaption; }
  const TDataAdaptor& GetDataAdaptor() const { return *FDataAdaptor; }
  int GetWidth() const { return FWidth; }
  TColumnAlignment GetAlignment() const { return FAlignment; }

private:
  std::string FCaption;
  const TDataAdaptor* FDataAdaptor;
  int FWidth;
  TColumnAlignment FAlignment;
};

} // namespace strovia
