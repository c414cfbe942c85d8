#pragma once

#include <QProxyStyle>

namespace nulajka {

// The program's look on top of a Qt style: the one the player chose for Qt programs, light, dark
// or high-contrast alike, or else Qt's classic "Windows" style (group box captions set into the
// frame, bevelled buttons, a heavier frame on the default button). Whatever the style beneath:
// progress bars drawn in blocks rather than smoothly, group box captions set low enough in the
// frame that the accents of capitals (Ú, Č) stay inside the box, and tool tips that wake after
// 500 ms. How long a tip stays is the control's own QWidget::toolTipDuration;
// ToolTipDurationMs is the program's.
class ProgramStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // `baseStyle` is a key of QStyleFactory; an unknown one gives the classic style.
    explicit ProgramStyle(const QString &baseStyle = QString());

    static constexpr char ClassicStyle[] = "Windows";

    // The style the player chose, once the application object exists: the one Qt created for
    // QT_STYLE_OVERRIDE or -style where that names an installed style, or one the desktop's
    // platform theme names (Qt's own generic Fusion and Windows are no choice); else the classic
    // style.
    static QString playersStyle();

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
