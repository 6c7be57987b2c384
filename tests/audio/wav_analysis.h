#pragma once
// Reads a WAV file back and finds the tones in it by listening, not by comparing bytes: where
// each tone starts and ends (from its envelope) and its pitch (from its zero crossings).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace valdo::test {

struct WavData {
  int channels = 0;
  int rate = 0;
  int bitsPerSample = 0;
  std::vector<std::int16_t> samples;
};

// Fails the current test (and returns what it has) when the file is not a 16-bit PCM WAV.
WavData readWav(const std::string& path);

struct HeardTone {
  std::size_t first = 0;   // sample where the tone starts
  std::size_t frames = 0;  // its length in samples
  double hz = 0;           // 0 when it is too short for two zero crossings
  double seconds(int rate) const { return static_cast<double>(frames) / rate; }
  double startSeconds(int rate) const { return static_cast<double>(first) / rate; }
};

// Silence is exact zeros; a tone is a stretch of sound that fades in and out, so two tones
// that follow without a gap are told apart where the envelope falls and rises again.
std::vector<HeardTone> findTones(const std::vector<std::int16_t>& samples, int rate);

}  // namespace valdo::test
