/*
 * Builds a fixed ring of hidden notice widgets in the constructor; afterwards say() only rewrites
 * and reshows them. The two factory functions give the announcer and its notices their accessible
 * roles, while each label inside carries the text. notices_ and texts_ are filled in step, so
 * next_ picks a matching pair from both.
 */
#include "framework/announcer.h"

#include "framework/accessibleroles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace nulajka {

namespace {

// The status bar the notification sits in: its role keeps Orca from naming the notification's.
class HostAccessible : public QAccessibleWidget
{
public:
    explicit HostAccessible(QWidget *announcer)
        : QAccessibleWidget(announcer, QAccessible::StatusBar)
    { }
};

class NoticeAccessible : public QAccessibleWidget
{
public:
    explicit NoticeAccessible(QWidget *notice)
        : QAccessibleWidget(notice, QAccessible::Notification)
    { }
};

QAccessibleInterface *makeHost(QWidget *announcer)
{
    return new HostAccessible(announcer);
}

QAccessibleInterface *makeNotice(QWidget *notice)
{
    return new NoticeAccessible(notice);
}

void makeInvisible(QWidget *widget)
{
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->setGeometry(0, 0, 0, 0);
}

} // namespace

Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("announcer"));
    useOwnAccessible(this, makeHost);
    makeInvisible(this);
    for (int i = 0; i < Notices; ++i) {
        auto *notice = new QWidget(this);
        notice->setObjectName(QStringLiteral("announcement%1").arg(i + 1));
        useOwnAccessible(notice, makeNotice);
        makeInvisible(notice);
        auto *text = new QLabel(notice);
        text->setTextFormat(Qt::PlainText);
        makeInvisible(text);
        // Hidden explicitly, so that showing the announcer below does not bring the notice up with
        // it.
        notice->hide();
        notices_.push_back(notice);
        texts_.push_back(text);
    }
    show();
}

// Platform workaround, listed in docs/workarounds.md.
void Announcer::say(const QString &message)
{
    if (message.isEmpty())
        return;
    QWidget *notice = notices_[next_];
    QLabel *text = texts_[next_];
    // With 8 notices the index runs 0 to 7 and wraps, so the ninth message reuses the first
    // notice.
    next_ = (next_ + 1) % notices_.size();
    // show() does nothing on a widget that is already visible, so without this a reused notice
    // would not appear anew.
    notice->hide();
    text->setText(message); // tells the screen reader the new name itself
    notice->show();
    emit announced(message);
}

} // namespace nulajka
