#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QTimer;

namespace strovia {

// Bounds of the update download: the file is a few hundred bytes, so
// anything far larger, slower or more roundabout is not an update file.
struct TDownloadLimits {
  qint64 MaxBytes = 64 * 1024;
  int TimeoutMs = 10000; // for the whole download, redirects included
  int MaxRedirects = 3;
};

struct TDownloadResult {
  bool Ok = false;
  QByteArray Data;
  QString Error; // why it failed, for logs and the batch program
};

// One HTTP(S) download of a small text file, without any cache, on the
// event loop of the thread the object lives in. Only http and https are
// fetched or followed; TLS errors end the download (they are never
// ignored). Needs only QtCore and QtNetwork, so the batch program can use
// it too.
class TUpdateDownload : public QObject {
  Q_OBJECT
public:
  using TDone = std::function<void(const TDownloadResult&)>;

  explicit TUpdateDownload(QObject* AParent = nullptr);
  ~TUpdateDownload() override;

  // Starts the download; ADone is called exactly once on this object's
  // thread, later (never from inside Start), unless Abort or the
  // destructor comes first. A download still running is aborted first.
  void Start(const QUrl& AUrl, const TDownloadLimits& ALimits, TDone ADone);
  // Ends a running download without calling its ADone.
  void Abort();
  bool IsRunning() const { return FReply != nullptr; }

private:
  void Finish(bool AOk, const QString& AError);
  void OnReadyRead();
  void OnRedirected(const QUrl& ATarget);
  void OnFinished();

  QNetworkAccessManager* FManager = nullptr;
  QPointer<QNetworkReply> FReply;
  QTimer* FTimer = nullptr;
  TDownloadLimits FLimits;
  TDone FDone;
  QByteArray FData;
  QString FFailure; // set when the download was ended by a limit
  int FRedirects = 0;
  // Tells a refusal queued by Start from one of a later download.
  quint64 FGeneration = 0;
};

// True for http and https, the only schemes the program fetches or hands
// to the desktop shell.
bool IsWebScheme(const QUrl& AUrl);

} // namespace strovia
