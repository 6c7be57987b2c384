// Choosing the sound output, and what a machine without a sound device sees of it.
#include "platform/audio/sound_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/program_run.h"
#include "audio/wav_analysis.h"
#include "platform/audio/tone_synth.h"
#include "support/game_files.h"

namespace valdo::test {
namespace {

std::unique_ptr<SampleSink> noCard() {
  return nullptr;
}

std::unique_ptr<SampleSink> aCard() {
  struct Card final : SampleSink {
    int sampleRate() const override { return 44100; }
    double longestSilence() const override { return 0; }
    void beginRun() override {}
    void write(std::span<const std::int16_t>) override {}
    void writeSilence(std::size_t) override {}
  };
  return std::make_unique<Card>();
}

TEST(SoundOutput, EachModeWithAndWithoutASoundCard) {
  struct Case {
    SoundMode mode;
    SoundCardOpener card;
    bool sink;
    bool bell;
    bool notice;
  };
  const Case cases[] = {
      {SoundMode::Auto, aCard, true, false, false},  {SoundMode::Auto, noCard, false, true, false},
      {SoundMode::Audio, aCard, true, false, false}, {SoundMode::Audio, noCard, false, true, true},
      {SoundMode::Bell, aCard, false, true, false},  {SoundMode::Off, aCard, false, false, false},
  };
  for (const Case& c : cases) {
    const SoundOutput out = openSoundOutput(c.mode, "", c.card);
    const int i = static_cast<int>(&c - cases);
    EXPECT_EQ(out.sink != nullptr, c.sink) << i;
    EXPECT_EQ(out.file, nullptr) << i;
    EXPECT_EQ(out.bell, c.bell) << i;
    EXPECT_EQ(!out.notice.empty(), c.notice) << i;
    if (c.notice) {
      EXPECT_EQ(out.notice.rfind("valdo: no sound device could be opened", 0), 0u) << out.notice;
      EXPECT_EQ(out.notice.find('\n'), std::string::npos);
    }
  }
}

TEST(SoundOutput, ASoundFileTakesThePlaceOfTheCardWhateverTheMode) {
  const TempFolder folder;
  const std::string path = (folder / "tones.wav").string();
  for (SoundMode mode : {SoundMode::Auto, SoundMode::Off}) {
    SoundOutput out = openSoundOutput(mode, path, aCard);
    ASSERT_NE(out.file, nullptr);
    EXPECT_EQ(out.sink.get(), static_cast<SampleSink*>(out.file));
    EXPECT_FALSE(out.bell);
    EXPECT_EQ(out.notice, "");
  }
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_THROW(openSoundOutput(SoundMode::Auto, "/no/such/folder/x.wav", aCard),
               std::runtime_error);
}

// Runs `fn` with standard error going to a file; returns what was written to it.
template <typename F>
std::string stderrOf(F fn) {
  std::fflush(stderr);
  FILE* capture = std::tmpfile();
  const int saved = ::dup(STDERR_FILENO);
  ::dup2(::fileno(capture), STDERR_FILENO);
  fn();
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  std::string text;
  std::rewind(capture);
  for (int c; (c = std::fgetc(capture)) != EOF;) text += static_cast<char>(c);
  std::fclose(capture);
  return text;
}

TEST(SoundCard, OpeningNoDeviceSaysNothing) {
  if (!soundCardSupported()) GTEST_SKIP() << "built without sound-card support";
  bool opened = false;
  const std::string said = stderrOf([&] { opened = openSoundCard() != nullptr; });
  if (opened) GTEST_SKIP() << "this machine has a sound device";
  EXPECT_EQ(said, "");
}

TEST(SoundCard, WithoutADeviceAutoFallsBackSilentlyAndAudioSaysSoInOneLine) {
  if (openSoundCard() != nullptr) GTEST_SKIP() << "this machine has a sound device";
  const TempFolder folder;
  const std::string dir = folder.str();
  const ProgramRun quiet = runProgram({"--sound", "auto", "--dir", dir});
  if (quiet.secondsToFirstOutput < 0)
    GTEST_SKIP() << "the program did not start: " << quiet.stderrText;
  EXPECT_EQ(quiet.stderrText, "");
  const ProgramRun told = runProgram({"--sound", "audio", "--dir", dir});
  EXPECT_GE(told.secondsToFirstOutput, 0);
  EXPECT_EQ(told.stderrText.rfind("valdo: no sound device could be opened", 0), 0u)
      << told.stderrText;
  EXPECT_EQ(told.stderrText.find('\n'), told.stderrText.size() - 1) << told.stderrText;
}

std::vector<std::int16_t> rawSamples(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples(bytes.size() / 2);
  if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

// No machine here has a sound card, so the card's own path is heard through ALSA's file
// plugin: a default device that writes what it is given to a file.
TEST(SoundCard, TonesThroughTheCardPathAreTheToneAskedFor) {
  if (!soundCardSupported()) GTEST_SKIP() << "built without sound-card support";
  const TempFolder folder;
  const std::filesystem::path home = folder.path();
  const std::filesystem::path raw = home / "card.raw";
  std::ofstream(home / ".asoundrc")
      << "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" << raw.string()
      << "\"\n  format \"raw\"\n}\n";
  // Through the help screens and the questions (colour, a new game, one player named Ann, the
  // computer plays, nothing dealt), then F3 rolls the dice.
  const ProgramRun run = runProgram(
      {"--sound", "audio", "--seed", "7", "--dir", home.string()}, {"HOME=" + home.string()},
      "xxYN1Ann\rYN\x1bOR",
      [&](const std::string&) { return findTones(rawSamples(raw), kSampleRate).size() >= 11; });
  if (run.secondsToFirstOutput < 0) GTEST_SKIP() << "the program did not start: " << run.stderrText;
  EXPECT_EQ(run.stderrText, "") << "the card opened, so there is nothing to say";

  const std::vector<HeardTone> tones = findTones(rawSamples(raw), kSampleRate);
  ASSERT_FALSE(tones.empty()) << run.stderrText;
  // A run of sound starts after the cushion of silence.
  EXPECT_NEAR(tones[0].startSeconds(kSampleRate), 0.04, 0.001);
  // Every tone is one the game plays here: the dice's and the card's 500 Hz for 0.1 tick, or
  // the beep.
  for (std::size_t i = 0; i < tones.size(); ++i) {
    const bool beep = tones[i].hz > 650;
    const double hz = beep ? kBeepHz : 500;
    EXPECT_NEAR(tones[i].hz, hz, hz * 0.02) << i;
    EXPECT_NEAR(tones[i].seconds(kSampleRate), (beep ? kBeepTicks : 0.1) / kTicksPerSecond, 0.001)
        << i;
  }
}

}  // namespace
}  // namespace valdo::test
