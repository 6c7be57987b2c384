/*
 * Hands sound from the calling thread to the player thread as a queue of blocks. beginRun(),
 * write() and writeSilence() each wrap their request in a Block for push(), and play() takes the
 * blocks out in the same order and writes them to the stream. The mutex guards queue_ and busy_,
 * and is not held during device writes, so a slow device does not hold up push().
 */
#include "platform/audio/device_player.h"

#include <algorithm>
#include <cmath>

namespace valdo {

DevicePlayer::DevicePlayer(std::unique_ptr<PcmStream> stream, double cushion)
    : stream_(std::move(stream)),
      rate_(stream_->sampleRate()),
      cushion_(cushion),
      thread_([this] { play(); }) {}

DevicePlayer::~DevicePlayer() {
  {
    // Setting the flag under the lock keeps it from falling between play()'s test and its sleep,
    // where the wake-up would be lost and join() would hang.
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void DevicePlayer::push(Block block) {
  {
    const std::lock_guard lock(mutex_);
    queue_.push_back(std::move(block));
  }
  wake_.notify_one();
}

void DevicePlayer::beginRun() {
  push({true, {}});
}

void DevicePlayer::write(std::span<const std::int16_t> samples) {
  push({false, {samples.begin(), samples.end()}});
}

void DevicePlayer::writeSilence(std::size_t frames) {
  push({false, std::vector<std::int16_t>(frames, 0)});
}

void DevicePlayer::flush() {
  std::unique_lock lock(mutex_);
  drained_.wait(lock, [this] { return (queue_.empty() && !busy_) || stopping_; });
}

void DevicePlayer::writeSliced(std::span<const std::int16_t> samples) {
  // At 44100 frames a second a slice is 441 frames; stopping_ is looked at again before each one.
  const std::size_t slice = static_cast<std::size_t>(rate_ / 100);  // 10 ms
  while (!samples.empty() && !failed_ && !stopping_) {
    const std::size_t n = std::min(slice, samples.size());
    failed_ = !stream_->write(samples.first(n));
    samples = samples.subspan(n);
  }
}

void DevicePlayer::play() {
  const std::vector<std::int16_t> cushion(static_cast<std::size_t>(std::lround(cushion_ * rate_)),
                                          0);
  for (;;) {
    Block block;
    {
      std::unique_lock lock(mutex_);
      busy_ = false;
      if (queue_.empty()) drained_.notify_all();
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) {
        drained_.notify_all();
        return;
      }
      block = std::move(queue_.front());
      queue_.pop_front();
      // Set under the same lock as the pop, so flush() cannot take an empty queue for finished
      // while this block is still being written.
      busy_ = true;
    }
    // A device that has failed swallows the rest: the game goes on without sound.
    if (failed_) continue;
    if (block.newRun) {
      stream_->restart();
      writeSliced(cushion);
    }
    writeSliced(block.samples);
  }
}

}  // namespace valdo
