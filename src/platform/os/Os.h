#pragma once
// Stand-ins for the few operating-system calls the tool makes.
#include <functional>

#include "platform/vcl/AnsiString.h"

// Blocks the window's thread for ms milliseconds (scaled by TimeScale()); no events run.
// Whatever the serial ports have queued is written to the line first, so that a
// "send, pause, send" really leaves a pause between the two on the wire.
void Sleep(unsigned ms);

// Tests may run time faster (sleeps and timer intervals); the program never sets it.
void SetTimeScale(double scale);
double TimeScale();
int ScaledMs(int ms);  // ms * TimeScale(), at least 1 for ms > 0

// Called by Sleep before pausing, with the time it may spend (already scaled).
// Returns a handle for RemovePauseHook.
int AddPauseHook(std::function<void(int budgetMs)> hook);
void RemovePauseHook(int handle);

// MessageBoxA(hwnd, text, caption, flags): routed through Dialogs().
int MessageBoxA(void* hwnd, const char* text, const char* caption, unsigned flags);

// sndPlaySoundA(file, flags): plays a WAV file; with SND_SYNC returns when it has played.
// Returns false, without waiting, when the file or the sound device is missing.
constexpr unsigned SND_SYNC = 0x0000, SND_ASYNC = 0x0001;
bool sndPlaySoundA(const char* file, unsigned flags);
