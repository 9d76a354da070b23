// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/ColorChoice.h"

#include "core/display/ColorPack.h"

#include <QColorDialog>

namespace Life {

namespace {
std::function<bool(std::uint32_t &)> &chooser()
{
    static std::function<bool(std::uint32_t &)> c;
    return c;
}
} // namespace

void SetColorChooser(std::function<bool(std::uint32_t &)> c)
{
    chooser() = std::move(c);
}

bool ChooseColor(std::uint32_t &color, QWidget *parent)
{
    if (chooser())
        return chooser()(color);
    // Solid colours only (no alpha channel); the user may define any colour.
    QColorDialog dialog(QColor::fromRgb(ProgramColorToArgb(color)), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    color = ArgbToProgramColor(dialog.selectedColor().rgb());
    return true;
}

} // namespace Life
