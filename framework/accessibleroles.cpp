#include "framework/accessibleroles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QHash>
#include <QProgressBar>
#include <algorithm>
#include <vector>

namespace nulajka {

namespace {

enum class Report { TimeLeft, StatusBar };

// The controls reported, known to the factory by address alone: it is asked about every object
// Qt makes an interface for, some of them (the web engine's) not fully built, where not even a
// member call is safe.
QHash<const QObject *, Report> &reported()
{
    static QHash<const QObject *, Report> all;
    return all;
}

class TimeLeftAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit TimeLeftAccessible(QProgressBar *bar)
        : QAccessibleWidget(bar, QAccessible::ProgressBar)
    { }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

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

QAccessibleInterface *factory(const QString &, QObject *object)
{
    const auto found = reported().constFind(object);
    if (found == reported().cend())
        return nullptr;
    if (*found == Report::TimeLeft)
        return new TimeLeftAccessible(static_cast<QProgressBar *>(object));
    return new StatusBarAccessible(static_cast<QWidget *>(object));
}

void report(QWidget *widget, Report kind)
{
    reported().insert(widget, kind);
    QObject::connect(widget, &QObject::destroyed, [](QObject *gone) { reported().remove(gone); });
    useOwnAccessible<TimeLeftAccessible, StatusBarAccessible>(widget, factory);
}

} // namespace

void installAccessibleFactoryOnce(QAccessible::InterfaceFactory factory)
{
    static std::vector<QAccessible::InterfaceFactory> installed;
    if (std::find(installed.begin(), installed.end(), factory) != installed.end())
        return;
    installed.push_back(factory);
    QAccessible::installFactory(factory);
}

void reportTimeLeft(QProgressBar *bar)
{
    report(bar, Report::TimeLeft);
}

void reportAsStatusBar(QWidget *container)
{
    report(container, Report::StatusBar);
}

} // namespace nulajka
