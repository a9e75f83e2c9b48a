// The end-of-programming sound: the tone the build makes, and a player that gives up at once
// without a file or a sound device.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <stdlib.h>

#include "platform/os/Os.h"
#include "support/TestFiles.h"

namespace {

// ALSA reads its configuration from this file while the guard lives; an empty one has no
// "default" device, as a machine without a sound card.
class NoSoundDevice {
 public:
  explicit NoSoundDevice(const TempDir& dir) : path_(dir.Path("asound.conf")) {
    WriteFile(path_, "");
    const char* old = getenv("ALSA_CONFIG_PATH");
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv("ALSA_CONFIG_PATH", path_.c_str(), 1);
  }
  ~NoSoundDevice() {
    if (had_) setenv("ALSA_CONFIG_PATH", old_.c_str(), 1);
    else unsetenv("ALSA_CONFIG_PATH");
  }

 private:
  std::string path_, old_;
  bool had_ = false;
};

TEST(SavedWav, IsAShortToneTheDecoderReads) {
  SF_INFO info{};
  SNDFILE* f = sf_open(TORVIK_SAVED_WAV, SFM_READ, &info);
  ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
  std::vector<short> samples(static_cast<size_t>(info.frames * info.channels));
  const sf_count_t read = sf_readf_short(f, samples.data(), info.frames);
  sf_close(f);
  EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_WAV);
  EXPECT_EQ(read, info.frames);
  const double seconds = static_cast<double>(info.frames) / info.samplerate;
  EXPECT_GT(seconds, 0.1);
  EXPECT_LT(seconds, 2.0);
  short loudest = 0;
  for (short s : samples) loudest = std::max<short>(loudest, static_cast<short>(std::abs(s)));
  EXPECT_GT(loudest, 8000);  // audible, not silence
}

struct PlayCase {
  const char* name;
  const char* file;  // nullptr: the shipped tone
};
const PlayCase kNoPlay[] = {
    {"MissingFile", "missing.wav"},
    {"NotASoundFile", "text.wav"},
    {"NoSoundDevice", nullptr},
};
class SoundNotPlayed : public testing::TestWithParam<PlayCase> {};

TEST_P(SoundNotPlayed, ReturnsFalse) {
  TempDir dir;
  WriteFile(dir.Path("text.wav"), "not a sound\r\n");
  NoSoundDevice none(dir);
  const std::string file = GetParam().file ? dir.Path(GetParam().file) : TORVIK_SAVED_WAV;
  EXPECT_FALSE(sndPlaySoundA(file.c_str(), SND_SYNC));
}
INSTANTIATE_TEST_SUITE_P(Sound, SoundNotPlayed, testing::ValuesIn(kNoPlay),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Sound, NoFileNameReturnsFalse) {
  EXPECT_FALSE(sndPlaySoundA(nullptr, SND_SYNC));
  EXPECT_FALSE(sndPlaySoundA("", SND_SYNC));
}

}  // namespace
