// SPDX-License-Identifier: GPL-3.0-or-later
// JPEG pictures decoded with libjpeg.
#pragma once

#include <QByteArray>
#include <QImage>

namespace Life {

// Decodes JPEG data to an RGB32 image; a null image when the data is not a
// readable JPEG picture.
QImage DecodeJpeg(const QByteArray &data);

} // namespace Life
