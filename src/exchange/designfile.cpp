/*
 * Loads and saves designs as a root dictionary through the storage manager. Writing stores the
 * version and type, then the segments, the design settings and the filter settings. ReadDesign
 * reverses this: it warns about type and version, and rejects files without settings, over the
 * limits or with an unknown mode. It optionally passes motor and drive names through the
 * catalogue's check, and only then overwrites the design. LoadFromDict wraps ReadDesign with a
 * snapshot so a failed load is rolled back; LoadFile, LoadTemplate and OpenFile feed it.
 */
#include "exchange/designfile.h"

#include "data/componentcatalog.h"
#include "data/globdata.h"
#include "data/globdatadict.h"
#include "data/readhelpers.h"
#include "exchange/designfilenotices.h"
#include "exchange/designlimits.h"
#include "exchange/filtersettings.h"
#include "motion/segmentfactory.h"
#include "script/error.h"
#include "script/refobjmanager.h"
#include "script/slstorageobject.h"
#include "script/storagemanager.h"
#include "script/storagepaths.h"

#include <utility>

namespace strovia {
namespace {

// Key of the filter settings in the root dictionary; writing and reading must use the same one.
const char* const kFilterSettingsName = "FilterSettings";
const char* const kWrongFileType =
    "Wrong file type or old format. Please check carefully all settings.";
const char* const kNewerVersion =
    "The configuration was created by a newer program version. Please check carefully all settings";
const char* const kOlderVersion = "The configuration was created by an older program version. "
                                  "Please check carefully all settings";
const char* const kMpcNotice = "The configruation file contains MPC curves.\r"
                               "MPC curves are no more supported by this program version and will "
                               "be converted to PointToPoint-curves.\r"
                               "MPC-curves are supported by Kavrel-Rerovadu 1.4.3.";

// The catalogue asks its pick-one questions through the notices while a
// design is checked, and through its own handler otherwise.
class TSelectionRedirect {
public:
  // Keeps the catalogue's previous handler and installs one that forwards to ANotices by
  // reference. The destructor puts the previous one back, so the catalogue stops calling these
  // notices once the check is over.
  TSelectionRedirect(TDataFileManager& AFiles, IDesignFileNotices& ANotices)
      : FFiles(AFiles), FPrevious(AFiles.GetSelectionHandler()) {
    FFiles.SetSelectionHandler(
        [&ANotices](const TSelectionRequest& ARequest) { return ANotices.AskSelection(ARequest); });
  }
  TSelectionRedirect(const TSelectionRedirect&) = delete;
  TSelectionRedirect& operator=(const TSelectionRedirect&) = delete;
  ~TSelectionRedirect() { FFiles.SetSelectionHandler(std::move(FPrevious)); }

private:
  TDataFileManager& FFiles;
  TSelectionHandler FPrevious;
};

// A missing Mode means a linear design; any text other than the two known ones fails the whole
// load.
TGlobalMode ModeOf(const TSLDictionary& ASettings) {
  if (!ASettings.NameExists("Mode"))
    return gmodLinear;
  const std::string Mode = ASettings.GetStrWithName("Mode");
  if (Mode == "Linear")
    return gmodLinear;
  if (Mode == "Rotary")
    return gmodRotary;
  RaiseError("Unknown Mode '" + Mode + "'");
}

// What a file holds instead of a design's dictionary, in words.
std::string DescribeKind(const TSLObject* AObject) {
  if (AObject == nullptr)
    return "nothing";
  static const std::pair<const char*, const char*> Kinds[] = {
      {"TSLIdent", "a name"},    {"TSLString", "a text"},     {"TSLLongint", "an integer"},
      {"TSLDouble", "a number"}, {"TSLBoolean", "a boolean"}, {"TSLArray", "an array"},
      {"TSLRecord", "a record"}, {"TSLBlock", "a block"},     {"TSLProcedure", "a procedure"},
      {"TSLStack", "a stack"}};
  // Matched against the exact class name, so a subclass falls through to the generic wording.
  const std::string Name = AObject->ClassName();
  for (const auto& [Class, Words] : Kinds)
    if (Name == Class)
      return Words;
  return "an object of class " + Name;
}

// A copy of ADict sharing its values, with the string entries of AReplace.
TRef<TSLDictionary>
CopyReplacing(const TSLDictionary& ADict,
              const std::vector<std::pair<std::string, std::string>>& AReplace) {
  // Values are shared, not copied. If AReplace lists a key twice the last pair wins; with an empty
  // AReplace the result is a plain copy that can be changed without touching ADict.
  auto Copy = MakeRef<TSLDictionary>();
  for (int I = 0; I < ADict.GetCount(); ++I) {
    const std::string Name = ADict.NameAtIndex(I);
    const std::string* Replacement = nullptr;
    for (const auto& [Key, Value] : AReplace)
      if (Key == Name)
        Replacement = &Value;
    if (Replacement != nullptr)
      Copy->SetStrWithName(Name, *Replacement);
    else
      Copy->SetObjWithName(Name, ADict.GetObjAtIndex(I));
  }
  return Copy;
}

} // namespace

TDesignFile::TDesignFile(TComponentCatalog& ACatalog, TGlobData& AGlobData,
                         TSegmentFactory& AFactory, TStorageManager& AStorage,
                         IFilterSettings& AFilterSettings, IDesignFileNotices& ANotices)
    : FCatalog(ACatalog), FGlobData(AGlobData), FFactory(AFactory), FStorage(AStorage),
      FFilterSettings(AFilterSettings), FNotices(ANotices) {}

TRef<TSLDictionary> TDesignFile::WriteToDict() const {
  auto Root = MakeRef<TSLDictionary>();
  Root->SetIntWithName("FileVersion", kDesignFileVersion);
  Root->SetStrWithName("FileType", "QXC");
  FFactory.WriteToDict(*Root);
  WriteGlobDataToDict(FGlobData, *Root);
  FFilterSettings.WriteToDict(*Root, kFilterSettingsName);
  return Root;
}

// WriteFile runs first, so when it throws the remembered name and modified flag stay as they were.
void TDesignFile::Save(const std::string& AFileName) {
  WriteFile(AFileName);
  FFileName = AFileName;
  FModified = false;
}

void TDesignFile::SaveLastData(const std::string& ASettingsFolder) {
  std::string Name = ASettingsFolder;
  // An empty folder gives the bare name "LastData.qxc"; a trailing slash is not doubled.
  if (!Name.empty() && Name.back() != '/')
    Name += '/';
  WriteFile(Name + "LastData.qxc");
}

void TDesignFile::WriteFile(const std::string& AFileName) {
  const TPurgeOnExit Purge;
  const TRef<TSLDictionary> Root = WriteToDict();
  TSLStorageObject* Object = FStorage.CreateObject(AFileName);
  Object->SetData(Root.Get());
  Object->Write();
}

void TDesignFile::LoadFromDict(const TSLDictionary& ARoot, bool ACheckComponents) {
  // Taken before reading because ReadDesign clears FModified and may fill the design partly before
  // failing.
  const TRef<TSLDictionary> Snapshot = WriteToDict();
  const bool WasModified = FModified;
  try {
    ReadDesign(ARoot, ACheckComponents, FNotices);
  } catch (...) {
    // Whatever was read so far is dropped: the user keeps the design that
    // was open. It was written by this program, so it reads without a word.
    TSilentDesignFileNotices Silent;
    // Read back without the component check, so no question can be asked during the rollback.
    ReadDesign(*Snapshot, false, Silent);
    FModified = WasModified;
    // The caller still sees the original error, not a success.
    throw;
  }
}

void TDesignFile::LoadFile(const std::string& AFileName) {
  if (!FileExists(AFileName))
    RaiseError("File Not Found: " + AFileName);
  const TPurgeOnExit Purge;
  TSLStorageObject* Object = FStorage.GetObject(AFileName);
  const TRef<TSLObject> Data(Object->GetData());
  // A file holding anything but a dictionary is refused here, before LoadFromDict, so the design
  // is not touched.
  const auto* Root = dynamic_cast<const TSLDictionary*>(Data.Get());
  if (Root == nullptr)
    RaiseError("File " + AFileName + " is not a design: a design file holds a dictionary, " +
               "this file holds " + DescribeKind(Data.Get()));
  LoadFromDict(*Root, true);
  // Set only after a successful load; a failure keeps the old name.
  FFileName = AFileName;
}

void TDesignFile::LoadTemplate(TGlobalMode AMode, bool ACheckComponents) {
  const TDataFileManager& Files = FCatalog.GetFiles();
  TSLDictionary* Template = AMode == gmodRotary ? Files.GetNewRotData() : Files.GetNewLinData();
  if (Template == nullptr)
    RaiseError("File contains no valid data.");
  LoadFromDict(*Template, ACheckComponents);
  // Cleared after the read, which may have set the modified flag through a component substitution.
  FFileName.clear();
  FModified = false;
}

TOpenedFileKind TDesignFile::OpenFile(const std::string& AFileName) {
  const TOpenedFileKind Kind = FileKind(AFileName);
  // A component file goes into the catalogue; the design, its file name and its modified flag stay
  // as they are.
  if (Kind == TOpenedFileKind::ComponentFile)
    FCatalog.GetFiles().LoadFile(AFileName, false);
  else
    LoadFile(AFileName);
  return Kind;
}

TOpenedFileKind TDesignFile::FileKind(const std::string& AFileName) {
  if (!FileExists(AFileName))
    RaiseError("File Not Found: " + AFileName);
  // For example "Job.qxt" gives "QXT" and so a test file; a name without a dot gives "" and fails
  // as an unknown type.
  const std::string Extension = FileExtension(AFileName);
  if (Extension == "QXC")
    return TOpenedFileKind::Design;
  if (Extension == "QXT")
    return TOpenedFileKind::TestFile;
  if (Extension == "DAT")
    return TOpenedFileKind::ComponentFile;
  RaiseError("Unknown File Type: *." + Extension);
}

std::string TDesignFile::FileExtension(const std::string& AFileName) {
  const std::string Name = FilePartOfName(AFileName);
  // The last dot counts: "a.b.Qxc" gives "QXC", and "name." gives an empty extension. Only ASCII
  // letters are upper-cased.
  const auto Dot = Name.rfind('.');
  if (Dot == std::string::npos)
    return {};
  std::string Extension = Name.substr(Dot + 1);
  for (char& C : Extension)
    if (C >= 'a' && C <= 'z')
      C = static_cast<char>(C - 'a' + 'A');
  return Extension;
}

TRef<TSLDictionary> TDesignFile::CheckComponents(const TSLDictionary& ARoot,
                                                 IDesignFileNotices& ANotices) {
  // ReadDesign has already made sure GlobalSettings exists.
  const auto& Settings = *CheckedCast<TSLDictionary>(ARoot.GetObjWithName("GlobalSettings"));
  const TSelectionRedirect Redirect(FCatalog.GetFiles(), ANotices);
  std::vector<std::pair<std::string, std::string>> Resolved;
  if (Settings.NameExists("MotorType")) {
    std::string Name = Settings.GetStrWithName("MotorType");
    bool Modified = false;
    // CheckMotor may replace Name and report the change. FModified is only ever raised here, so an
    // earlier substitution stays marked.
    FCatalog.CheckMotor(ModeOf(Settings), Name, Modified);
    FModified = FModified || Modified;
    Resolved.emplace_back("MotorType", Name);
  }
  if (Settings.NameExists("ElectronicType")) {
    std::string Name = Settings.GetStrWithName("ElectronicType");
    bool Modified = false;
    FCatalog.CheckElectronic(Name, Modified);
    FModified = FModified || Modified;
    Resolved.emplace_back("ElectronicType", Name);
  }
  const TRef<TSLDictionary> NewSettings = CopyReplacing(Settings, Resolved);
  // A copy of the root with the same values, so only GlobalSettings is swapped and ARoot stays as
  // it was.
  auto Root = CopyReplacing(ARoot, {});
  Root->RemoveObject("GlobalSettings");
  Root->SetObjWithName("GlobalSettings", NewSettings.Get());
  return Root;
}

void TDesignFile::ReadDesign(const TSLDictionary& ARoot, bool ACheckComponents,
                             IDesignFileNotices& ANotices) {
  // Cleared first so only substitutions of this read mark the design modified.
  FModified = false;
  int Version = 0;
  // Without FileType the version stays 0 and FileVersion is not read; the 0 is what
  // ReadGlobDataFromDict gets.
  if (ARoot.NameExists("FileType")) {
    Version = ReadInt32(ARoot, "FileVersion");
    if (ARoot.GetStrWithName("FileType") != "QXC")
      ANotices.ShowWarning(kWrongFileType);
    if (Version > kDesignFileVersion)
      ANotices.ShowWarning(kNewerVersion);
    else if (Version < kDesignFileVersion)
      ANotices.ShowWarning(kOlderVersion);
  } else {
    ANotices.ShowWarning(kWrongFileType);
  }
  // These checks come before the component check and before any part of the design is overwritten,
  // so a file refused here leaves nothing partly read. The result of ModeOf is dropped; it is
  // called only to fail on an unknown mode.
  if (!ARoot.NameExists("GlobalSettings"))
    RaiseError("File contains no valid data.");
  CheckDesignLimits(ARoot);
  ModeOf(*CheckedCast<TSLDictionary>(ARoot.GetObjWithName("GlobalSettings")));

  TRef<TSLDictionary> Checked;
  if (ACheckComponents)
    Checked = CheckComponents(ARoot, ANotices);
  const TSLDictionary& Root = Checked ? *Checked : ARoot;

  TGlobDataReadNotices Notices;
  Notices.Warning = [&ANotices](const std::string& AText) { ANotices.ShowWarning(AText); };
  Notices.Error = [&ANotices](const std::string& AText) { ANotices.ShowError(AText); };
  // Cleared before the segments are read so the notice reflects only this file.
  FFactory.SetMpcWarning(false);
  ReadGlobDataFromDict(FGlobData, Root, Version, Notices);
  FFactory.ReadFromDict(Root);
  if (FFactory.GetMpcWarning())
    ANotices.ShowWarning(kMpcNotice);
  // Read last, after the design settings and segments.
  FFilterSettings.ReadFromDict(Root, kFilterSettingsName);
}

} // namespace strovia
