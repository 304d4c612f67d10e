/*
 * Implements the file and folder built-ins on top of POSIX calls and std::filesystem. Small
 * helpers in the anonymous namespace do the work and return a result, and most boolean built-ins
 * route through PathQuery, which reads the path, runs one helper and replaces the path with its
 * answer. Failure mostly comes back as false, an empty string or -1 rather than an error; "chdir"
 * is the exception and raises. Path splitting treats only '/' as a separator, and "getdircontents"
 * builds on the same splitting, attribute and time helpers that are exported here.
 */
#include "script/opfiles.h"

#include "script/slarray.h"
#include "script/sldictionary.h"
#include "script/storagepaths.h"

#include <algorithm>
#include <filesystem>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace strovia {

namespace fs = std::filesystem;

namespace {

// path → bool built-ins.
template <bool (*Action)(const std::string&)>
void PathQuery(TOperandStack& Ops) {
  // The path is read before popping, so a non-string operand raises with the stack untouched.
  const std::string Path = StringOperand(Ops, 0);
  const bool Ok = Action(Path);
  Ops.Pop(false);
  PushBoolean(Ops, Ok);
}

std::string CurrentFolder() {
  std::error_code Error;
  const fs::path Path = fs::current_path(Error);
  // A failing current_path yields an empty string instead of raising.
  return Error ? std::string() : Path.string();
}

bool SetCurrentFolder(const std::string& Path) { return !Path.empty() && ::chdir(Path.c_str()) == 0; }

bool CreateFolder(const std::string& Path) {
  std::error_code Error;
  // create_directory reports false when the folder already exists, so creating an existing folder
  // answers false.
  return !Path.empty() && fs::create_directory(Path, Error) && !Error;
}

// Only existing folders are tried; rmdir also fails on a non-empty folder, which answers false.
bool RemoveFolder(const std::string& Path) { return FolderExists(Path) && ::rmdir(Path.c_str()) == 0; }

bool ForceFolders(const std::string& Path) {
  std::error_code Error;
  if (Path.empty()) return false;
  // Errors are ignored; success is judged by whether the folder exists afterwards, so an already
  // existing folder answers true.
  fs::create_directories(Path, Error);
  return FolderExists(Path);
}

bool DeleteRegularFile(const std::string& Path) { return FileExists(Path) && ::unlink(Path.c_str()) == 0; }

std::size_t FilePartStart(const std::string& Name) {
  const std::size_t Slash = Name.rfind('/');
  // "a/b.txt" gives 2 and "b.txt" gives 0: the index where the name after the last slash begins.
  return Slash == std::string::npos ? 0 : Slash + 1;
}

std::size_t ExtensionStart(const std::string& Name) {
  const std::size_t Dot = Name.rfind('.');
  // A dot inside the folder part is ignored: "dir.x/file" has no extension (the string's size is
  // returned), while "a/b.txt" gives 3.
  return (Dot == std::string::npos || Dot < FilePartStart(Name)) ? Name.size() : Dot;
}

} // namespace

int64_t FileAttributes(const std::string& Path) {
  struct stat Info {};
  if (Path.empty() || ::stat(Path.c_str(), &Info) != 0) return -1;
  // The directory and archive bits exclude each other; read-only and hidden are added on top.
  int64_t Attr = S_ISDIR(Info.st_mode) ? kFaDirectory : kFaArchive;
  // Read-only reflects whether this process may write the path, not the mode bits alone.
  if (::access(Path.c_str(), W_OK) != 0) Attr |= kFaReadOnly;
  const std::string Name = fs::path(Path).filename().string();
  // A writable regular file "/x/.cfg" gives 0x20 | 0x02 = 0x22; "." and ".." are never hidden.
  if (!Name.empty() && Name[0] == '.' && Name != "." && Name != "..") Attr |= kFaHidden;
  return Attr;
}

int64_t PackedFileTime(std::time_t Time) {
  std::tm Local{};
  localtime_r(&Time, &Local);
  // Date word: years since 1980 from bit 9 up, month in bits 5 to 8, day in bits 0 to 4; it goes
  // into the upper 16 bits above the time word.
  const int64_t Date = (static_cast<int64_t>(Local.tm_year + 1900 - 1980) << 9) | ((Local.tm_mon + 1) << 5) | Local.tm_mday;
  const int64_t Clock = (Local.tm_hour << 11) | (Local.tm_min << 5) | (Local.tm_sec / 2);
  return (Date << 16) | Clock;
}

std::string ChangeFileExt(const std::string& Name, const std::string& Ext) {
  // Ext replaces everything from the dot on, so it must carry its own dot: "a/b.txt" with ".md"
  // gives "a/b.md", and a name without an extension gets Ext appended.
  return Name.substr(0, ExtensionStart(Name)) + Ext;
}

// The extension keeps its dot: "a/b.txt" gives ".txt", and the name and path below give "b.txt"
// and "a/" (the path keeps its slash).
std::string ExtractFileExt(const std::string& Name) { return Name.substr(ExtensionStart(Name)); }
std::string ExtractFileName(const std::string& Name) { return Name.substr(FilePartStart(Name)); }
std::string ExtractFilePath(const std::string& Name) { return Name.substr(0, FilePartStart(Name)); }

void TSLChangeDirProcedure::Apply(TOperandStack& Ops) {
  const std::string Path = StringOperand(Ops, 0);
  // Raises instead of answering, unlike "setcurrentdir"; the path stays on the stack on failure.
  if (!SetCurrentFolder(Path)) RaiseError("chdir: cannot change to folder '" + Path + "'");
  Ops.Pop(false);
}

void TSLSetCurrentDirProcedure::Apply(TOperandStack& Ops) { PathQuery<SetCurrentFolder>(Ops); }

// Takes no operand; only pushes.
void TSLGetCurrentDirProcedure::Apply(TOperandStack& Ops) { PushString(Ops, CurrentFolder()); }

void TSLGetDirProcedure::Apply(TOperandStack& Ops) {
  // The drive number is checked to be an integer and otherwise ignored.
  IntOperand(Ops, 0);
  Ops.Pop(false);
  PushString(Ops, CurrentFolder());
}

void TSLCreateDirProcedure::Apply(TOperandStack& Ops) { PathQuery<CreateFolder>(Ops); }
void TSLRemoveDirProcedure::Apply(TOperandStack& Ops) { PathQuery<RemoveFolder>(Ops); }
void TSLForceDirectoriesProcedure::Apply(TOperandStack& Ops) { PathQuery<ForceFolders>(Ops); }
void TSLDirectoryExistsProcedure::Apply(TOperandStack& Ops) { PathQuery<FolderExists>(Ops); }
void TSLDeleteFileProcedure::Apply(TOperandStack& Ops) { PathQuery<DeleteRegularFile>(Ops); }
void TSLFileExistsProcedure::Apply(TOperandStack& Ops) { PathQuery<FileExists>(Ops); }

void TSLRenameFileProcedure::Apply(TOperandStack& Ops) {
  const std::string NewName = StringOperand(Ops, 0);
  const std::string OldName = StringOperand(Ops, 1);
  std::error_code Error;
  // Short-circuits in order: an empty new name, an existing target or a missing source each answer
  // false without calling rename.
  const bool Ok = !NewName.empty() && !fs::exists(NewName, Error) && fs::exists(OldName, Error) &&
                  ::rename(OldName.c_str(), NewName.c_str()) == 0;
  PopOperands(Ops, 2);
  PushBoolean(Ops, Ok);
}

void TSLFileGetAttrProcedure::Apply(TOperandStack& Ops) {
  const int64_t Attr = FileAttributes(StringOperand(Ops, 0));
  Ops.Pop(false);
  PushLongint(Ops, Attr);
}

void TSLFileSearchProcedure::Apply(TOperandStack& Ops) {
  const std::string DirList = StringOperand(Ops, 0);
  const std::string Name = StringOperand(Ops, 1);
  std::string Found;
  // A name that exists as given wins over every listed folder.
  if (FileExists(Name)) {
    Found = Name;
  } else {
    std::size_t Start = 0;
    // Start may equal the size so the segment after a final ';' is visited; for "a;b/" the folders
    // tried are "a/" then "b/", empty segments are skipped, and the loop stops at the first hit.
    while (Found.empty() && Start <= DirList.size()) {
      const std::size_t End = std::min(DirList.find(';', Start), DirList.size());
      std::string Folder = DirList.substr(Start, End - Start);
      if (!Folder.empty()) {
        if (Folder.back() != '/') Folder += '/';
        if (FileExists(Folder + Name)) Found = Folder + Name;
      }
      // After the last segment End is the size, so Start moves past it and ends the loop.
      Start = End + 1;
    }
  }
  PopOperands(Ops, 2);
  PushString(Ops, Found);
}

void TSLGetDirContentsProcedure::Apply(TOperandStack& Ops) {
  const int64_t Wanted = IntOperand(Ops, 0);
  const std::string Pattern = StringOperand(Ops, 1);
  const std::string Folder = ExtractFilePath(Pattern);
  const std::string Mask = ExtractFileName(Pattern);
  std::vector<std::string> Names;
  std::error_code Error;
  // An iteration error ends the listing quietly with what was collected; FNM_PERIOD keeps dot
  // names out unless the mask starts with a dot or the hidden bit asks for a second match without
  // that flag.
  for (fs::directory_iterator It(Folder.empty() ? "." : Folder, Error), End; !Error && It != End; It.increment(Error))
    if (::fnmatch(Mask.c_str(), It->path().filename().c_str(), FNM_PERIOD) == 0 ||
        ((Wanted & kFaHidden) != 0 && ::fnmatch(Mask.c_str(), It->path().filename().c_str(), 0) == 0))
      Names.push_back(It->path().filename().string());
  // Sorted by byte order before filtering, so the result keeps that order.
  std::sort(Names.begin(), Names.end());
  TRef<TSLArray> Result = MakeRef<TSLArray>();
  for (const std::string& Name : Names) {
    const std::string Path = Folder + Name;
    const int64_t Attr = FileAttributes(Path);
    // Entries that disappear between listing and stat are skipped.
    if (Attr < 0) continue;
    // Folders need the directory bit in attr; files are listed regardless of attr.
    if ((Attr & kFaDirectory) != 0 && (Wanted & kFaDirectory) == 0) continue;
    struct stat Info {};
    if (::stat(Path.c_str(), &Info) != 0) continue;
    TRef<TSLDictionary> Entry = MakeRef<TSLDictionary>();
    Entry->SetIntWithName("Attr", Attr);
    Entry->SetStrWithName("Name", Name);
    Entry->SetIntWithName("Size", (Attr & kFaDirectory) != 0 ? 0 : static_cast<int64_t>(Info.st_size));
    Entry->SetIntWithName("Time", PackedFileTime(Info.st_mtime));
    Result->AddObject(Entry.Get());
  }
  PopOperands(Ops, 2);
  Ops.Push(Result.Get());
}

void TSLChangeFileExtProcedure::Apply(TOperandStack& Ops) {
  // The extension is on top and the name below it.
  const std::string Text = ChangeFileExt(StringOperand(Ops, 1), StringOperand(Ops, 0));
  PopOperands(Ops, 2);
  PushString(Ops, Text);
}

void TSLExtractFileExtProcedure::Apply(TOperandStack& Ops) {
  const std::string Text = ExtractFileExt(StringOperand(Ops, 0));
  Ops.Pop(false);
  PushString(Ops, Text);
}

void TSLExtractFileNameProcedure::Apply(TOperandStack& Ops) {
  const std::string Text = ExtractFileName(StringOperand(Ops, 0));
  Ops.Pop(false);
  PushString(Ops, Text);
}

void TSLExtractFilePathProcedure::Apply(TOperandStack& Ops) {
  const std::string Text = ExtractFilePath(StringOperand(Ops, 0));
  Ops.Pop(false);
  PushString(Ops, Text);
}

} // namespace strovia
