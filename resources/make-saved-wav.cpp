// Writes "saved.wav", the sound a programming station plays when a device is programmed:
// two short rising tones, generated here.
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s output.wav\n", argv[0]);
    return 2;
  }
  constexpr int kRate = 22050;
  constexpr double kPi = 3.14159265358979323846;
  struct Tone {
    double hz, seconds;
  };
  const Tone tones[] = {{880.0, 0.15}, {0.0, 0.05}, {1320.0, 0.25}};
  std::vector<short> samples;
  for (const Tone& t : tones) {
    const int n = static_cast<int>(t.seconds * kRate);
    const int fade = kRate / 100;  // 10 ms each end, so the tone starts and stops without a click
    for (int i = 0; i < n; ++i) {
      const double envelope = std::fmin(1.0, std::fmin(i, n - 1 - i) / static_cast<double>(fade));
      const double v = t.hz > 0 ? 0.5 * envelope * std::sin(2 * kPi * t.hz * i / kRate) : 0.0;
      samples.push_back(static_cast<short>(v * 32767));
    }
  }
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(argv[1], SFM_WRITE, &info);
  if (f == nullptr) {
    std::fprintf(stderr, "cannot write %s: %s\n", argv[1], sf_strerror(nullptr));
    return 1;
  }
  const auto written = sf_write_short(f, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(f);
  return written == static_cast<sf_count_t>(samples.size()) ? 0 : 1;
}
