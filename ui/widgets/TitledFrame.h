// SPDX-License-Identifier: GPL-3.0-or-later
// Group boxes whose title sits on the top line of their frame, a little in
// from its left end, over a gap in the line: the dialog layouts are drawn
// with such frames, their controls placed against them.
#pragma once

class QGroupBox;

namespace Life {

// Gives box the frame above through a style of its own, which also reports
// where the title is drawn (the style's label rectangle).
void PutTitleOnFrame(QGroupBox *box);

} // namespace Life
