#pragma once
// Feeds a sound device from a queue on a thread of its own. The game hands its samples over
// and goes on; the thread writes them to the device as fast as the device takes them, which is
// what lets background tones sound while the game runs.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "platform/audio/sample_sink.h"

namespace valdo {

// A device's output stream, used by the player thread only.
class PcmStream {
 public:
  virtual ~PcmStream() = default;
  virtual int sampleRate() const = 0;
  // Blocks until the device has taken all of `samples`. False when the device has failed
  // for good (unplugged, say); the player then stops writing.
  virtual bool write(std::span<const std::int16_t> samples) = 0;
  // A new run of sound begins: makes a device that has run dry ready to start again.
  virtual void restart() = 0;
};

class DevicePlayer final : public SampleSink {
 public:
  // `cushion`: the silence written at the start of every run, so that the device has this
  // much queued ahead while the game hands over the next tone as the last one ends. The same
  // length is the longest silence written out between tones: after a longer one the device
  // has run dry and a new run begins.
  DevicePlayer(std::unique_ptr<PcmStream> stream, double cushion);
  // Stops at once: what is still queued is not played.
  ~DevicePlayer() override;
  DevicePlayer(const DevicePlayer&) = delete;
  DevicePlayer& operator=(const DevicePlayer&) = delete;

  int sampleRate() const override { return rate_; }
  double longestSilence() const override { return cushion_; }
  void beginRun() override;
  void write(std::span<const std::int16_t> samples) override;
  void writeSilence(std::size_t frames) override;

  // Blocks until the thread has handed everything queued to the device (for tests).
  void flush();

 private:
  struct Block {
    bool newRun = false;
    std::vector<std::int16_t> samples;
  };
  void push(Block block);
  void play();
  // Writes in slices of a few milliseconds, so that stopping never waits for a long tone.
  void writeSliced(std::span<const std::int16_t> samples);

  std::unique_ptr<PcmStream> stream_;
  const int rate_;
  const double cushion_;
  std::mutex mutex_;
  std::condition_variable wake_;     // the thread: work or stop
  std::condition_variable drained_;  // flush(): the queue is empty and nothing is being written
  std::deque<Block> queue_;
  bool busy_ = false;
  std::atomic<bool> stopping_ = false;
  bool failed_ = false;  // the thread's own
  std::thread thread_;   // last: starts once everything above is ready
};

}  // namespace valdo
