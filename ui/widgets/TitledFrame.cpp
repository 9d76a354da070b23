// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/TitledFrame.h"

#include <QGroupBox>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionGroupBox>
#include <qdrawutil.h>

namespace Life {

namespace {

constexpr int TitleIndent = 8;  // from the frame's left end to the title's gap
constexpr int TitlePadding = 2; // the gap on each side of the text

// The style a group box draws itself with: the application's own, but for
// the frame's top line running through the middle of the title's line, and
// the title on it.
class TTitleOnFrameStyle : public QProxyStyle
{
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                         SubControl sub, const QWidget *widget) const override
    {
        const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
        if (control != CC_GroupBox || !box)
            return QProxyStyle::subControlRect(control, option, sub, widget);
        const int line = option->fontMetrics.height();
        const QRect r = option->rect;
        switch (sub) {
        case SC_GroupBoxFrame:
            return r.adjusted(0, line / 2, 0, 0);
        case SC_GroupBoxLabel:
            if (box->text.isEmpty())
                return {};
            return QRect(r.x() + TitleIndent, r.y(),
                         option->fontMetrics.horizontalAdvance(box->text) + 2 * TitlePadding, line);
        case SC_GroupBoxContents:
            return r.adjusted(2, line, -2, -2);
        default:
            return QProxyStyle::subControlRect(control, option, sub, widget);
        }
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element != PE_FrameGroupBox) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // An etched line: a shadow with a light line inside it.
        qDrawShadeRect(painter, option->rect, option->palette, true, 1);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget) const override
    {
        const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
        if (control != CC_GroupBox || !box) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        QStyleOptionGroupBox frameOnly(*box);
        frameOnly.subControls &= ~SC_GroupBoxLabel;
        QProxyStyle::drawComplexControl(control, &frameOnly, painter, widget);
        if (!(box->subControls & SC_GroupBoxLabel) || box->text.isEmpty())
            return;
        const QRect label = subControlRect(control, option, SC_GroupBoxLabel, widget);
        painter->fillRect(label, option->palette.window());
        drawItemText(painter, label, Qt::AlignCenter | Qt::TextShowMnemonic, option->palette,
                     option->state & State_Enabled, box->text, QPalette::WindowText);
    }
};

} // namespace

void PutTitleOnFrame(QGroupBox *box)
{
    auto *style = new TTitleOnFrameStyle;
    style->setParent(box); // a widget's style is not deleted with the widget
    box->setStyle(style);
}

} // namespace Life
