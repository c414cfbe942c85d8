#include "framework/opaquelabel.h"

#include <QEvent>
#include <QFontMetrics>

namespace nulajka {

OpaqueLabel::OpaqueLabel(const QString &caption, QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(false);
    setMargin(0);
    setIndent(0);
    setAutoFillBackground(true);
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
}

void OpaqueLabel::paintEvent(QPaintEvent *event)
{
    // The background is filled before this is called; a covered label adds nothing to it.
    if (!covered_)
        QLabel::paintEvent(event);
}

void OpaqueLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToText();
}

void OpaqueLabel::fitToText()
{
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(text()), metrics.height());
}

} // namespace nulajka
