#pragma once
// The window's pictures, built into the program as Qt resources.
#include <QImage>
#include <vector>

class TImage;

// A PNG pictogram, glyph or icon of the resources; a null image when missing.
QImage ResourcePicture(const char* path);
// A page background: the JPEG is decoded with libjpeg into the picture control.
bool LoadBackground(TImage* image, const char* path);
// The eight frames of the waiting animation, in order.
std::vector<QImage> WaitingFrames();
