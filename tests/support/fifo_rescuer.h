#pragma once
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>
#include <utility>

namespace velmot::testing {

// Stands where a reader of a FIFO would come along: every 100 ms it opens the FIFO for reading,
// which frees a writer blocked in opening it, and counts the bytes that arrive. A program that
// never blocks on its log and never writes into a FIFO leaves the count at 0; one that blocks is
// freed again, so that its test fails instead of hanging.
class FifoRescuer {
  public:
    explicit FifoRescuer(std::string path) : path_(std::move(path)), thread_([this] { Run(); }) {}
    ~FifoRescuer() {
        stop_ = true;
        thread_.join();
    }
    std::size_t bytes() const { return bytes_; }

  private:
    void Run() {
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) continue;
            pollfd ready{fd, POLLIN, 0};
            if (::poll(&ready, 1, 200) > 0) {
                char buffer[4096];
                ssize_t n;
                while ((n = ::read(fd, buffer, sizeof buffer)) > 0) bytes_ += n;
            }
            ::close(fd);
        }
    }

    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> bytes_{0};
    std::string path_;
    std::thread thread_;  // last, so that it starts once the rest is made
};

}  // namespace velmot::testing
