/*
 * Runs update checks: a TUpdateDownload fetch, then keeping the answer in the target file, parsing
 * it and deciding. RunUpdateCheck does this on the calling thread inside a local event loop.
 * TUpdateThread posts the same steps to a worker thread made on the first Request and posts the
 * verdict back. FPending is set in Request and cleared in the posted-back lambda, both on the
 * owner's thread, and it refuses a second request until then.
 */
#include "gui/updatecheck/updatethread.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>
#include <string_view>

namespace strovia {

namespace {

bool KeepFile(const QString& APath, const QByteArray& AData) {
  // An empty target path means nothing is kept, and this counts as success.
  if (APath.isEmpty())
    return true;
  if (!QDir().mkpath(QFileInfo(APath).absolutePath()))
    return false;
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves no partial file behind.
  QSaveFile File(APath);
  return File.open(QIODevice::WriteOnly) && File.write(AData) == AData.size() && File.commit();
}

void RemoveOldFile(const QString& APath) {
  if (!APath.isEmpty())
    QFile::remove(APath);
}

} // namespace

TUpdateVerdict FinishUpdateCheck(const TDownloadResult& ADownload,
                                 const TUpdateCheckConfig& AConfig) {
  // Only an answer that was both downloaded and kept is parsed. Otherwise the info stays empty and
  // DecideUpdate is told the download failed.
  const bool Downloaded = ADownload.Ok && KeepFile(AConfig.TargetFile, ADownload.Data);
  const TUpdateInfo Info =
      Downloaded ? ParseUpdateInfo(std::string_view(
                       ADownload.Data.constData(), static_cast<std::size_t>(ADownload.Data.size())))
                 : TUpdateInfo{};
  return DecideUpdate(Downloaded, Info, AConfig.BaseFileVersion);
}

TUpdateVerdict RunUpdateCheck(const TUpdateCheckConfig& AConfig, QString* ADownloadError) {
  // The old file is removed before the download, so a failed check leaves no earlier answer
  // behind.
  RemoveOldFile(AConfig.TargetFile);
  TUpdateDownload Download;
  QEventLoop Loop;
  TDownloadResult Result;
  Download.Start(AConfig.UpdateUrl, AConfig.Limits, [&](const TDownloadResult& AResult) {
    Result = AResult;
    Loop.quit();
  });
  // Start never calls back from inside itself, so the callback's quit always comes after exec has
  // begun.
  Loop.exec();
  if (ADownloadError != nullptr)
    *ADownloadError = Result.Error;
  return FinishUpdateCheck(Result, AConfig);
}

TUpdateThread::TUpdateThread(TUpdateCheckConfig AConfig, TChecked AChecked, QObject* AParent)
    : QObject(AParent), FConfig(std::move(AConfig)), FChecked(std::move(AChecked)) {}

TUpdateThread::~TUpdateThread() {
  if (FThread == nullptr)
    return;
  // The download (with its network manager and a running reply) is deleted
  // on the worker when its event loop ends; nothing there blocks, so the
  // wait is short even while a server keeps the answer open.
  FThread->quit();
  FThread->wait();
  delete FThread;
}

bool TUpdateThread::Request(TUpdateRequest ARequest) {
  // urNone is refused, and so is any request while another is pending; both leave the worker
  // untouched.
  if (ARequest == TUpdateRequest::urNone || FPending != TUpdateRequest::urNone)
    return false;
  FPending = ARequest;
  if (FThread == nullptr) {
    FThread = new QThread;
    FThread->setObjectName(QStringLiteral("UpdateCheck"));
    // The download has no parent so it can be moved to the worker. QThread::finished deletes it
    // there once the worker's event loop has ended.
    FDownload = new TUpdateDownload;
    FDownload->moveToThread(FThread);
    connect(FThread, &QThread::finished, FDownload, &QObject::deleteLater);
    FThread->start();
  }
  Run(ARequest);
  return true;
}

void TUpdateThread::Run(TUpdateRequest ARequest) {
  TUpdateDownload* Download = FDownload;
  // The config is copied here, so the worker never reads FConfig across threads.
  const TUpdateCheckConfig Config = FConfig;
  // The call is queued into the download's thread, because Start and the reply's signals must run
  // where the download lives.
  QMetaObject::invokeMethod(
      Download,
      [this, Download, Config, ARequest] {
        RemoveOldFile(Config.TargetFile);
        Download->Start(Config.UpdateUrl, Config.Limits,
                        [this, Config, ARequest](const TDownloadResult& AResult) {
                          // The file write and the parsing also run on the worker, so the owner's
                          // thread gets only the finished verdict.
                          const TUpdateVerdict Verdict = FinishUpdateCheck(AResult, Config);
                          // Back to the owner's thread; dropped if the owner
                          // is gone by then.
                          QMetaObject::invokeMethod(
                              this,
                              [this, ARequest, Verdict] {
                                // FPending is cleared before the callback, so FChecked may request
                                // the next check at once.
                                FPending = TUpdateRequest::urNone;
                                if (FChecked)
                                  FChecked(ARequest, Verdict);
                              },
                              Qt::QueuedConnection);
                        });
      },
      Qt::QueuedConnection);
}

} // namespace strovia
