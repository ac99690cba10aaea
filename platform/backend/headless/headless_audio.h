// Test controls of the headless audio output. It keeps every sample queued and plays it at
// once (nothing is ever left queued), so a note costs no time in a test.
#pragma once

#include <cstdint>
#include <vector>

namespace backend::headless {

// While false, OpenAudio fails as it does on a machine without sound. True at start.
void SetAudioAvailable(bool available);
bool AudioIsOpen();
int AudioRate();  // the rate of the last OpenAudio
// While true, nothing queued is ever played (QueuedAudio reports it all): a stuck device.
void HoldQueuedAudio(bool hold);
// Every sample queued since the last clear, across opens.
const std::vector<std::int16_t>& QueuedSamples();
void ClearQueuedSamples();

}  // namespace backend::headless
