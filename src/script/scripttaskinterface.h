/*
 * Three abstract interfaces for running a script as a scheduled task: the task, which holds the
 * script, its context, result, error message, run state and flags; an optional debugger attached
 * to it; and a factory that makes tasks. The task and its debugger can each reach the other,
 * through GetScriptDebugger/SetScriptDebugger and GetScrTask.
 */
#pragma once

#include <functional>
#include <string>

namespace strovia {

class TSLContext;
class TSLObject;
class TScriptDebuggerInterface;

// Running a script as a task of the scheduler, with an optional debugger.
// Only the interfaces exist; the program itself provides no implementation.
class TScriptTaskInterface {
public:
  virtual ~TScriptTaskInterface() = default;

  virtual std::string GetScript() const = 0;
  virtual TSLContext* GetContext() const = 0;
  virtual TSLObject* GetResult() const = 0;
  // The two callbacks are plain members rather than virtual accessors, so every implementation
  // carries them in the same place; each callback receives the task itself.
  std::function<void(TScriptTaskInterface& Task)> OnFinished;
  std::function<void(TScriptTaskInterface& Task)> OnStart;
  virtual bool GetAutoFree() const = 0;
  virtual void SetAutoFree(bool Value) = 0;
  virtual bool GetDebug() const = 0;
  virtual void SetDebug(bool Value) = 0;
  virtual std::string GetErrorMsg() const = 0;
  virtual bool GetRunning() const = 0;
  virtual int GetTaskID() const = 0;
  virtual TScriptDebuggerInterface* GetScriptDebugger() const = 0;
  // The task does not take ownership of the debugger it is given here.
  virtual void SetScriptDebugger(TScriptDebuggerInterface* Debugger) = 0;

  virtual void Clear() = 0;
  virtual void PushParameter(TSLObject* Par) = 0;
  virtual TSLObject* PopResult() = 0;
  virtual void LoadScript(const std::string& Name) = 0;
  virtual void Start() = 0;
  virtual void Abort() = 0;
  virtual void Continue(TSLObject* Sender) = 0;
};

class TScriptDebuggerInterface {
public:
  virtual ~TScriptDebuggerInterface() = default;

  virtual TSLContext* GetContext() const = 0;
  virtual TScriptTaskInterface* GetScrTask() const = 0;
  virtual void SetStatusLine(const std::string& Text) = 0;

  virtual void Clear() = 0;
  virtual void AddScript(const std::string& FileName, int ID) = 0;
  virtual void RefreshDbgViews() = 0;
  virtual void Run() = 0;
  virtual void RunDone() = 0;
  virtual void StepDone() = 0;
  virtual void SelectNextInstruction(int ID, int Pos, int Len) = 0;
  virtual void DeselectNextInstruction() = 0;
  virtual void WaitForKey() = 0;
  virtual void WaitForStep() = 0;
};

class TScriptTaskFactoryInterface {
public:
  virtual ~TScriptTaskFactoryInterface() = default;
  // A new task owned by the caller.
  virtual TScriptTaskInterface* CreateScriptTask() = 0;
};

} // namespace strovia
