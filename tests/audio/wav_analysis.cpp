/*
 * Turns a recording back into figures a test can check. readWav walks the RIFF chunks and collects
 * format and samples; findTones then passes over the samples once, cutting them into stretches,
 * and hands each finished stretch to pitch. Both the cutting and the pitch rely on square waves,
 * where the size of a sample is the envelope and its sign gives the half period.
 */
#include "audio/wav_analysis.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace valdo::test {
namespace {

std::uint32_t le(const std::string& bytes, std::size_t at, int n) {
  std::uint32_t v = 0;
  // Little-endian, so the last byte is taken first: E8 03 gives 0x03E8, 1000. The cast keeps bytes
  // from 0x80 up from being sign-extended over the others.
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// The pitch of a square wave from its sign changes: the first and the last crossing are a
// whole number of half periods apart.
double pitch(const std::vector<std::int16_t>& s, std::size_t first, std::size_t frames, int rate) {
  std::size_t crossings = 0;
  std::size_t firstCrossing = 0;
  std::size_t lastCrossing = 0;
  for (std::size_t i = first + 1; i < first + frames; ++i) {
    if ((s[i] > 0) != (s[i - 1] > 0)) {
      if (crossings++ == 0) firstCrossing = i;
      lastCrossing = i;
    }
  }
  if (crossings < 2) return 0;
  const double halfPeriods = static_cast<double>(crossings - 1);
  // With crossings at samples 5, 10 and 15 and a rate of 1000, two half periods take 0.01 s: 2 / 2
  // / 0.01 = 100 Hz.
  return halfPeriods / 2 / (static_cast<double>(lastCrossing - firstCrossing) / rate);
}

}  // namespace

WavData readWav(const std::string& path) {
  WavData wav;
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The length is tested first because compare throws when its start lies past the end of the
  // string.
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    ADD_FAILURE() << path << " is not a WAV file";
    return wav;
  }
  EXPECT_EQ(le(bytes, 4, 4), bytes.size() - 8) << "RIFF size";
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const std::uint32_t size = le(bytes, at + 4, 4);
    const std::size_t body = at + 8;
    if (body + size > bytes.size()) {
      ADD_FAILURE() << "chunk " << id << " runs past the end of the file";
      return wav;
    }
    if (id == "fmt ") {
      EXPECT_EQ(le(bytes, body, 2), 1u) << "PCM";
      wav.channels = static_cast<int>(le(bytes, body + 2, 2));
      wav.rate = static_cast<int>(le(bytes, body + 4, 4));
      EXPECT_EQ(le(bytes, body + 8, 4), static_cast<std::uint32_t>(wav.rate * wav.channels * 2));
      EXPECT_EQ(le(bytes, body + 12, 2), static_cast<std::uint32_t>(wav.channels * 2));
      wav.bitsPerSample = static_cast<int>(le(bytes, body + 14, 2));
    } else if (id == "data") {
      // The width is still 0 until a "fmt " chunk has been read, so a data chunk ahead of it fails
      // here.
      EXPECT_EQ(wav.bitsPerSample, 16);
      for (std::size_t i = 0; i + 1 < size; i += 2) {
        wav.samples.push_back(static_cast<std::int16_t>(le(bytes, body + i, 2)));
      }
    }
    // Chunks start at even offsets, and the padding byte is not part of `size`: a body of 5 bytes
    // takes up 6.
    at = body + size + (size & 1);
  }
  return wav;
}

std::vector<HeardTone> findTones(const std::vector<std::int16_t>& s, int rate) {
  std::vector<HeardTone> tones;
  const auto level = [&](std::size_t i) { return std::abs(static_cast<int>(s[i])); };
  auto close = [&](std::size_t end) {
    HeardTone& t = tones.back();
    t.frames = end - t.first;
    t.hz = pitch(s, t.first, t.frames, rate);
  };
  bool inTone = false;
  bool falling = false;
  int peak = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == 0) {
      // The end is exclusive: the zero at `i` is not part of the tone.
      if (inTone) close(i);
      inTone = false;
      continue;
    }
    if (!inTone) {
      tones.push_back({i, 0, 0});
      inTone = true;
      falling = false;
      peak = level(i);
      // Skips the comparisons below, which look at the sample before; this also keeps index 0 from
      // reading ahead of the start.
      continue;
    }
    // A square wave's size is its envelope. After a fall, a rise from near nothing is the next
    // tone's attack; it began at the quietest sample.
    if (level(i) < level(i - 1)) falling = true;
    // With a peak of 1000, a fall to 80 and a rise to 200 starts a new tone, as 800 < 1000; a dip
    // to 500 does not. The quietest sample goes to the new tone.
    if (level(i) > level(i - 1) && falling && level(i - 1) * 10 < peak) {
      close(i - 1);
      tones.push_back({i - 1, 0, 0});
      falling = false;
      peak = 0;
    }
    peak = std::max(peak, level(i));
  }
  // A tone that lasts to the final sample meets no zero to close it.
  if (inTone) close(s.size());
  return tones;
}

}  // namespace valdo::test
