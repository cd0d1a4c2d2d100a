// A small HTTP server on 127.0.0.1 and a free port, for the tests of the transport: it runs in
// its own thread and records every request its handlers see.
#pragma once

#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testhttp {

struct SeenRequest {
  std::string method, target, path, body;
  httplib::Headers headers;
  bool hasHeader(const std::string& name) const { return headers.find(name) != headers.end(); }
  std::string header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
  }
};

class LoopbackServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  LoopbackServer() { srv_.set_keep_alive_max_count(1); }
  ~LoopbackServer() { stop(); }

  // Every method and path goes to the handler (a proxy sees absolute addresses as paths).
  void handleAll(Handler h) {
    auto wrapped = [this, h](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard<std::mutex> lock(m_);
        seen_.push_back({req.method, req.target, req.path, req.body, req.headers});
      }
      h(req, res);
    };
    srv_.Get(".*", wrapped);
    srv_.Post(".*", wrapped);
    srv_.Put(".*", wrapped);
    srv_.Delete(".*", wrapped);
  }

  int start() {
    port_ = srv_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { srv_.listen_after_bind(); });
    while (!srv_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port_;
  }

  void stop() {
    if (thread_.joinable()) {
      srv_.stop();
      thread_.join();
    }
  }

  int port() const { return port_; }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

  std::vector<SeenRequest> seen() {
    std::lock_guard<std::mutex> lock(m_);
    return seen_;
  }

 private:
  httplib::Server srv_;
  std::thread thread_;
  std::mutex m_;
  std::vector<SeenRequest> seen_;
  int port_ = 0;
};

}  // namespace testhttp

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testhttp {

// A port on 127.0.0.1 where nothing listens (bound, then released).
inline int closedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

// Accepts one connection, keeps the raw request text and answers it with a fixed reply. For
// requests a full HTTP server refuses to parse (a method in lower case).
class RawOnceServer {
 public:
  explicit RawOnceServer(std::string reply) : reply_(std::move(reply)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    ::listen(fd_, 1);
    thread_ = std::thread([this] { serve(); });
  }
  ~RawOnceServer() {
    thread_.join();
    ::close(fd_);
  }
  int port() const { return port_; }
  // Valid once the client has its reply.
  std::string request() {
    std::lock_guard<std::mutex> lock(m_);
    return request_;
  }

 private:
  void serve() {
    int c = ::accept(fd_, nullptr, nullptr);
    if (c < 0) return;
    std::string in;
    char buf[4096];
    for (;;) {
      const auto end = in.find("\r\n\r\n");
      if (end != std::string::npos) {
        size_t want = 0;
        const auto cl = in.find("Content-Length: ");
        if (cl != std::string::npos && cl < end) want = std::stoul(in.substr(cl + 16));
        if (in.size() >= end + 4 + want) break;
      }
      const ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      in.append(buf, static_cast<size_t>(n));
    }
    {
      std::lock_guard<std::mutex> lock(m_);
      request_ = in;
    }
    ::send(c, reply_.data(), reply_.size(), MSG_NOSIGNAL);
    ::close(c);
  }

  std::string reply_;
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::mutex m_;
  std::string request_;
};

}  // namespace testhttp
