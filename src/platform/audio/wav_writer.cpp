/*
 * Streams samples to disk behind a header whose sizes are known only at the end. The constructor
 * writes the header with a data size of zero, the two write methods append and count bytes in
 * dataBytes_, and close() rewrites the header with the final count. Both write methods ask room()
 * first, so the first error kept in error_ stops all later sound, while close() still completes
 * the header.
 */
#include "platform/audio/wav_writer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace valdo {
namespace {

constexpr std::uint32_t kHeaderBytes = 44;
// The sizes in the header are 32 bits: a file stops growing before they would overflow
// (about 13 hours of sound).
constexpr std::uint32_t kMaxDataBytes = 0xFFFFFFFFu - kHeaderBytes;

void putLe(unsigned char* at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::array<unsigned char, kHeaderBytes> header(int rate, std::uint32_t dataBytes) {
  std::array<unsigned char, kHeaderBytes> h{};
  std::memcpy(&h[0], "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, so 1000 samples (2000 data bytes)
  // give 2036.
  putLe(&h[4], 36 + dataBytes, 4);
  std::memcpy(&h[8], "WAVEfmt ", 8);
  putLe(&h[16], 16, 4);  // size of the format chunk
  putLe(&h[20], 1, 2);   // PCM
  putLe(&h[22], 1, 2);   // mono
  putLe(&h[24], static_cast<std::uint32_t>(rate), 4);
  putLe(&h[28], static_cast<std::uint32_t>(rate) * 2, 4);  // bytes per second
  putLe(&h[32], 2, 2);                                     // bytes per frame
  putLe(&h[34], 16, 2);                                    // bits per sample
  std::memcpy(&h[36], "data", 4);
  putLe(&h[40], dataBytes, 4);
  return h;
}

}  // namespace

WavWriter::WavWriter(const std::string& path, int sampleRate) : path_(path), rate_(sampleRate) {
  file_.reset(std::fopen(path.c_str(), "wb"));
  if (!file_) throw std::runtime_error("cannot create '" + path + "': " + std::strerror(errno));
  const auto h = header(rate_, 0);
  if (std::fwrite(h.data(), 1, h.size(), file_.get()) != h.size()) fail("writing");
}

WavWriter::~WavWriter() {
  close();
}

void WavWriter::fail(const std::string& what) {
  if (error_.empty()) error_ = what + " '" + path_ + "' failed: " + std::strerror(errno);
}

bool WavWriter::room(std::size_t frames) {
  if (!file_ || !error_.empty()) return false;
  // A run that does not fit is refused whole. The error set here also keeps out shorter runs that
  // would still fit, so the recording ends without a gap.
  if (frames * 2 > kMaxDataBytes - dataBytes_) {
    error_ = "the sound file '" + path_ + "' is full; later tones are not in it";
    return false;
  }
  return true;
}

void WavWriter::write(std::span<const std::int16_t> samples) {
  if (!room(samples.size())) return;
  // The file is little-endian whatever the machine is.
  std::array<unsigned char, 8192> buf;
  std::size_t done = 0;
  while (done < samples.size()) {
    const std::size_t n = std::min(samples.size() - done, buf.size() / 2);
    for (std::size_t i = 0; i < n; ++i) {
      // Through uint16_t a negative sample keeps its two's-complement bits: -2 becomes 0xFFFE,
      // stored as FE FF.
      putLe(&buf[2 * i], static_cast<std::uint16_t>(samples[done + i]), 2);
    }
    if (std::fwrite(buf.data(), 2, n, file_.get()) != n) return fail("writing");
    done += n;
    // Counted only after the whole chunk went through, so the header does not claim a chunk that
    // fwrite cut short.
    dataBytes_ += static_cast<std::uint32_t>(2 * n);
  }
}

void WavWriter::writeSilence(std::size_t frames) {
  if (!room(frames)) return;
  static constexpr std::array<unsigned char, 8192> kZeros{};
  while (frames > 0) {
    const std::size_t n = std::min(frames, kZeros.size() / 2);
    if (std::fwrite(kZeros.data(), 2, n, file_.get()) != n) return fail("writing");
    frames -= n;
    dataBytes_ += static_cast<std::uint32_t>(2 * n);
  }
}

void WavWriter::close() {
  if (!file_) return;
  const auto h = header(rate_, dataBytes_);
  if (std::fseek(file_.get(), 0, SEEK_SET) != 0 ||
      std::fwrite(h.data(), 1, h.size(), file_.get()) != h.size()) {
    fail("completing");
  }
  // release() gives up the file first, so the deleter cannot close it again and a second close()
  // returns early. Buffered data may fail to reach the disk only here, hence the check.
  if (std::fclose(file_.release()) != 0) fail("closing");
}

}  // namespace valdo
