#include "platform/windows/windows_speaker.h"

#include <array>
#include <chrono>

#include "console/tone_queue.h"

namespace quorvel::windows {

namespace {

constexpr DWORD toneFrequency = 800;
constexpr DWORD toneMilliseconds =
    std::chrono::duration_cast<std::chrono::milliseconds>(standardToneLength).count();
constexpr LONG tonesRungAtMost = 1 << 16;

}  // namespace

WindowsSpeaker::WindowsSpeaker()
    : tones_(CreateSemaphoreW(nullptr, 0, tonesRungAtMost, nullptr)),
      stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      thread_(CreateThread(nullptr, 0, sound, this, 0, nullptr)) {}

WindowsSpeaker::~WindowsSpeaker() {
  SetEvent(stop_);
  if (thread_ != nullptr) {
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
  }
  CloseHandle(stop_);
  CloseHandle(tones_);
}

void WindowsSpeaker::ring() {
  ReleaseSemaphore(tones_, 1, nullptr);
}

// Sleep blocks; a break that comes meanwhile is seen at the next look at the keyboard.
void WindowsSpeaker::sleepUntil(ConsoleClock::time_point time) {
  for (auto left = time - ConsoleClock::now(); left > left.zero();
       left = time - ConsoleClock::now())
    Sleep(static_cast<DWORD>(std::chrono::ceil<std::chrono::milliseconds>(left).count()));
}

// The stop event first: when both are set, the lower index wins.
DWORD WINAPI WindowsSpeaker::sound(void* speaker) {
  auto* self = static_cast<WindowsSpeaker*>(speaker);
  const std::array<HANDLE, 2> handles = {self->stop_, self->tones_};
  while (WaitForMultipleObjects(2, handles.data(), FALSE, INFINITE) == WAIT_OBJECT_0 + 1)
    Beep(toneFrequency, toneMilliseconds);
  return 0;
}

}  // namespace quorvel::windows
