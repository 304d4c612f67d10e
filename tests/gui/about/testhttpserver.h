#pragma once

// A small HTTP server on 127.0.0.1 for the update-check tests, run by the
// test's own event loop. Each path is one kind of answer a real server
// might give.

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <functional>

namespace strovia::test {

class TTestHttpServer : public QObject {
public:
  // How to answer one request: the bytes written at once, and whether the
  // server then closes the connection (it keeps it open for the next
  // request otherwise, and a never-finishing answer never ends).
  struct TAnswer {
    QByteArray Bytes;
    bool Close = true;
  };
  using TRoute = std::function<TAnswer(const QByteArray& APath)>;

  explicit TTestHttpServer(TRoute ARoute) : FRoute(std::move(ARoute)) {
    FServer.listen(QHostAddress::LocalHost, 0);
    connect(&FServer, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* Socket = FServer.nextPendingConnection()) {
        ++FConnections;
        ++FOpen;
        connect(Socket, &QTcpSocket::readyRead, this, [this, Socket] { OnRead(Socket); });
        connect(Socket, &QTcpSocket::disconnected, this, [this, Socket] {
          --FOpen;
          FRequests.remove(Socket);
          Socket->deleteLater();
        });
      }
    });
  }

  ~TTestHttpServer() override {
    // The sockets go before the members their handlers use.
    for (QTcpSocket* Socket : FServer.findChildren<QTcpSocket*>()) {
      Socket->disconnect(this);
      delete Socket;
    }
  }

  QUrl Url(const QString& APath) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(FServer.serverPort()).arg(APath));
  }
  int GetConnections() const { return FConnections; }
  int GetOpenConnections() const { return FOpen; }
  QList<QByteArray> GetPaths() const { return FPaths; }

  static TAnswer Ok(const QByteArray& ABody) {
    return {"HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                QByteArray::number(ABody.size()) + "\r\n\r\n" + ABody,
            false};
  }
  static TAnswer Status(int ACode, const QByteArray& AReason) {
    return {"HTTP/1.1 " + QByteArray::number(ACode) + " " + AReason +
                "\r\nContent-Length: 0\r\n\r\n",
            false};
  }
  static TAnswer Redirect(const QByteArray& ALocation) {
    return {"HTTP/1.1 302 Found\r\nLocation: " + ALocation + "\r\nContent-Length: 0\r\n\r\n",
            false};
  }
  // Promises 1000 bytes and sends ten.
  static TAnswer NeverFinishing() {
    return {"HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n#FILEVERS", false};
  }

private:
  // Answers every complete request on the connection, one after the
  // other, as a keep-alive HTTP/1.1 server does.
  void OnRead(QTcpSocket* ASocket) {
    QByteArray& Buffer = FRequests[ASocket];
    Buffer += ASocket->readAll();
    for (qsizetype End = Buffer.indexOf("\r\n\r\n"); End >= 0; End = Buffer.indexOf("\r\n\r\n")) {
      const QByteArray Request = Buffer.left(End);
      Buffer.remove(0, End + 4);
      const QByteArray Path = Request.split(' ').value(1);
      FPaths.push_back(Path);
      const TAnswer Answer = FRoute(Path);
      ASocket->write(Answer.Bytes);
      if (Answer.Close) {
        ASocket->disconnectFromHost();
        break;
      }
    }
  }

  TRoute FRoute;
  QTcpServer FServer;
  QMap<QTcpSocket*, QByteArray> FRequests;
  QList<QByteArray> FPaths;
  int FConnections = 0;
  int FOpen = 0;
};

} // namespace strovia::test
