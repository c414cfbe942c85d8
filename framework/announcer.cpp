#include "framework/announcer.h"

#include "framework/accessibleroles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QSet>

namespace nulajka {

namespace {

// Every announcer's notifications. The factory knows them by address alone: it is asked about
// every object Qt makes an interface for, some of them (the web engine's) not fully built, where
// not even a member call is safe.
QSet<const QObject *> &notices()
{
    static QSet<const QObject *> all;
    return all;
}

// The status bar the notification sits in: its role keeps Orca from naming the notification's.
class HostAccessible : public QAccessibleWidget
{
public:
    explicit HostAccessible(Announcer *announcer)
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

QAccessibleInterface *announcerFactory(const QString &, QObject *object)
{
    if (auto *announcer = qobject_cast<Announcer *>(object))
        return new HostAccessible(announcer);
    if (notices().contains(object))
        return new NoticeAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

void makeInvisible(QWidget *widget)
{
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->setGeometry(0, 0, 0, 0);
}

} // namespace

// Platform workaround, listed in docs/workarounds.md.
Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("announcer"));
    useOwnAccessible<HostAccessible, NoticeAccessible>(this, announcerFactory);
    makeInvisible(this);
    for (int i = 0; i < Notices; ++i) {
        auto *notice = new QWidget(this);
        notice->setObjectName(QStringLiteral("announcement%1").arg(i + 1));
        notices().insert(notice);
        connect(notice, &QObject::destroyed, [](QObject *gone) { notices().remove(gone); });
        useOwnAccessible<HostAccessible, NoticeAccessible>(notice, announcerFactory);
        makeInvisible(notice);
        auto *text = new QLabel(notice);
        text->setTextFormat(Qt::PlainText);
        makeInvisible(text);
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
    next_ = (next_ + 1) % notices_.size();
    notice->hide();
    text->setText(message); // tells the screen reader the new name itself
    notice->show();
    emit announced(message);
}

} // namespace nulajka
