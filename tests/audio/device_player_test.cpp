/*
 * Plays samples through a DevicePlayer into a fake stream of 1000 samples a second, so one frame
 * is a millisecond and the expected numbers stay small. The stream copies each slice it accepts
 * into a Noted that outlives the player, and the tests compare that with what they queued. The
 * mutex guards the Noted while the player may still be writing; the checks read it without the
 * lock only after a flush or once the player is destroyed.
 */
#include "platform/audio/device_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace valdo::test {
namespace {

// A device that takes samples as fast as they come (or a millisecond per slice), noting them.
struct Noted {
  std::mutex mutex;
  std::vector<std::int16_t> samples;
  std::vector<std::size_t> restartsAt;
  std::size_t writes = 0;
};

class FakeStream final : public PcmStream {
 public:
  // `failAfter` counts writes, not samples: with 1 the first write succeeds and each later one is
  // refused.
  FakeStream(Noted& noted, bool slow, std::size_t failAfter = SIZE_MAX)
      : noted_(noted), slow_(slow), failAfter_(failAfter) {}
  int sampleRate() const override { return 1000; }
  bool write(std::span<const std::int16_t> s) override {
    if (slow_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::lock_guard lock(noted_.mutex);
    // A refused write is counted too, so `writes` tells how often the device was tried.
    if (noted_.writes++ >= failAfter_) return false;
    noted_.samples.insert(noted_.samples.end(), s.begin(), s.end());
    return true;
  }
  void restart() override {
    const std::lock_guard lock(noted_.mutex);
    noted_.restartsAt.push_back(noted_.samples.size());
  }

 private:
  Noted& noted_;
  bool slow_;
  std::size_t failAfter_;
};

std::vector<std::int16_t> ramp(std::int16_t from, std::size_t n) {
  std::vector<std::int16_t> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::int16_t>(from + i);
  return v;
}

TEST(DevicePlayer, PlaysWhatItIsGivenInOrderWithACushionAtEveryRun) {
  Noted noted;
  {
    DevicePlayer player(std::make_unique<FakeStream>(noted, false), 0.005);  // 5 frames
    EXPECT_EQ(player.sampleRate(), 1000);
    EXPECT_EQ(player.longestSilence(), 0.005);
    player.beginRun();
    player.write(ramp(1, 30));  // three slices of 10
    player.writeSilence(3);
    player.write(ramp(100, 2));
    player.beginRun();
    player.write(ramp(200, 1));
    player.flush();
  }
  std::vector<std::int16_t> expected(5, 0);
  for (auto part : {ramp(1, 30), std::vector<std::int16_t>(3, 0), ramp(100, 2),
                    std::vector<std::int16_t>(5, 0), ramp(200, 1)}) {
    expected.insert(expected.end(), part.begin(), part.end());
  }
  EXPECT_EQ(noted.samples, expected);
  // The second restart comes after 5 + 30 + 3 + 2 = 40 samples, before its own cushion.
  EXPECT_EQ(noted.restartsAt, (std::vector<std::size_t>{0, 40}));
}

TEST(DevicePlayer, StopsWithoutPlayingOutWhatIsQueued) {
  Noted noted;
  {
    DevicePlayer player(std::make_unique<FakeStream>(noted, true), 0);
    player.write(std::vector<std::int16_t>(60000, 1));  // a minute, in 6000 slices
    // Waits for the first slice, so that the player is destroyed in the middle of playing. The
    // lock is dropped on each pass to let the stream in.
    for (;;) {
      const std::lock_guard lock(noted.mutex);
      if (noted.writes > 0) break;
    }
  }
  EXPECT_LT(noted.samples.size(), 60000u);
}

TEST(DevicePlayer, AFailedDeviceSwallowsTheRest) {
  Noted noted;
  DevicePlayer player(std::make_unique<FakeStream>(noted, false, 1), 0);
  player.write(ramp(1, 15));
  player.write(ramp(1, 5));
  player.flush();
  // The 15 samples go out as 10 and 5; the second write fails, and the next 5 samples never reach
  // the device.
  EXPECT_EQ(noted.samples, ramp(1, 10));
  EXPECT_EQ(noted.writes, 2u);
}

}  // namespace
}  // namespace valdo::test
