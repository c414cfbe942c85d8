/*
 * Replaces Qt's accessible interface for chosen widgets with one built here. useOwnAccessible
 * records a widget and its maker in a table keyed by address; the factory, which Qt calls when it
 * needs an interface for an object, looks the address up there and returns null for the rest, so
 * that Qt goes on to its own. reportTimeLeft and reportAsStatusBar register through it with
 * captureless lambdas, which convert to the plain function pointer the table holds.
 */
#include "framework/accessibleroles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QHash>
#include <QProgressBar>

namespace nulajka {

namespace {

struct Registered
{
    // Kept as a QWidget because the factory is handed only a QObject, and casting that would touch
    // an object that may be half built.
    QWidget *widget;
    AccessibleMaker make;
};

// The widgets with an interface of ours, by address.
QHash<const QObject *, Registered> &registry()
{
    static QHash<const QObject *, Registered> all;
    return all;
}

// Asked about every object, built or not: it reads the table and nothing of the object.
QAccessibleInterface *factory(const QString &, QObject *object)
{
    const auto found = registry().constFind(object);
    if (found == registry().cend())
        return nullptr;
    return found->make(found->widget);
}

class TimeLeftAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit TimeLeftAccessible(QWidget *bar)
        : QAccessibleWidget(bar, QAccessible::ProgressBar)
    { }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // QAccessibleWidget offers no value interface by itself, so without this branch a client
        // would find no value on the bar.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // With a range of 0 to 30 and the bar at 10, this gives 20.
    QVariant currentValue() const override { return bar()->maximum() - bar()->value(); }
    void setCurrentValue(const QVariant &) override { }
    QVariant maximumValue() const override { return bar()->maximum(); }
    QVariant minimumValue() const override { return bar()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    QProgressBar *bar() const { return static_cast<QProgressBar *>(widget()); }
};

class StatusBarAccessible : public QAccessibleWidget
{
public:
    explicit StatusBarAccessible(QWidget *container)
        : QAccessibleWidget(container, QAccessible::StatusBar)
    { }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            if (auto *box = qobject_cast<QGroupBox *>(widget()))
                return box->title();
        return QAccessibleWidget::text(kind);
    }
};

} // namespace

void useOwnAccessible(QWidget *widget, AccessibleMaker make)
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
    Q_ASSERT(!registry().contains(widget));
    // Asked before the widget is registered, Qt gives the interface it made or makes its own.
    if (QAccessibleInterface *earlier = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(earlier));
    registry().insert(widget, { widget, make });
    // Only the address is used here, as the widget part is already gone when destroyed is emitted.
    // A stale entry would match a later object at the same address.
    QObject::connect(widget, &QObject::destroyed, [](QObject *gone) { registry().remove(gone); });
}

QString CaptionedAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
        return caption();
    return QAccessibleWidget::text(kind);
}

void reportTimeLeft(QProgressBar *bar)
{
    useOwnAccessible(bar,
        [](QWidget *widget) -> QAccessibleInterface * { return new TimeLeftAccessible(widget); });
}

// Platform workaround, listed in docs/workarounds.md.
void reportAsStatusBar(QWidget *container)
{
    useOwnAccessible(container,
        [](QWidget *widget) -> QAccessibleInterface * { return new StatusBarAccessible(widget); });
}

} // namespace nulajka
