// The rest of the desktop in a page: the clipboard, the bell, the sound, the help tab and the
// text field that brings up a phone's keyboard.
#include <emscripten.h>

#include <cstdint>

#include "backend/backend.h"
#include "text/cp1252.h"

namespace backend {
namespace {

EM_JS(void, WebCopy, (const char* utf8), {
  bemaze.clipboard = UTF8ToString(utf8);
  // The system's clipboard too, where the browser allows it; the page keeps its own copy, since
  // reading the system's asks the player each time.
  if (navigator.clipboard) navigator.clipboard.writeText(bemaze.clipboard).catch(function() {});
});
EM_JS(char*, WebPaste, (), {
  var text = bemaze.clipboard, size = lengthBytesUTF8(text) + 1, bytes = _malloc(size);
  stringToUTF8(text, bytes, size);
  return bytes;
});
EM_JS(void, WebBeep, (), { bemaze.beep(); });
EM_JS(int, WebSoundRunning, (), { return bemaze.soundRunning() ? 1 : 0; });
EM_JS(void, WebQueueSound, (const std::int16_t* samples, int count, int rate), {
  bemaze.queueSound(HEAP16.subarray(samples >> 1, (samples >> 1) + count), rate);
});
EM_JS(int, WebQueuedSound, (), { return bemaze.queuedSamples(); });
EM_JS(int, WebOpen, (const char* url), { return bemaze.open(UTF8ToString(url)) ? 1 : 0; });
EM_JS(void, WebStartTextInput, (std::uint32_t surface, int x, int y, int width, int height), {
  bemaze.textInput.start(surface, x, y, width, height);
});
EM_JS(void, WebStopTextInput, (), { bemaze.textInput.stop(); });

bool audioOpen = false;
int audioRate = 0;
ViewerId lastViewer = 0;

}  // namespace

std::string GetClipboardText() {
  char* utf8 = WebPaste();
  std::string text = win::core::Utf8ToCp1252(utf8);
  free(utf8);
  return text;
}

void SetClipboardText(const std::string& cp1252) {
  WebCopy(win::core::Cp1252ToUtf8(cp1252).c_str());
}

void Beep() { WebBeep(); }

// The page's sound starts with the player's first press (browsers allow no sound before):
// until then there is no output, as on a machine without a sound card.
bool OpenAudio(int rate) {
  if (audioOpen || !WebSoundRunning()) return false;
  audioOpen = true;
  audioRate = rate;
  return true;
}

void QueueAudio(const std::int16_t* samples, int count) {
  if (!audioOpen || samples == nullptr || count <= 0) return;
  WebQueueSound(samples, count, audioRate);
}

int QueuedAudio() { return audioOpen ? WebQueuedSound() : 0; }

// What is queued still plays out: the sound is the browser's, not the program's.
void CloseAudio() { audioOpen = false; }

// A new tab is the viewer; the browser tells nothing of its end, so none is reported.
ViewerId OpenDocument(const std::string& pathOrUrl) {
  return WebOpen(pathOrUrl.c_str()) ? ++lastViewer : 0;
}

void StartTextInput(SurfaceId surface, int x, int y, int width, int height) {
  WebStartTextInput(surface, x, y, width, height);
}

void StopTextInput() { WebStopTextInput(); }

}  // namespace backend
