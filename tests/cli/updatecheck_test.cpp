/*
 * Runs the update-check command against an HTTP server on the loopback interface that answers
 * fixed paths with fixed info texts. It checks the JSON verdict for a current data version, a
 * newer one, an unknown path and a non-HTTP URL. It also checks the plain-text output and how a
 * control byte in the download link is printed. The server lives on its own thread, is built
 * before the cases run and is stopped when the test scope ends.
 */
#include "support/run_cli.h"

#include <arpa/inet.h>
#include <atomic>
#include <gtest/gtest.h>
#include <map>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace strovia::testing {
namespace {

using nlohmann::json;

// A loopback HTTP server on a thread of the test, answering each path with
// a fixed text; it stops with the test.
class TLoopbackServer {
public:
  // The zeroed address leaves the port at 0, so the system picks a free one, and getsockname then
  // reads back which port was given.
  explicit TLoopbackServer(std::map<std::string, std::string> AAnswers)
      : FAnswers(std::move(AAnswers)) {
    FSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in Address{};
    Address.sin_family = AF_INET;
    Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(FSocket, reinterpret_cast<sockaddr*>(&Address), sizeof Address);
    ::listen(FSocket, 4);
    socklen_t Length = sizeof Address;
    ::getsockname(FSocket, reinterpret_cast<sockaddr*>(&Address), &Length);
    FPort = ntohs(Address.sin_port);
    // The thread starts only after FPort is set, and the socket is already listening, so Url works
    // at once.
    FThread = std::thread([this] { Serve(); });
  }
  // FStop is set and the thread joined before the socket is closed, so Serve never polls a closed
  // descriptor. The 50 ms poll bounds how long the join waits.
  ~TLoopbackServer() {
    FStop = true;
    FThread.join();
    ::close(FSocket);
  }
  std::string Url(const std::string& APath) const {
    return "http://127.0.0.1:" + std::to_string(FPort) + APath;
  }

private:
  void Serve() {
    while (!FStop) {
      // The short timeout lets the loop check FStop again about every 50 ms even when no client
      // connects.
      pollfd Poll{FSocket, POLLIN, 0};
      if (::poll(&Poll, 1, 50) <= 0)
        continue;
      const int Client = ::accept(FSocket, nullptr, nullptr);
      if (Client < 0)
        continue;
      std::string Request;
      char Buffer[1024];
      // Reads until the blank line that ends the headers, giving up after 2 s of silence or on end
      // of stream. Any request body is ignored.
      while (Request.find("\r\n\r\n") == std::string::npos) {
        pollfd In{Client, POLLIN, 0};
        if (::poll(&In, 1, 2000) <= 0)
          break;
        const ssize_t Read = ::read(Client, Buffer, sizeof Buffer);
        if (Read <= 0)
          break;
        Request.append(Buffer, static_cast<std::size_t>(Read));
      }
      // The path is the text between the first and second space of the request line, for example
      // "/newer" in "GET /newer HTTP/1.1".
      const std::size_t Start = Request.find(' ') + 1;
      const std::string Path = Request.substr(Start, Request.find(' ', Start) - Start);
      const auto Found = FAnswers.find(Path);
      // An unknown path gets a 404 with an empty body. Connection: close and the Content-Length
      // tell the client where the answer ends.
      const std::string Body = Found != FAnswers.end() ? Found->second : "";
      const std::string Answer =
          (Found != FAnswers.end() ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found") +
          std::string("\r\nContent-Length: ") + std::to_string(Body.size()) +
          "\r\nConnection: close\r\n\r\n" + Body;
      [[maybe_unused]] const ssize_t Written = ::write(Client, Answer.data(), Answer.size());
      ::close(Client);
    }
  }

  std::map<std::string, std::string> FAnswers;
  int FSocket = -1;
  int FPort = 0;
  // Shared by the test thread, which sets it, and the server thread, which reads it, so it is
  // atomic.
  std::atomic<bool> FStop{false};
  std::thread FThread;
};

// Builds an info text with the sections the update check reads. With the cases below, 1001 counts
// as up to date and 1002 as newer.
std::string Info(int ADataVersion) {
  return "#FILEVERSION\n1\n#CURRENTDATAFILEVERSION\n" + std::to_string(ADataVersion) +
         "\n#DOWNLOADLINK\nhttps://www.brevald.example/download\n";
}

TEST(UpdateCheckCliTest, OneManualCheck) {
  // Byte 0x9D of the link is a C1 control (operating system command) once
  // code page 1252 text is written as UTF-8.
  TLoopbackServer Server(
      {{"/current", Info(1001)},
       {"/newer", Info(1002)},
       {"/control", "#FILEVERSION\n1\n#CURRENTDATAFILEVERSION\n1002\n#DOWNLOADLINK\n"
                    "https://www.brevald.example/\x9D"
                    "0;x\n"}});
  struct TCase {
    std::string Url;
    int ExitCode;
    std::string Status;
    std::string Message;
    int DataVersion;
  };
  // The same message is expected both for a path the server does not know and for a URL that is
  // not HTTP.
  const std::string Failed =
      "Checking for update was not possible. Please try later or visit the product home page";
  const TCase Cases[] = {
      {Server.Url("/current"), 0, "up-to-date", "Kavrel-Rerovadu is up to date", 1001},
      {Server.Url("/newer"), 0, "available",
       "A new version of Kavrel-Rerovadu is available. Visit download website?", 1002},
      {Server.Url("/gone"), 1, "failed", Failed, -1},
      {"file:///etc/passwd", 1, "failed", Failed, -1},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Url);
    const TCliResult Result = RunCli({"update-check", "--url", Case.Url, "--json"});
    EXPECT_EQ(Result.ExitCode, Case.ExitCode) << Result.Err;
    // Even on failure, stdout carries a JSON verdict, with dataVersion -1.
    const json Verdict = json::parse(Result.Out);
    EXPECT_EQ(Verdict["status"], Case.Status);
    EXPECT_EQ(Verdict["message"], Case.Message);
    EXPECT_EQ(Verdict["dataVersion"], Case.DataVersion);
    // A failed check also writes its message to stderr.
    if (Case.ExitCode == 1) {
      EXPECT_NE(Result.Err.find(Case.Message), std::string::npos);
    }
  }

  // Without --json, the output is the message line followed by the download link line.
  const TCliResult Text = RunCli({"update-check", "--url", Server.Url("/newer")});
  EXPECT_EQ(Text.ExitCode, 0);
  EXPECT_EQ(Text.Out, "A new version of Kavrel-Rerovadu is available. Visit download website?\n"
                      "https://www.brevald.example/download\n");
  const TCliResult Control = RunCli({"update-check", "--url", Server.Url("/control")});
  EXPECT_EQ(Control.ExitCode, 0);
  // The control byte is printed as the four characters backslash, x, 9, D rather than as the raw
  // byte.
  EXPECT_EQ(Control.Out, "A new version of Kavrel-Rerovadu is available. Visit download website?\n"
                         "https://www.brevald.example/\\x9D0;x\n");
}

} // namespace
} // namespace strovia::testing
