#pragma once

#include "data/motorenums.h"
#include "script/ref.h"
#include "script/sldictionary.h"

#include <string>

namespace strovia {

class IDesignFileNotices;
class IFilterSettings;
class TComponentCatalog;
class TGlobData;
class TSegmentFactory;
class TStorageManager;

// What OpenFile did with a file, by its extension.
enum class TOpenedFileKind { Design, TestFile, ComponentFile };

// Reads and writes designs: the root dictionary of a design file with the
// segment list, the design settings and the motor filter settings, in the
// text notation through the storage manager. The same reader serves design
// files (".qxc"), test files (".qxt") and the catalogue's templates.
//
// A load that fails leaves the design as it was before: the reader takes the
// current design's dictionary first and reads it back when anything goes
// wrong, then passes the error on.
//
// It only reads and writes: after a load the owner of the design (the
// workspace) recomputes it.
//
// Everything it works on is borrowed and must outlive it.
class TDesignFile {
public:
  TDesignFile(TComponentCatalog& ACatalog, TGlobData& AGlobData, TSegmentFactory& AFactory,
              TStorageManager& AStorage, IFilterSettings& AFilterSettings,
              IDesignFileNotices& ANotices);
  TDesignFile(const TDesignFile&) = delete;
  TDesignFile& operator=(const TDesignFile&) = delete;

  // The current design as a design file's root dictionary.
  TRef<TSLDictionary> WriteToDict() const;
  // Writes the design to AFileName; remembers the name and clears the
  // modified flag. A write that fails keeps the previous file.
  void Save(const std::string& AFileName);
  // The closing save: the design as "LastData.qxc" in ASettingsFolder; the
  // remembered file name and the modified flag stay as they are.
  void SaveLastData(const std::string& ASettingsFolder);

  // Reads a design root dictionary. With ACheckComponents (every load once
  // the program has started) unknown or withdrawn motor and drive names go
  // through the catalogue's replacement check first, which may ask; a
  // substitution marks the design modified. Warnings go to the notices. On
  // failure the previous design is restored and the error passed on.
  void LoadFromDict(const TSLDictionary& ARoot, bool ACheckComponents);
  // Reads a design or test file: fails with "File Not Found: %s" for a
  // missing file and with the runtime's error for a damaged one (the design
  // is then unchanged). Remembers the file name.
  void LoadFile(const std::string& AFileName);
  // The catalogue's template of a new design of that mode; clears the file
  // name and the modified flag. The start-up load passes no check.
  void LoadTemplate(TGlobalMode AMode, bool ACheckComponents);
  // Opens a file by its extension: "QXC" a design, "QXT" a test file (the
  // caller then exports its results), "DAT" a component file into the
  // catalogue. Fails with "File Not Found: %s" and "Unknown File Type:
  // *.%s". The caller asks about unsaved changes before.
  TOpenedFileKind OpenFile(const std::string& AFileName);

  const std::string& GetFileName() const { return FFileName; }
  bool GetModified() const { return FModified; }
  void SetModified(bool AValue) { FModified = AValue; }

  // The upper-cased extension of a file name ("" without one).
  static std::string FileExtension(const std::string& AFileName);
  // What OpenFile would open: fails with "File Not Found: %s" for a missing
  // file and "Unknown File Type: *.%s" for any other extension.
  static TOpenedFileKind FileKind(const std::string& AFileName);

private:
  void WriteFile(const std::string& AFileName);
  // The reader proper; may leave the design partly read.
  void ReadDesign(const TSLDictionary& ARoot, bool ACheckComponents, IDesignFileNotices& ANotices);
  // Replacement check of the motor and drive names: a copy of ARoot whose
  // settings carry the resolved names (ARoot itself is not changed).
  TRef<TSLDictionary> CheckComponents(const TSLDictionary& ARoot, IDesignFileNotices& ANotices);

  TComponentCatalog& FCatalog;
  TGlobData& FGlobData;
  TSegmentFactory& FFactory;
  TStorageManager& FStorage;
  IFilterSettings& FFilterSettings;
  IDesignFileNotices& FNotices;
  std::string FFileName;
  bool FModified = false;
};

} // namespace strovia
