#include "framework/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>

namespace nulajka {

namespace {

class AnnouncerAccessible : public QAccessibleWidget
{
public:
    explicit AnnouncerAccessible(Announcer *announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    { }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<Announcer *>(widget())->lastMessage();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *announcerFactory(const QString &, QObject *object)
{
    if (auto *announcer = qobject_cast<Announcer *>(object))
        return new AnnouncerAccessible(announcer);
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(announcerFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // An interface made while the QWidget part was built does not know this is an announcer.
    QAccessibleInterface *existing = QAccessible::queryAccessibleInterface(this);
    if (existing && !dynamic_cast<AnnouncerAccessible *>(existing))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcer::say(const QString &message)
{
    if (message.isEmpty())
        return;
    if (pending_.isEmpty())
        QTimer::singleShot(0, this, [this] { flush(); });
    pending_ << message;
}

void Announcer::flush()
{
    if (pending_.isEmpty())
        return;
    message_ = pending_.join(QLatin1Char(' '));
    pending_.clear();
    // Hidden and shown again, so that a repeated message is said again.
    hide();
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    show();
    emit announced(message_);
}

} // namespace nulajka
