/*
 * Fetches one small file with a GET request. Start resets the state, checks the scheme and wires
 * the reply's readyRead, redirected and finished signals to OnReadyRead, OnRedirected and
 * OnFinished, while a single-shot timer bounds the whole download. When a limit is broken, its
 * reason is stored in FFailure and the reply is aborted; the reply then still finishes, so
 * outcomes end in Finish and the stored callback. Abort bumps FGeneration, drops the callback and
 * detaches the reply, so an earlier download cannot report into a later one.
 */
#include "gui/updatecheck/updatedownload.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace strovia {

bool IsWebScheme(const QUrl& AUrl) {
  const QString Scheme = AUrl.scheme().toLower();
  // A URL with an http scheme but no host part is refused as well.
  return AUrl.isValid() && (Scheme == u"http" || Scheme == u"https") && !AUrl.host().isEmpty();
}

TUpdateDownload::TUpdateDownload(QObject* AParent) : QObject(AParent) {}

TUpdateDownload::~TUpdateDownload() {
  Abort();
}

void TUpdateDownload::Start(const QUrl& AUrl, const TDownloadLimits& ALimits, TDone ADone) {
  // A running reply is detached and its callback dropped before the fields are reset for the new
  // download.
  Abort();
  FLimits = ALimits;
  FDone = std::move(ADone);
  FData.clear();
  FFailure.clear();
  FRedirects = 0;
  if (!IsWebScheme(AUrl)) {
    // Reported from the event loop like every other outcome.
    const QString Error = QStringLiteral("not an http or https address: ") + AUrl.toDisplayString();
    // The lambda captures the generation. If Abort or another Start runs before the queued call,
    // FGeneration has moved on and this stale refusal is dropped.
    QTimer::singleShot(0, this, [this, Error, Generation = FGeneration] {
      if (Generation == FGeneration)
        Finish(false, Error);
    });
    return;
  }
  // The manager and the timer are made on the first Start, parented to this object, and reused by
  // later downloads.
  if (FManager == nullptr)
    FManager = new QNetworkAccessManager(this);
  if (FTimer == nullptr) {
    FTimer = new QTimer(this);
    FTimer->setSingleShot(true);
    connect(FTimer, &QTimer::timeout, this, [this] {
      // The reason is stored before the abort, so OnFinished reports the timeout rather than the
      // reply's abort error. With TimeoutMs 10000 the text reads 10 s.
      FFailure = QStringLiteral("no complete answer within %1 s").arg(FLimits.TimeoutMs / 1000.0);
      if (FReply)
        FReply->abort();
    });
  }

  QNetworkRequest Request(AUrl);
  Request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  Request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  // Qt follows redirects itself (never from https down to http, at most
  // MaxRedirects); OnRedirected refuses every target that is not a web
  // address. The user-verified policy would let us decide first, but Qt 6.4
  // then sends requests twice on a kept-alive connection from the second
  // redirect on.
  Request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  Request.setMaximumRedirectsAllowed(FLimits.MaxRedirects);
  FReply = FManager->get(Request);
  // The buffer holds one byte more than allowed, which is enough for the size check in OnReadyRead
  // to see an oversized answer.
  FReply->setReadBufferSize(FLimits.MaxBytes + 1);
  connect(FReply, &QNetworkReply::readyRead, this, &TUpdateDownload::OnReadyRead);
  connect(FReply, &QNetworkReply::redirected, this, &TUpdateDownload::OnRedirected);
  connect(FReply, &QNetworkReply::finished, this, &TUpdateDownload::OnFinished);
  FTimer->start(FLimits.TimeoutMs);
}

void TUpdateDownload::Abort() {
  ++FGeneration;
  FDone = nullptr;
  if (FTimer != nullptr)
    FTimer->stop();
  if (FReply) {
    QNetworkReply* Reply = FReply;
    FReply = nullptr;
    // The reply is disconnected before the abort, so no signal of the aborted reply reaches
    // OnFinished or the callback.
    Reply->disconnect(this);
    Reply->abort();
    Reply->deleteLater();
  }
}

void TUpdateDownload::OnReadyRead() {
  if (!FReply)
    return;
  FData += FReply->readAll();
  // The size is checked on every chunk. With MaxBytes 65536, a total of 70000 bytes aborts at once
  // instead of waiting for the end.
  if (FData.size() > FLimits.MaxBytes) {
    FFailure = QStringLiteral("the answer is larger than %1 bytes").arg(FLimits.MaxBytes);
    FReply->abort();
  }
}

void TUpdateDownload::OnRedirected(const QUrl& ATarget) {
  if (!FReply)
    return;
  // The redirects are counted here as well, as a second bound next to the one set on the request.
  ++FRedirects;
  if (!IsWebScheme(ATarget)) {
    FFailure = QStringLiteral("redirected to an address that is not http or https: ") +
               ATarget.toDisplayString();
    FReply->abort();
  } else if (FRedirects > FLimits.MaxRedirects) {
    FFailure = QStringLiteral("more than %1 redirects").arg(FLimits.MaxRedirects);
    FReply->abort();
  } else {
    // A new answer follows: what the redirect itself carried is not it.
    FData.clear();
  }
}

void TUpdateDownload::OnFinished() {
  if (!FReply)
    return;
  QNetworkReply* Reply = FReply;
  // FReply is cleared first, so any later signal of this reply returns early in the slots.
  FReply = nullptr;
  FTimer->stop();
  Reply->deleteLater();
  // The rest of the body is read only when no limit was hit and Qt reports no error.
  if (FFailure.isEmpty() && Reply->error() == QNetworkReply::NoError) {
    FData += Reply->readAll();
    if (FData.size() > FLimits.MaxBytes)
      FFailure = QStringLiteral("the answer is larger than %1 bytes").arg(FLimits.MaxBytes);
  }
  // Order of reasons: a limit's reason wins over the network error its own abort caused, and that
  // error wins over the HTTP status.
  if (!FFailure.isEmpty())
    return Finish(false, FFailure);
  if (Reply->error() != QNetworkReply::NoError)
    return Finish(false, Reply->errorString());
  // A reply without an HTTP status attribute gives 0 and is reported as HTTP status 0.
  const int Status = Reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (Status != 200)
    return Finish(false, QStringLiteral("HTTP status %1").arg(Status));
  Finish(true, {});
}

void TUpdateDownload::Finish(bool AOk, const QString& AError) {
  // The callback is moved out and cleared before it runs, so it may start a new download on this
  // object.
  TDone Done = std::move(FDone);
  FDone = nullptr;
  TDownloadResult Result;
  Result.Ok = AOk;
  if (AOk)
    Result.Data = std::move(FData);
  Result.Error = AError;
  FData.clear();
  if (Done)
    Done(Result);
}

} // namespace strovia
