/*
 * Checks eng::HttpGet end to end over real loopback sockets. Most tests start a TinyHttpServer
 * with a canned response, build an HttpGet on its URL, poll done() through waitDone and only then
 * judge result(). The server is declared before the request, so C++ destroys the request first and
 * the server still holds its sockets while a transfer winds down. Success, refusal, time and size
 * limits and cancellation are told apart by ok, status, body and error.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/HttpGet.h"
#include "tests/engine/net/TinyHttpServer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Polls like the frame loop does, with a guard so a broken timeout fails instead of hanging.
bool waitDone(const eng::HttpGet& get, double guardSeconds = 20) {
  const auto end = Clock::now() + std::chrono::duration<double>(guardSeconds);
  while (!get.done()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

int closedPort() {
  // Bind a free port, then let it go: nothing listens there.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, which asks the kernel for a free one; getsockname below reads back the
  // number it chose.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

TEST(HttpGet, FetchesTheBodyFromTheFrameLoop) {
  TinyHttpServer server(TinyHttpServer::ok("2026-12-23 10:00:00"));
  eng::HttpGet get(server.url("/time"));
  ASSERT_TRUE(waitDone(get));
  EXPECT_TRUE(get.result().ok) << get.result().error;
  EXPECT_EQ(get.result().status, 200);
  EXPECT_EQ(get.result().body, "2026-12-23 10:00:00");
}

TEST(HttpGet, NonWebAddressesAreRefusedWithoutAnyTransfer) {
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/",
                          "dict://127.0.0.1/", "127.0.0.1/time", ""}) {
    // No waitDone here: a refused address must be done as soon as the constructor returns.
    eng::HttpGet get(url);
    EXPECT_TRUE(get.done()) << url;
    EXPECT_FALSE(get.result().ok) << url;
    EXPECT_NE(get.result().error.find("refused"), std::string::npos) << url;
  }
}

TEST(HttpGet, RedirectToAFileIsNotFollowed) {
  TinyHttpServer server("HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\n\r\n");
  eng::HttpGet get(server.url());
  ASSERT_TRUE(waitDone(get));
  EXPECT_FALSE(get.result().ok);
  EXPECT_TRUE(get.result().body.empty());
}

TEST(HttpGet, ClosedPortFailsWithAnErrorInsteadOfHanging) {
  eng::HttpGet get("http://127.0.0.1:" + std::to_string(closedPort()) + "/");
  ASSERT_TRUE(waitDone(get));
  EXPECT_FALSE(get.result().ok);
  // Status stays 0 because no HTTP response arrived to supply one.
  EXPECT_EQ(get.result().status, 0);
  EXPECT_FALSE(get.result().error.empty());
}

TEST(HttpGet, ServerThatNeverAnswersEndsAtTheTotalTimeout) {
  TinyHttpServer server("", true);
  eng::HttpGet::Options o;
  // Far below the 10 s guard used here, so a request that ignores this limit fails the ASSERT.
  o.totalTimeout = 0.3;
  eng::HttpGet get(server.url(), o);
  ASSERT_TRUE(waitDone(get, 10));
  EXPECT_FALSE(get.result().ok);
  // Leaving out the first letter accepts both "Timed out" and "timed out".
  EXPECT_NE(get.result().error.find("imed out"), std::string::npos) << get.result().error;
}

TEST(HttpGet, BodiesOverTheCapAreErrorsWhetherOrNotTheirSizeIsAnnounced) {
  eng::HttpGet::Options o;
  o.maxBytes = 1000;
  const std::string big(200000, 'x');
  // Both bodies hold 200000 bytes against a cap of 1000. With ok() the Content-Length gives the
  // size away up front; with okUnsized() the excess shows only while reading.
  for (const std::string& response : {TinyHttpServer::ok(big), TinyHttpServer::okUnsized(big)}) {
    TinyHttpServer server(response);
    eng::HttpGet get(server.url(), o);
    ASSERT_TRUE(waitDone(get));
    EXPECT_FALSE(get.result().ok);
    EXPECT_TRUE(get.result().body.empty());
    EXPECT_NE(get.result().error.find("larger than 1000"), std::string::npos) << get.result().error;
  }
  // The cap is inclusive: exactly 1000 bytes still succeed.
  TinyHttpServer exact(TinyHttpServer::okUnsized(std::string(1000, 'y')));
  eng::HttpGet fits(exact.url(), o);
  ASSERT_TRUE(waitDone(fits));
  EXPECT_TRUE(fits.result().ok) << fits.result().error;
  EXPECT_EQ(fits.result().body.size(), 1000u);
}

TEST(HttpGet, ErrorStatusIsAFailure) {
  TinyHttpServer server("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot here!");
  eng::HttpGet get(server.url());
  ASSERT_TRUE(waitDone(get));
  EXPECT_FALSE(get.result().ok);
  EXPECT_EQ(get.result().status, 404);
  EXPECT_TRUE(get.result().body.empty());
}

TEST(HttpGet, DroppingARunningRequestStopsItEarly) {
  TinyHttpServer server("", true);
  const auto start = Clock::now();
  {
    eng::HttpGet get(server.url());  // would wait 10 s for an answer
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(get.done());
    // The result can be read while the request runs and must not claim success yet.
    EXPECT_FALSE(get.result().ok);
  }
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(5)) << "the transfer was cancelled, not waited out";
}

}  // namespace
