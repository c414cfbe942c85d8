#pragma once

#include <QProxyStyle>

namespace nulajka {

// The program's look on top of Qt's classic "Windows" style (group box captions set into the
// frame, bevelled buttons, a heavier frame on the default button): progress bars drawn in blocks
// rather than smoothly, group box captions set low enough in the frame that the accents of
// capitals (Ú, Č) stay inside the box, and tool tips that wake after 500 ms. How long a tip stays
// is the control's own QWidget::toolTipDuration; ToolTipDurationMs is the program's.
class ProgramStyle : public QProxyStyle
{
    Q_OBJECT

public:
    ProgramStyle();

    static constexpr int ToolTipDelayMs = 500;
    static constexpr int ToolTipDurationMs = 2500;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
        QStyleHintReturn *returnData) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option,
        SubControl subControl, const QWidget *widget) const override;
};

} // namespace nulajka
