// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's colour dialog (ColorDialog1): a standard chooser preset
// to a colour. Window tests replace it with a function that answers at once.
#pragma once

#include <cstdint>
#include <functional>

class QWidget;

namespace Life {

// Runs the dialog preset to color (0x00BBGGRR). On OK, color takes the choice
// and the result is true; on cancel color is left alone and the result false.
bool ChooseColor(std::uint32_t &color, QWidget *parent);

// Tests install a chooser in place of the dialog; an empty function restores it.
void SetColorChooser(std::function<bool(std::uint32_t &color)> chooser);

} // namespace Life
