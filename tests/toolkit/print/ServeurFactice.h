// A loopback HTTP server for the CUPS tests: it answers each request, read
// whole (headers, then a Content-Length or chunked body), with what the
// handler returns, then closes the connection. It stops by itself after
// kMaxConnexions connections or when destroyed; every wait is bounded.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace korvale::test {

class TServeurFactice {
 public:
  // The handler gets the request's headers and body, and answers the bytes
  // to send back (an empty answer closes the connection without a word).
  using TGestionnaire = std::function<std::string(const std::string& entetes, const std::string& corps)>;
  explicit TServeurFactice(TGestionnaire gestionnaire);
  ~TServeurFactice();
  int Port() const { return port_; }
  int Connexions() const { return connexions_; }

  static constexpr int kMaxConnexions = 64;

 private:
  void Servir();
  void Traiter(int client);

  TGestionnaire gestionnaire_;
  int ecoute_ = -1;
  int port_ = 0;
  std::atomic<bool> arret_{false};
  std::atomic<int> connexions_{0};
  std::thread fil_;
};

}  // namespace korvale::test
