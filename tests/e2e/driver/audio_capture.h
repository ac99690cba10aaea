// Collects every sample the program plays through SDL's disk audio driver. The driver opens
// its file with "wb" on each device open, so a plain file would keep only the last note of a
// figure; a named pipe drained by a thread of ours keeps them all, in order.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "e2e/driver/audio_analysis.h"
#include "e2e/driver/wait.h"

namespace e2e {

class AudioCapture {
 public:
  // Makes the pipe at `path` (SDL_DISKAUDIOFILE) and starts draining it.
  static std::unique_ptr<AudioCapture> Create(const std::filesystem::path& path, std::string* error);
  ~AudioCapture();
  AudioCapture(const AudioCapture&) = delete;
  AudioCapture& operator=(const AudioCapture&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::vector<std::uint8_t> Bytes() const;
  std::vector<std::int16_t> Samples() const;
  std::size_t ByteCount() const;
  void Clear();  // forget what was captured so far, e.g. between two steps of a test

 private:
  AudioCapture(std::filesystem::path path, int fd);
  void Drain();

  std::filesystem::path path_;
  int fd_;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<std::uint8_t> bytes_;
  std::thread reader_;
};

// Waits until `count` notes are in, the last one followed by silence, so that it is whole;
// returns the notes seen by then (fewer, or an unfinished last one, at the timeout).
std::vector<Note> WaitForNotes(const AudioCapture& audio, int rate, std::size_t count,
                               Milliseconds timeout = DefaultTimeout, NoteSplitting how = {});

}  // namespace e2e
