/*
 * Builds pauses, message boxes and WAV playback on the standard library, ALSA and libsndfile.
 * Pause lengths go through one scale factor, and Sleep hands the scaled time to the registered
 * hooks before it blocks the calling thread. Playback opens the file and the device before it
 * starts, so those failures come back as false; it then streams blocks on the caller's thread or
 * on a detached one that owns the sound.
 */
#include "platform/os/Os.h"

#include <alsa/asoundlib.h>
#include <sndfile.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <thread>
#include <vector>

#include "platform/vcl/Dialogs.h"

namespace {

std::atomic<double> timeScale{1.0};
std::map<int, std::function<void(int)>> pauseHooks;
int nextHook = 1;

}  // namespace

void SetTimeScale(double scale) { timeScale = scale > 0 ? scale : 1.0; }
double TimeScale() { return timeScale; }

int ScaledMs(int ms) {
  if (ms <= 0) return 0;
  // At scale 0.01, 20 ms becomes 0.2 and rounds to 0, so the next line makes it 1.
  const double scaled = std::round(ms * timeScale.load());
  if (scaled < 1) return 1;
  if (scaled > 2147483647.0) return 2147483647;
  return static_cast<int>(scaled);
}

int AddPauseHook(std::function<void(int)> hook) {
  const int h = nextHook++;
  pauseHooks.emplace(h, std::move(hook));
  return h;
}

void RemovePauseHook(int handle) { pauseHooks.erase(handle); }

void Sleep(unsigned ms) {
  // Clamped before the cast, since ScaledMs would take a negative value as no pause.
  const int budget = ScaledMs(ms > 2147483647u ? 2147483647 : static_cast<int>(ms));
  // Copy first: a hook may remove itself.
  std::vector<std::function<void(int)>> hooks;
  for (const auto& [h, f] : pauseHooks) hooks.push_back(f);
  for (const auto& f : hooks)
    if (f) f(budget);
  if (budget > 0) std::this_thread::sleep_for(std::chrono::milliseconds(budget));
}

int MessageBoxA(void* /*hwnd*/, const char* text, const char* caption, unsigned flags) {
  return Dialogs().MessageBox(text ? text : "", caption ? caption : "", flags);
}

namespace {

void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

struct Sound {
  SNDFILE* file = nullptr;
  SF_INFO info{};
  snd_pcm_t* pcm = nullptr;
  ~Sound() {
    if (pcm) snd_pcm_close(pcm);
    if (file) sf_close(file);
  }
};

void Play(Sound& s) {
  const int channels = s.info.channels;
  std::vector<short> buffer(static_cast<size_t>(4096 * channels));
  for (;;) {
    const sf_count_t frames = sf_readf_short(s.file, buffer.data(), 4096);
    if (frames <= 0) break;
    sf_count_t done = 0;
    int failures = 0;
    while (done < frames) {
      // ALSA may accept fewer frames than offered. done counts frames, not samples: after 1000
      // stereo frames the next write starts at sample 2000.
      const snd_pcm_sframes_t n = snd_pcm_writei(
          s.pcm, buffer.data() + done * channels, static_cast<snd_pcm_uframes_t>(frames - done));
      if (n < 0) {
        if (snd_pcm_recover(s.pcm, static_cast<int>(n), 1) < 0 || ++failures > 10) return;
        continue;
      }
      done += n;
    }
  }
  // Waits for the queued frames to play; closing the device straight away would cut off the end.
  snd_pcm_drain(s.pcm);
}

}  // namespace

bool sndPlaySoundA(const char* file, unsigned flags) {
  if (!file || !*file) return false;
  auto s = std::make_unique<Sound>();
  s->file = sf_open(file, SFM_READ, &s->info);
  if (!s->file || s->info.channels <= 0 || s->info.samplerate <= 0) return false;
  snd_lib_error_set_handler(SilentAlsaError);
  // Non-blocking open, so a busy device gives false at once instead of a wait.
  if (snd_pcm_open(&s->pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
    s->pcm = nullptr;
    return false;
  }
  // Back to blocking mode, so that snd_pcm_writei waits for room instead of failing with -EAGAIN.
  snd_pcm_nonblock(s->pcm, 0);
  if (snd_pcm_set_params(s->pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED,
                         static_cast<unsigned>(s->info.channels),
                         static_cast<unsigned>(s->info.samplerate), 1, 500000) < 0)
    return false;
  if (flags & SND_ASYNC) {
    // The thread takes ownership, so file and device stay open after this function returns.
    std::thread([sound = std::move(s)]() mutable { Play(*sound); }).detach();
    return true;
  }
  Play(*s);
  return true;
}
