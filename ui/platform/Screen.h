// The screen size the program lays itself out against. Window tests may
// override it; otherwise it is the primary screen's full size.
#pragma once

#include <QSize>

namespace Life {

QSize ScreenSize();
void SetScreenSizeOverride(QSize size); // an invalid size removes the override

} // namespace Life
