/*
 * Feeds DecodeJpeg with JPEG data that Qt encodes on the spot, so no picture files are needed.
 * Good pictures must come back with their size and nearly their colours. Empty, cut and garbled
 * data must give a null image and leave the process running.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "platform/jpeg/Jpeg.h"

namespace {

std::string MakeJpeg(int w, int h, QColor colour, bool gray = false, bool noisy = false) {
  QImage image(w, h, gray ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
  image.fill(colour);
  unsigned seed = 1;
  if (noisy)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // A fixed seed gives the same pixels on each run, and unsigned arithmetic wraps by
        // definition.
        seed = seed * 1103515245u + 12345u;
        image.setPixelColor(x, y, QColor::fromRgb(seed >> 8));
      }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns a
  // string.
  EXPECT_TRUE(image.save(&buffer, "JPG", 95));
  return bytes.toStdString();
}

TEST(Jpeg, DecodesASmallPicture) {
  const QImage image = DecodeJpeg(MakeJpeg(12, 7, QColor(200, 30, 40)));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(12, 7));
  const QColor c = image.pixelColor(5, 3);
  // JPEG is lossy, so red may lie anywhere from 192 to 208.
  EXPECT_NEAR(c.red(), 200, 8);
  EXPECT_NEAR(c.green(), 30, 8);
  EXPECT_NEAR(c.blue(), 40, 8);
}

TEST(Jpeg, DecodesGreyscale) {
  const QImage image = DecodeJpeg(MakeJpeg(9, 9, QColor(128, 128, 128), true));
  ASSERT_FALSE(image.isNull());
  EXPECT_NEAR(image.pixelColor(4, 4).red(), 128, 6);
}

struct BadCase {
  const char* name;
  std::string data;
};

class JpegBad : public testing::TestWithParam<BadCase> {};

TEST_P(JpegBad, GivesANullImageWithoutEndingTheProgram) {
  EXPECT_TRUE(DecodeJpeg(GetParam().data).isNull());
}

std::vector<BadCase> BadCases() {
  const std::string good = MakeJpeg(64, 64, QColor(10, 200, 30), false, true);
  // Picture data with a stray marker and broken codes in it.
  std::string garbled = good;
  // The damage covers 60 bytes from three quarters on, so the last quarter must be longer than
  // that. The noisy picture compresses badly and keeps the data long enough.
  const size_t at = good.size() * 3 / 4;
  garbled[at] = '\xff';
  garbled[at + 1] = '\xd0';
  for (size_t i = at + 2; i < at + 60; ++i) garbled[i] = '\x00';
  return {
      {"Empty", ""},
      {"Text", "GSM Torvik Set"},
      {"MarkerOnly", "\xff\xd8"},
      {"HeaderOnly", good.substr(0, 200)},
      {"CutInHalf", good.substr(0, good.size() / 2)},
      {"Garbled", garbled},
  };
}
INSTANTIATE_TEST_SUITE_P(Jpeg, JpegBad, testing::ValuesIn(BadCases()),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
