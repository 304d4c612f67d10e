#pragma once

#include "script/opbase.h"

#include <cstdint>
#include <ctime>
#include <string>

namespace strovia {

// Folders. "chdir" fails with "chdir: cannot change to folder '<path>'";
// "setcurrentdir" answers the success instead.
STROVIA_STACK_PROCEDURE(TSLChangeDirProcedure)
STROVIA_STACK_PROCEDURE(TSLSetCurrentDirProcedure)
STROVIA_STACK_PROCEDURE(TSLGetCurrentDirProcedure)
// int → str: there are no drive letters here, every drive is the current
// folder.
STROVIA_STACK_PROCEDURE(TSLGetDirProcedure)
STROVIA_STACK_PROCEDURE(TSLCreateDirProcedure)
STROVIA_STACK_PROCEDURE(TSLRemoveDirProcedure)
STROVIA_STACK_PROCEDURE(TSLForceDirectoriesProcedure)
STROVIA_STACK_PROCEDURE(TSLDirectoryExistsProcedure)

// Files. "renamefile" refuses to replace an existing file.
STROVIA_STACK_PROCEDURE(TSLDeleteFileProcedure)
STROVIA_STACK_PROCEDURE(TSLFileExistsProcedure)
STROVIA_STACK_PROCEDURE(TSLRenameFileProcedure)
// path → int: attribute bits (1 read-only, 2 hidden, 16 folder, 32 file),
// -1 when missing.
STROVIA_STACK_PROCEDURE(TSLFileGetAttrProcedure)
// name dirlist → str: name itself when it exists, else the first folder of
// the ";"-separated list holding it; empty when not found.
STROVIA_STACK_PROCEDURE(TSLFileSearchProcedure)
// pattern attr → arr: one dictionary ("Attr", "Name", "Size", "Time") per
// matching entry, sorted by name; folders and hidden entries only when attr
// asks for them.
STROVIA_STACK_PROCEDURE(TSLGetDirContentsProcedure)

// File-name pieces.
STROVIA_STACK_PROCEDURE(TSLChangeFileExtProcedure)
STROVIA_STACK_PROCEDURE(TSLExtractFileExtProcedure)
STROVIA_STACK_PROCEDURE(TSLExtractFileNameProcedure)
STROVIA_STACK_PROCEDURE(TSLExtractFilePathProcedure)

inline constexpr int64_t kFaReadOnly = 0x01;
inline constexpr int64_t kFaHidden = 0x02;
inline constexpr int64_t kFaDirectory = 0x10;
inline constexpr int64_t kFaArchive = 0x20;

int64_t FileAttributes(const std::string& Path);
// Local time packed as date and time words: years since 1980, month, day,
// hours, minutes, seconds / 2.
int64_t PackedFileTime(std::time_t Time);
std::string ChangeFileExt(const std::string& Name, const std::string& Ext);
std::string ExtractFileExt(const std::string& Name);
std::string ExtractFileName(const std::string& Name);
std::string ExtractFilePath(const std::string& Name);

} // namespace strovia
