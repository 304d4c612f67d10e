/*
 * Builds the system dictionary by creating each built-in procedure object once. Each object is
 * given its script name and announced to the storage manager under that same name. Most procedures
 * are default-constructed through the Announce template. The object/integer conversion pair is
 * instead constructed around one shared reference table and goes through the non-template
 * overload. The grouping below only orders the calls; the quoted strings are the names scripts
 * must use.
 */
#include "script/opsystemdict.h"

#include "script/oparithmetic.h"
#include "script/opcollection.h"
#include "script/opcompare.h"
#include "script/opcontrol.h"
#include "script/opconvert.h"
#include "script/opdictionary.h"
#include "script/opfiles.h"
#include "script/oplogic.h"
#include "script/opmath.h"
#include "script/opstack.h"
#include "script/opstorage.h"
#include "script/opstring.h"
#include "script/opsystem.h"
#include "script/storagemanager.h"

namespace strovia {

namespace {

// The name is set on the procedure before it is announced, so the object carries the name it is
// registered under; Proc keeps one count for the whole call.
void Announce(TStorageManager& Manager, const char* Name, TRef<TSLInternalProcedure> Proc) {
  Proc->SetName(Name);
  Manager.AnnounceSystemProcedure(Name, Proc.Get());
}

template <class T>
void Announce(TStorageManager& Manager, const char* Name) {
  // MakeRef returns a handle holding count 1, not pooled; moving it into the base handle detaches
  // rather than retains, so the count stays 1 until Announce returns.
  Announce(Manager, Name, TRef<TSLInternalProcedure>(MakeRef<T>()));
}

} // namespace

void AnnounceSystemProcedures(TStorageManager& Manager) {
  // Stack and dictionaries.
  Announce<TSLPopProcedure>(Manager, "pop");
  Announce<TSLDupProcedure>(Manager, "dup");
  Announce<TSLExchProcedure>(Manager, "exch");
  Announce<TSLIndexProcedure>(Manager, "index");
  Announce<TSLAssignProcedure>(Manager, "assign");
  Announce<TSLBeginProcedure>(Manager, "begin");
  Announce<TSLEndProcedure>(Manager, "end");
  Announce<TSLCurrentDictProcedure>(Manager, "currentdict");
  Announce<TSLDefProcedure>(Manager, "def");
  Announce<TSLDictProcedure>(Manager, "dict");
  Announce<TSLCreateDictProcedure>(Manager, "cdict");
  Announce<TSLCreateArrayProcedure>(Manager, "carr");
  Announce<TSLCreateRecordProcedure>(Manager, "crec");
  Announce<TSLCreateNamespaceProcedure>(Manager, "cnamespace");
  Announce<TSLKnownProcedure>(Manager, "known");
  Announce<TSLGlobalKnownProcedure>(Manager, "gknown");
  Announce<TSLNamespaceKnownProcedure>(Manager, "nknown");
  Announce<TSLUndefProcedure>(Manager, "undef");
  Announce<TSLImportProcedure>(Manager, "import");

  // Collections and strings.
  Announce<TSLGetProcedure>(Manager, "get");
  Announce<TSLPutProcedure>(Manager, "put");
  Announce<TSLPutReplaceProcedure>(Manager, "puts");
  Announce<TSLDelProcedure>(Manager, "del");
  Announce<TSLInsProcedure>(Manager, "ins");
  Announce<TSLCountProcedure>(Manager, "count");
  Announce<TSLGetSubArrayProcedure>(Manager, "getsubarr");
  Announce<TSLPutSubArrayProcedure>(Manager, "putsubarr");
  Announce<TSLLengthProcedure>(Manager, "length");
  Announce<TSLGetSubStringProcedure>(Manager, "getsubstr");
  Announce<TSLPutSubStringProcedure>(Manager, "putsubstr");
  Announce<TSLSearchProcedure>(Manager, "search");
  Announce<TSLUpperCaseProcedure>(Manager, "uppercase");
  // 'pad' pads on the left and 'padr' on the right; both take text, width and fill and use only
  // the first fill character.
  Announce<TSLPadLeftProcedure>(Manager, "pad");
  Announce<TSLPadRightProcedure>(Manager, "padr");
  // chr keeps only the low 8 bits of its integer; ord accepts only one-character strings and
  // returns 0 to 255.
  Announce<TSLChrProcedure>(Manager, "chr");
  Announce<TSLOrdProcedure>(Manager, "ord");
  Announce<TSLGetCompositeIdentProcedure>(Manager, "getident");
  Announce<TSLGetRecordTypeProcedure>(Manager, "getrectype");
  Announce<TSLForallProcedure>(Manager, "forall");

  // Conversions.
  Announce<TSLConvertToIntegerProcedure>(Manager, "cvi");
  Announce<TSLConvertToRealProcedure>(Manager, "cvr");
  Announce<TSLConvertToStringProcedure>(Manager, "cvs");
  Announce<TSLConvertToNameProcedure>(Manager, "cvn");
  Announce<TSLConvertToRadixStringProcedure>(Manager, "cvrs");
  Announce<TSLConvertRadixToIntegerProcedure>(Manager, "cvri");
  Announce<TSLConvertToLetterStringProcedure>(Manager, "cvrls");
  Announce<TSLConvertLetterToIntegerProcedure>(Manager, "cvrli");
  Announce<TSLCheckIntegerProcedure>(Manager, "chki");
  Announce<TSLCheckRealProcedure>(Manager, "chkr");
  // Both conversion procedures receive this one table instance, which lives as long as either of
  // them holds its shared_ptr.
  auto References = std::make_shared<TObjectReferenceTable>();
  // These two need a constructor argument, so they are built here and passed to the non-template
  // Announce as ready handles.
  Announce(Manager, "objtoint", TRef<TSLInternalProcedure>(MakeRef<TSLObjectToIntegerProcedure>(References)));
  Announce(Manager, "inttoobj", TRef<TSLInternalProcedure>(MakeRef<TSLIntegerToObjectProcedure>(References)));

  // Arithmetic and logic.
  Announce<TSLAddProcedure>(Manager, "add");
  Announce<TSLSubProcedure>(Manager, "sub");
  Announce<TSLMulProcedure>(Manager, "mul");
  Announce<TSLDivProcedure>(Manager, "div");
  Announce<TSLIDivProcedure>(Manager, "idiv");
  Announce<TSLModProcedure>(Manager, "mod");
  Announce<TSLNegProcedure>(Manager, "neg");
  Announce<TSLAbsProcedure>(Manager, "abs");
  Announce<TSLRoundProcedure>(Manager, "round");
  Announce<TSLTruncProcedure>(Manager, "trunc");
  Announce<TSLCeilProcedure>(Manager, "ceil");
  Announce<TSLFloorProcedure>(Manager, "floor");
  Announce<TSLSqrtProcedure>(Manager, "sqrt");
  Announce<TSLSinProcedure>(Manager, "sin");
  Announce<TSLCosProcedure>(Manager, "cos");
  Announce<TSLLnProcedure>(Manager, "ln");
  Announce<TSLLog2Procedure>(Manager, "log2");
  Announce<TSLLog10Procedure>(Manager, "log10");
  Announce<TSLArcTanProcedure>(Manager, "atan");
  Announce<TSLExpProcedure>(Manager, "exp");
  Announce<TSLLogXProcedure>(Manager, "logx");
  Announce<TSLPowerProcedure>(Manager, "power");
  Announce<TSLShiftLeftProcedure>(Manager, "shl");
  Announce<TSLShiftRightProcedure>(Manager, "shr");
  Announce<TSLAndProcedure>(Manager, "and");
  Announce<TSLOrProcedure>(Manager, "or");
  Announce<TSLXorProcedure>(Manager, "xor");
  Announce<TSLNotProcedure>(Manager, "not");
  Announce<TSLEqualProcedure>(Manager, "eq");
  Announce<TSLNotEqualProcedure>(Manager, "ne");
  Announce<TSLLessProcedure>(Manager, "lt");
  Announce<TSLLessEqualProcedure>(Manager, "le");
  Announce<TSLGreaterProcedure>(Manager, "gt");
  Announce<TSLGreaterEqualProcedure>(Manager, "ge");

  // Control.
  Announce<TSLExecProcedure>(Manager, "exec");
  Announce<TSLIfProcedure>(Manager, "if");
  Announce<TSLIfElseProcedure>(Manager, "ifelse");
  Announce<TSLCaseProcedure>(Manager, "case");
  Announce<TSLRepeatProcedure>(Manager, "repeat");
  Announce<TSLLoopProcedure>(Manager, "loop");
  Announce<TSLForProcedure>(Manager, "for");
  Announce<TSLExitBlockProcedure>(Manager, "exitblock");
  Announce<TSLExitLoopProcedure>(Manager, "exitloop");
  Announce<TSLExitProcProcedure>(Manager, "exitproc");
  Announce<TSLTryExceptProcedure>(Manager, "tryexcept");
  Announce<TSLTryFinallyProcedure>(Manager, "tryfinally");
  Announce<TSLRaiseProcedure>(Manager, "raise");
  Announce<TSLRaiseSEProcedure>(Manager, "raisese");
  Announce<TSLWaitProcedure>(Manager, "wait");
  Announce<TSLAbortProcedure>(Manager, "abort");
  Announce<TSLTestProcedure>(Manager, "test");

  // System and files.
  Announce<TSLBeepProcedure>(Manager, "beep");
  // date and time use the fixed formats 'yyyy-mm-dd' and 'hh:nn:ss'; datetime takes its format
  // from the stack.
  Announce<TSLDateProcedure>(Manager, "date");
  Announce<TSLTimeProcedure>(Manager, "time");
  Announce<TSLDateTimeProcedure>(Manager, "datetime");
  // The procedure is created here without a dialog handler, so until SetDialogHandler is called on
  // this object, msgdlg answers with the first offered button.
  Announce<TSLMessageDialogProcedure>(Manager, "msgdlg");
  Announce<TSLChangeDirProcedure>(Manager, "chdir");
  Announce<TSLSetCurrentDirProcedure>(Manager, "setcurrentdir");
  Announce<TSLGetCurrentDirProcedure>(Manager, "getcurrentdir");
  Announce<TSLGetDirProcedure>(Manager, "getdir");
  Announce<TSLCreateDirProcedure>(Manager, "createdir");
  Announce<TSLRemoveDirProcedure>(Manager, "removedir");
  Announce<TSLForceDirectoriesProcedure>(Manager, "forcedirectories");
  Announce<TSLDirectoryExistsProcedure>(Manager, "directoryexists");
  Announce<TSLDeleteFileProcedure>(Manager, "deletefile");
  // The registered name is 'fileexist', without a final s; scripts must spell it that way.
  Announce<TSLFileExistsProcedure>(Manager, "fileexist");
  Announce<TSLRenameFileProcedure>(Manager, "renamefile");
  Announce<TSLFileGetAttrProcedure>(Manager, "filegetattr");
  Announce<TSLFileSearchProcedure>(Manager, "filesearch");
  Announce<TSLGetDirContentsProcedure>(Manager, "getdircontents");
  Announce<TSLChangeFileExtProcedure>(Manager, "chfileext");
  Announce<TSLExtractFileExtProcedure>(Manager, "extfileext");
  Announce<TSLExtractFileNameProcedure>(Manager, "extfilename");
  Announce<TSLExtractFilePathProcedure>(Manager, "extfilepath");
  // These three need the context's storage manager only when they run, not when they are
  // announced.
  Announce<TSLLoadObjectProcedure>(Manager, "loadobj");
  Announce<TSLLoadStorageObjectProcedure>(Manager, "loadstoobj");
  Announce<TSLSaveObjectProcedure>(Manager, "saveobj");
}

} // namespace strovia
