#pragma once

#include "exchange/updateinfo.h"
#include "gui/updatecheck/updatedownload.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

class QThread;

namespace strovia {

// Who asked for a check; the numbers are the request ids of the update
// thread.
enum class TUpdateRequest { urNone = 0, urAutomatic = 1, urManual = 2 };

struct TUpdateCheckConfig {
  QUrl UpdateUrl;          // the catalogue's update URL
  int BaseFileVersion = 0; // version of the loaded base data file
  QString TargetFile;      // "UpdateInfo.txt" in the settings folder; empty: not kept
  TDownloadLimits Limits;
};

// What follows a download: the target file is written (a download that
// cannot be kept counts as failed), the information parsed and the
// decision made.
TUpdateVerdict FinishUpdateCheck(const TDownloadResult& ADownload,
                                 const TUpdateCheckConfig& AConfig);

// One check on the calling thread, waiting in a local event loop: for the
// batch program, which has no window to keep responsive. Needs a
// QCoreApplication. ADownloadError receives why a download failed.
TUpdateVerdict RunUpdateCheck(const TUpdateCheckConfig& AConfig, QString* ADownloadError = nullptr);

// The update check's worker thread: the program's only one. It is created
// on the first request and then sleeps in its event loop between requests;
// the download runs there, so the user interface never waits for the
// network. The verdict comes back on the thread that owns this object,
// where the caller shows its messages. Destroying the object aborts a
// running check and stops the worker at once.
class TUpdateThread : public QObject {
  Q_OBJECT
public:
  using TChecked = std::function<void(TUpdateRequest, const TUpdateVerdict&)>;

  TUpdateThread(TUpdateCheckConfig AConfig, TChecked AChecked, QObject* AParent = nullptr);
  ~TUpdateThread() override;
  TUpdateThread(const TUpdateThread&) = delete;
  TUpdateThread& operator=(const TUpdateThread&) = delete;

  // Starts a check; ignored (false) while one is pending.
  bool Request(TUpdateRequest ARequest);
  TUpdateRequest GetPending() const { return FPending; }
  // The worker thread, null before the first request.
  QThread* GetWorkerThread() const { return FThread; }

private:
  void Run(TUpdateRequest ARequest);

  TUpdateCheckConfig FConfig;
  TChecked FChecked;
  QThread* FThread = nullptr;
  TUpdateDownload* FDownload = nullptr; // lives on FThread
  TUpdateRequest FPending = TUpdateRequest::urNone;
};

} // namespace strovia
