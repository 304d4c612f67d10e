#pragma once

#include "data/imagereferenceentry.h"
#include "data/layoutdata.h"
#include "data/referencemanager.h"

#include <cstdint>
#include <map>
#include <string>

namespace strovia {

class TZipArchive;

// Where a layout picture lives: an open archive and the entry's index.
struct TLayoutImage {
  const TZipArchive* Archive = nullptr;
  int64_t Index = 0;
};

// Layout records of all files and the layout pictures of the resource
// archives, registered by name and read only when needed.
class TLayoutDataManager {
public:
  // Images resolves the layout records' direction pictures; it must outlive
  // the manager.
  explicit TLayoutDataManager(const TImageManager& Images);
  TLayoutDataManager(const TLayoutDataManager&) = delete;
  TLayoutDataManager& operator=(const TLayoutDataManager&) = delete;

  // Registers every "Layout/<name>.png" entry of the archive under <name>
  // unless the name (compared without regard to case) is known; the archive
  // must stay open as long as this manager.
  void LoadResources(const TZipArchive& AResourceFile);
  void LoadLayoutData(const TSLArray& DataArray);
  // The layout record with exactly that id; null otherwise.
  const TLayoutData* GetLayout(int32_t ARefId) const;
  bool HasImage(const std::string& AName) const;
  // The bytes of the layout picture AName; an unknown name fails with the
  // dictionary's not-found error.
  std::string LoadImage(const std::string& AName) const;

  int GetImageCount() const { return static_cast<int>(LayoutImageList.size()); }
  const TReferenceManager<TLayoutData>& GetLayoutDataList() const { return LayoutDataList; }

private:
  struct TNoCaseLess {
    bool operator()(const std::string& A, const std::string& B) const;
  };

  std::map<std::string, TLayoutImage, TNoCaseLess> LayoutImageList;
  TReferenceManager<TLayoutData> LayoutDataList;
};

// The layout picture name in an archive path, or empty when the path is not
// a picture of the top-level folder Layout.
std::string MatchLayoutImageName(const std::string& APath);

} // namespace strovia
