#include "framework/programstyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionComplex>
#include <QStyleOptionProgressBar>
#include <QWidget>

namespace nulajka {

namespace {

// How far the accents of Czech capitals reach above the font's ascent, in pixels. A caption
// drawn from its box's top edge at the ascent would lose them, since a widget draws nothing
// outside itself.
int accentsAboveAscent(const QFontMetrics &metrics)
{
    static const QString capitals = QStringLiteral("ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ");
    return std::max(0, -metrics.boundingRect(capitals).top() - metrics.ascent());
}

} // namespace

ProgramStyle::ProgramStyle(const QString &baseStyle)
    : QProxyStyle([&baseStyle] {
        QStyle *base = baseStyle.isEmpty() ? nullptr : QStyleFactory::create(baseStyle);
        return base ? base : QStyleFactory::create(QLatin1String(ClassicStyle));
    }())
{ }

QString ProgramStyle::playersStyle()
{
    const QStyle *created = QApplication::style();
    if (!created)
        return QLatin1String(ClassicStyle);
    const QString picked = created->name();
    const QStringList installed = QStyleFactory::keys();
    auto isInstalled = [&installed](const QString &name) {
        return !name.isEmpty() && installed.contains(name, Qt::CaseInsensitive);
    };
    QString named = qEnvironmentVariable("QT_STYLE_OVERRIDE");
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if ((argument == QLatin1String("-style") || argument == QLatin1String("--style"))
            && i + 1 < arguments.size())
            named = arguments[i + 1];
        else if (argument.startsWith(QLatin1String("-style=")))
            named = argument.mid(7);
        else if (argument.startsWith(QLatin1String("--style=")))
            named = argument.mid(8);
    }
    if (isInstalled(named))
        return named;
    const bool generic = picked.compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0
        || picked.compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0;
    return !generic && isInstalled(picked) ? picked : QLatin1String(ClassicStyle);
}

int ProgramStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
    QStyleHintReturn *returnData) const
{
    switch (hint) {
    case SH_ToolTip_WakeUpDelay:
        return ToolTipDelayMs;
    case SH_EtchDisabledText:
    case SH_DitherDisabledText:
        // Disabled text is told apart by its colour alone, so that a disabled group box,
        // whose palette keeps the normal colours, draws its contents unchanged.
        return 0;
    default:
        break;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QRect ProgramStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
    SubControl subControl, const QWidget *widget) const
{
    QRect rect = QProxyStyle::subControlRect(control, option, subControl, widget);
    // The caption moves down by the same amount in every box of one font, so that captions
    // side by side keep one baseline; the frame's top line stays where it is.
    if (control == CC_GroupBox && subControl == SC_GroupBoxLabel)
        rect.translate(0, accentsAboveAscent(option->fontMetrics));
    return rect;
}

void ProgramStyle::drawControl(ControlElement element, const QStyleOption *option,
    QPainter *painter, const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option);
    if (element == CE_ProgressBar && bar) {
        // Put together here, as Qt's common style does, so that the contents are the blocks
        // below also where the style beneath draws its whole bar itself.
        QStyleOptionProgressBar part = *bar;
        part.rect = subElementRect(SE_ProgressBarGroove, bar, widget);
        drawControl(CE_ProgressBarGroove, &part, painter, widget);
        part.rect = subElementRect(SE_ProgressBarContents, bar, widget);
        drawControl(CE_ProgressBarContents, &part, painter, widget);
        if (bar->textVisible) {
            part.rect = subElementRect(SE_ProgressBarLabel, bar, widget);
            drawControl(CE_ProgressBarLabel, &part, painter, widget);
        }
        return;
    }
    if (element != CE_ProgressBarContents || !bar || bar->maximum <= bar->minimum) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // Blocks two thirds as wide as the bar is high, two pixels apart, filled from the left
    // up to the bar's position. The last block is cut at that position, so every step shows,
    // and the full bar reaches its right edge.
    const QRect inner = bar->rect.adjusted(2, 2, -2, -2);
    const int block = std::max(inner.height() * 2 / 3, 2);
    const int pitch = block + 2;
    const qint64 span = qint64(bar->maximum) - bar->minimum;
    const int filled = int(inner.width()
        * (qint64(std::clamp(bar->progress, bar->minimum, bar->maximum)) - bar->minimum) / span);
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(bar->palette.brush(QPalette::Highlight));
    for (int x = 0; x < filled; x += pitch)
        painter->drawRect(
            QRect(inner.left() + x, inner.top(), std::min(block, filled - x), inner.height()));
    painter->restore();
}

} // namespace nulajka
