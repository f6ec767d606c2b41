// stream_feeder.h -- the worker thread that keeps every playing song's ring topped up.
//
// The game thread adds a stream when a song starts; the worker renders blocks
// into each ring while there is room, then sleeps a fraction of a block. A
// stream nobody else holds any more is let go on the next pass. The audio
// callback never touches the feeder (its lock is the game thread's and the
// worker's only), so a slow synthesizer costs late blocks, never a stalled device.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/song_stream.h"

namespace gr::audio {

class StreamFeeder {
 public:
  StreamFeeder();
  ~StreamFeeder();
  StreamFeeder(const StreamFeeder&) = delete;
  StreamFeeder& operator=(const StreamFeeder&) = delete;

  void add(std::shared_ptr<SongStream> stream);

 private:
  void loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::shared_ptr<SongStream>> streams_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace gr::audio
