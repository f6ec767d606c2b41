// stream_feeder.cpp -- the refill loop.
#include "platform/audio/stream_feeder.h"

#include <chrono>

namespace gr::audio {

namespace {
// A quarter of a block: the ring (eight blocks) never runs low between passes.
constexpr auto kNap = std::chrono::microseconds(1000000LL * SongStream::kBlockFrames / kSampleRate / 4);
}  // namespace

StreamFeeder::StreamFeeder() : worker_([this] { loop(); }) {}

StreamFeeder::~StreamFeeder() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void StreamFeeder::add(std::shared_ptr<SongStream> stream) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    streams_.push_back(std::move(stream));
  }
  wake_.notify_one();
}

void StreamFeeder::loop() {
  std::vector<std::shared_ptr<SongStream>> work;
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    std::erase_if(streams_, [](const std::shared_ptr<SongStream>& s) { return s.use_count() == 1; });
    work = streams_;
    lock.unlock();
    for (const auto& s : work)
      while (s->fill()) {
      }
    work.clear();
    lock.lock();
    wake_.wait_for(lock, kNap);
  }
}

}  // namespace gr::audio
