#include "framework/opaquelabel.h"

#include "framework/accessibleroles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace nulajka {

namespace {

// The label's font as a font engine of its own: measured with the engine the label paints
// from, the sad face's anti-aliased edges differed between two paints of the end screen. The
// measuring font merges no other faces in where the face has every letter of the text: a
// merging font is two engines (the face's and the merging one), and two more for every size
// the labels use took the start screen past the 4 MB that Qt's font cache holds without trimming
// itself every 10 s (it counts 100 kB an engine), which woke the idle game.
QFont measuringFont(const QFont &font, const QString &text)
{
    QFont own = font;
    own.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoFontMerging));
    const QFontMetrics face(own);
    const QList<uint> letters = text.toUcs4();
    if (!std::all_of(letters.begin(), letters.end(),
            [&face](uint letter) { return face.inFontUcs4(letter); }))
        own.setStyleStrategy(QFont::PreferAntialias);
    return own;
}

// The first and last device pixel row that hold ink when the text is drawn as QLabel draws it,
// `top` logical pixels below a line's top, counted in device pixels from that line's top, drawn
// with `measuring` (see measuringFont()) and placed by the metrics of `font`; the picture has a
// line height of room all around. Nothing for a text without ink. The picture
// holds coverage alone, a byte a pixel: the sad face's is several hundred pixels each way, and
// filling four bytes a pixel took 6–8 % of the start-up's processor time, one byte 2 % (the rows
// found are the same as in colour, checked for every label at scales from 1 to 3).
std::optional<std::pair<int, int>> inkRows(
    const QString &text, const QFont &font, const QFont &measuring, qreal ratio, int top)
{
    // Most labels are made empty and given their text later: nothing to draw and look at.
    if (text.isEmpty())
        return std::nullopt;
    const QFontMetrics metrics(font);
    const int room = metrics.height();
    const QRect line(room, room + top, metrics.horizontalAdvance(text), metrics.height());
    QImage picture(QSize(line.width() + 2 * room, line.height() + 2 * room + top) * ratio,
        QImage::Format_Alpha8);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setFont(measuring);
        painter.setPen(Qt::black);
        painter.drawText(
            line, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
    }
    int first = -1;
    int last = -1;
    for (int y = 0; y < picture.height(); ++y) {
        const uchar *row = picture.constScanLine(y);
        if (std::any_of(row, row + picture.width(), [](uchar coverage) { return coverage != 0; })) {
            if (first < 0)
                first = y;
            last = y;
        }
    }
    if (first < 0)
        return std::nullopt;
    const int lineTop = qRound(room * ratio);
    return std::pair { first - lineTop, last - lineTop };
}

// Whether the text's ink, drawn one device pixel a pixel as QLabel draws it, stays within its
// line: the glyphs' boxes, which the font engine gives in whole pixels around each glyph's ink
// as it renders it, tell without drawing anything or loading the measuring engine.
bool inkWithinLine(const QString &text, const QFont &font, const QFontMetrics &line)
{
    const QRectF box = QFontMetricsF(font).tightBoundingRect(text);
    return box.top() >= -line.ascent() && box.bottom() <= line.height() - line.ascent();
}

// As Qt reports a label (its caption as its name), but a covered label is not showing: a screen
// reader that reviews the window does not read what lies under another control.
class LabelAccessible : public CaptionedAccessible
{
public:
    explicit LabelAccessible(QWidget *label)
        : CaptionedAccessible(label, QAccessible::StaticText)
    { }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (label()->isCovered())
            state.invisible = true;
        return state;
    }

protected:
    QString caption() const override { return label()->text(); }

private:
    OpaqueLabel *label() const { return static_cast<OpaqueLabel *>(widget()); }
};

} // namespace

OpaqueLabel::OpaqueLabel(const QString &caption, QWidget *parent)
    : QLabel(parent)
{
    // Covered or not, the label tells a screen reader.
    useOwnAccessible(
        this, [](QWidget *label) -> QAccessibleInterface * { return new LabelAccessible(label); });
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(false);
    setMargin(0);
    setIndent(0);
    // The background is filled in paintEvent(), around the earlier labels it lies over.
    setAutoFillBackground(false);
    setBackgroundRole(QPalette::Window);
    setCaption(caption);
}

void OpaqueLabel::setCaption(const QString &caption)
{
    setText(caption);
    fitToText();
}

void OpaqueLabel::setCovered(bool covered)
{
    if (covered == covered_)
        return;
    covered_ = covered;
    update();
    QAccessible::State changed;
    changed.invisible = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void OpaqueLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRegion background(rect());
    if (QWidget *parent = parentWidget()) {
        // Siblings are painted bottom first: the earlier labels are on the surface already.
        for (QObject *sibling : parent->children()) {
            if (sibling == this)
                break;
            auto *label = qobject_cast<OpaqueLabel *>(sibling);
            if (label && label->isVisible() && !label->isCovered())
                background -= label->geometry().translated(-pos());
        }
    }
    for (const QRect &part : background)
        painter.fillRect(part, palette().brush(backgroundRole()));
    // A covered label adds nothing to its background.
    if (covered_)
        return;
    // Drawn as QLabel draws a plain caption, but not clipped to the line: accents that rise
    // above it land in the room fitToText() made above the line.
    style()->drawItemText(&painter, contentsRect(),
        int(alignment()) | Qt::TextSingleLine | Qt::TextDontClip | Qt::TextForceLeftToRight,
        palette(), isEnabled(), text(), foregroundRole());
}

void OpaqueLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToText();
}

bool OpaqueLabel::event(QEvent *event)
{
    const bool handled = QLabel::event(event);
    // A window moved to a screen of another pixel ratio draws its glyphs anew. Before Qt 6.6
    // only Qt's internal screen-change event says so.
    // Platform workaround, listed in docs/workarounds.md.
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    if (event->type() == QEvent::DevicePixelRatioChange)
#else
    if (event->type() == QEvent::ScreenChangeInternal)
#endif
        fitToText();
    // Sent before the label's first paint, its window's included.
    if (event->type() == QEvent::Show && fitPending_)
        fitToText();
    return handled;
}

void OpaqueLabel::fitToText()
{
    // A label out of sight takes its text's width and the line's height, and its ink is
    // measured as it is shown: the end screen's labels, the sad face's 200 px above all, cost
    // the start little, and a hidden label whose caption changes often is measured once.
    fitPending_ = !isVisible();
    if (fitPending_ && LabelFittingDeferral::defer(this))
        return;
    const QFontMetrics metrics(font());
    const qreal ratio = devicePixelRatioF();
    int above = 0;
    int inkHeight = 0;
    // Most captions, the start screen's all, are seen to stay within the line from their
    // glyphs' boxes. Those are of the label's own size, so at another pixel ratio, where the
    // glyphs come from an engine of another size, the text is drawn and looked at.
    if (!fitPending_ && (ratio != 1 || !inkWithinLine(text(), font(), metrics))) {
        const QFont measuring = measuringFont(font(), text());
        auto ink = inkRows(text(), font(), measuring, ratio, 0);
        if (ink && ink->first < 0) {
            // The text draws lower by whole pixels; where it lands is measured again, as a
            // fractional ratio rounds the shifted glyphs anew.
            above = int(std::ceil(-ink->first / ratio));
            ink = inkRows(text(), font(), measuring, ratio, above);
        }
        inkHeight = ink ? int(std::ceil((ink->second + 1) / ratio)) : 0;
    }
    setContentsMargins(0, above, 0, 0);
    resize(metrics.horizontalAdvance(text()), std::max(metrics.height() + above, inkHeight));
}

namespace {
LabelFittingDeferral *activeDeferral = nullptr;
} // namespace

LabelFittingDeferral::LabelFittingDeferral()
{
    Q_ASSERT(!activeDeferral);
    activeDeferral = this;
}

LabelFittingDeferral::~LabelFittingDeferral()
{
    activeDeferral = nullptr;
    while (fitNext()) { }
}

bool LabelFittingDeferral::fitNext()
{
    while (!waiting_.isEmpty()) {
        const QPointer<OpaqueLabel> label = waiting_.takeFirst();
        // One gone or shown meanwhile is left alone: the latter was measured then.
        if (!label || !label->fitPending_ || label->isVisible())
            continue;
        // Measured now, not put off again.
        LabelFittingDeferral *const deferral = std::exchange(activeDeferral, nullptr);
        label->fitToText();
        activeDeferral = deferral;
        break;
    }
    return !waiting_.isEmpty();
}

bool LabelFittingDeferral::defer(OpaqueLabel *label)
{
    if (!activeDeferral)
        return false;
    if (!activeDeferral->waiting_.contains(label))
        activeDeferral->waiting_.append(label);
    return true;
}

} // namespace nulajka
