/*
 * Writes recordings to real paths and checks what becomes of them. The good file is read back with
 * readWav; a folder that does not exist and /dev/full, the Linux device that refuses data as a
 * full disk would, provoke the two kinds of failure. A failed creation throws, while a failed
 * write is only reported through error().
 */
#include "platform/audio/wav_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "audio/wav_analysis.h"
#include "support/game_files.h"

namespace valdo::test {
namespace {

TEST(WavWriter, WritesA16BitMonoFileWhoseHeaderIsCompletedOnClose) {
  const TempFolder folder;
  const std::string path = (folder / "written.wav").string();
  {
    WavWriter wav(path, 22050);
    const std::int16_t some[] = {1, -1, 32767, -32768};
    wav.write(some);
    wav.writeSilence(10000);  // more than one buffer of zeros
    wav.write(some);
    EXPECT_EQ(wav.error(), "");
  }
  // Read only after the writer's scope has ended, since readWav checks the header's sizes against
  // the file.
  const WavData data = readWav(path);
  EXPECT_EQ(data.channels, 1);
  EXPECT_EQ(data.rate, 22050);
  EXPECT_EQ(data.bitsPerSample, 16);
  ASSERT_EQ(data.samples.size(), 10008u);
  EXPECT_EQ(data.samples[2], 32767);
  EXPECT_EQ(data.samples[3], -32768);
  EXPECT_EQ(data.samples[4], 0);
  EXPECT_EQ(data.samples[10007], -32768);
  // 44 bytes of header and two for each of the 4 + 10000 + 4 samples make 20060.
  EXPECT_EQ(std::filesystem::file_size(path), 44u + 2 * 10008);
}

TEST(WavWriter, AFileThatCannotBeCreatedIsRefusedWithItsReason) {
  try {
    WavWriter wav("/no/such/folder/x.wav", 44100);
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "cannot create '/no/such/folder/x.wav': No such file or directory");
  }
}

TEST(WavWriter, AFailingDiskStopsTheRecordingButNotTheGame) {
  WavWriter wav("/dev/full", 44100);
  wav.writeSilence(44100);
  const std::int16_t more[] = {5, 6};
  // An exception from this write or from close would fail the test, so both must return normally
  // after the failure.
  wav.write(more);
  wav.close();
  EXPECT_NE(wav.error().find("'/dev/full' failed: No space left on device"), std::string::npos)
      << wav.error();
}

}  // namespace
}  // namespace valdo::test
