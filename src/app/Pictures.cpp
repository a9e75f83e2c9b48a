/*
 * Reads pictures from the Qt resources, which each public function registers first.
 */
#include "app/Pictures.h"

#include <QFile>
#include <string>

#include "platform/vcl/Controls.h"

// The pictures sit in a static library, whose resource initialiser the linker would drop.
static void EnsureResources() {
  // The static's initialiser runs once, on the first call.
  static const bool done = [] {
    Q_INIT_RESOURCE(resources);
    return true;
  }();
  (void)done;
}

QImage ResourcePicture(const char* path) {
  EnsureResources();
  return QImage(QString::fromLatin1(path));
}

bool LoadBackground(TImage* image, const char* path) {
  EnsureResources();
  QFile file(QString::fromLatin1(path));
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray data = file.readAll();
  // The view points into data, which must outlive the call.
  return image->LoadJpeg(std::string_view(data.constData(), static_cast<size_t>(data.size())));
}

std::vector<QImage> WaitingFrames() {
  EnsureResources();
  std::vector<QImage> frames;
  // Names count from 1; a missing frame still adds a null image, keeping eight entries.
  for (int i = 1; i <= 8; ++i)
    frames.push_back(QImage(QStringLiteral(":/wait/wait%1.png").arg(i)));
  return frames;
}
