/*
 * A background thread moves bytes from a named pipe into a buffer, and the public methods copy or
 * clear that buffer under a mutex. WaitForNotes polls such copies and analyses the whole recording
 * each time. The thread runs from construction until the destructor stops it.
 */
#include "e2e/driver/audio_capture.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>


namespace e2e {

std::unique_ptr<AudioCapture> AudioCapture::Create(const std::filesystem::path& path, std::string* error) {
  if (mkfifo(path.c_str(), 0600) != 0) {
    *error = "mkfifo " + path.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  // Opened for reading and writing, the pipe always has a writer (no end of file between two
  // notes) and a reader (the program's open never blocks).
  const int fd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *error = "open " + path.string() + ": " + std::strerror(errno);
    // The pipe exists by now, so a failed open removes it again.
    unlink(path.c_str());
    return nullptr;
  }
  return std::unique_ptr<AudioCapture>(new AudioCapture(path, fd));
}

// The thread starts in the initialiser list; reader_ is declared last, so the members Drain uses
// are ready before it runs.
AudioCapture::AudioCapture(std::filesystem::path path, int fd)
    : path_(std::move(path)), fd_(fd), reader_([this] { Drain(); }) {}

// The thread must be joined before the descriptor it polls is closed.
AudioCapture::~AudioCapture() {
  stop_ = true;
  reader_.join();
  close(fd_);
  unlink(path_.c_str());
}

void AudioCapture::Drain() {
  std::uint8_t chunk[16384];
  while (!stop_) {
    pollfd wanted{fd_, POLLIN, 0};
    // The 10 ms limit lets the loop notice stop_ even when nothing is played.
    if (poll(&wanted, 1, 10) <= 0) continue;
    const ssize_t got = read(fd_, chunk, sizeof chunk);
    if (got <= 0) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    bytes_.insert(bytes_.end(), chunk, chunk + got);
  }
}

std::vector<std::uint8_t> AudioCapture::Bytes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return bytes_;
}

std::vector<std::int16_t> AudioCapture::Samples() const { return SamplesFromBytes(Bytes()); }

std::size_t AudioCapture::ByteCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return bytes_.size();
}

// Bytes still in the pipe are not affected and arrive afterwards.
void AudioCapture::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  bytes_.clear();
}

std::vector<Note> WaitForNotes(const AudioCapture& audio, int rate, std::size_t count, Milliseconds timeout,
                               NoteSplitting how) {
  std::vector<Note> notes;
  WaitUntil([&] {
    const std::vector<std::int16_t> samples = audio.Samples();
    notes = SplitNotes(samples, rate, how);
    if (notes.size() < count) return false;
    const double capturedMs = 1000.0 * double(samples.size()) / rate;
    // With a 5 ms gap, a note ending at 200 ms is complete once 205 ms are captured.
    return capturedMs - (notes.back().startMs + notes.back().lengthMs) >= how.minGapMs;
  }, timeout);
  return notes;
}

}  // namespace e2e
