#pragma once
// A WAV file (16-bit mono PCM) that receives the speaker's samples in place of the sound
// card, so that what the game plays can be checked and listened to.
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include "platform/audio/sample_sink.h"

namespace valdo {

class WavWriter final : public SampleSink {
 public:
  // Creates (or empties) the file; throws std::runtime_error when it cannot be created.
  WavWriter(const std::string& path, int sampleRate);
  // Completes the header, so the file is valid once the writer is gone.
  ~WavWriter() override;
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  int sampleRate() const override { return rate_; }
  // Every silence is written out as it fell.
  double longestSilence() const override { return std::numeric_limits<double>::infinity(); }
  void beginRun() override {}
  void write(std::span<const std::int16_t> samples) override;
  void writeSilence(std::size_t frames) override;

  // Completes the file now; nothing is written after this.
  void close();
  // Why writing stopped ("" while all is well). A failing disk must not end the game, so a
  // write error only stops the recording and is kept here to be told after the game.
  const std::string& error() const { return error_; }

 private:
  bool room(std::size_t frames);
  void fail(const std::string& what);

  struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, FileCloser> file_;
  std::string path_;
  int rate_;
  std::uint32_t dataBytes_ = 0;
  std::string error_;
};

}  // namespace valdo
