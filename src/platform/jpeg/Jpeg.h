#pragma once
// JPEG pictures decoded from memory with libjpeg.
#include <QImage>
#include <string_view>

// Null image when the data is not a JPEG libjpeg can read (never throws, never exits).
QImage DecodeJpeg(std::string_view data);
