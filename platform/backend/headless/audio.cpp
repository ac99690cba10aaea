/*
 * Samples queued while the output is open are appended to one record, and a separate count says
 * how many remain unplayed. Closing or ending the hold zeroes that count and leaves the record
 * alone, so queued sound can still be inspected afterwards.
 */
#include "backend/backend.h"
#include "backend/headless/headless_audio.h"

namespace backend {
namespace {

bool available = true;
bool open = false;
bool held = false;
int heldSamples = 0;
int rate = 0;
std::vector<std::int16_t> samples;

}  // namespace

bool OpenAudio(int sampleRate) {
  // A second open without a close in between is refused, and the first rate stays.
  if (!available || open) return false;
  open = true;
  rate = sampleRate;
  return true;
}

void QueueAudio(const std::int16_t* queued, int count) {
  if (!open || queued == nullptr || count <= 0) return;
  samples.insert(samples.end(), queued, queued + count);
  // With 100 samples queued before the hold and 50 during it, QueuedAudio reports 50.
  if (held) heldSamples += count;
}

int QueuedAudio() { return open ? heldSamples : 0; }

void CloseAudio() {
  open = false;
  heldSamples = 0;
}

namespace headless {
void SetAudioAvailable(bool isAvailable) { available = isAvailable; }
bool AudioIsOpen() { return open; }
void HoldQueuedAudio(bool hold) {
  held = hold;
  if (!hold) heldSamples = 0;
}
int AudioRate() { return rate; }
const std::vector<std::int16_t>& QueuedSamples() { return samples; }
void ClearQueuedSamples() { samples.clear(); }
}  // namespace headless

}  // namespace backend
