#include "framework/accessibleroles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QProgressBar>
#include <algorithm>
#include <vector>

namespace nulajka {

namespace {

const char *const TimeLeft = "nulajkaReportsTimeLeft";
const char *const StatusBar = "nulajkaReportsStatusBar";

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
    if (object->property(TimeLeft).toBool())
        if (auto *bar = qobject_cast<QProgressBar *>(object))
            return new TimeLeftAccessible(bar);
    if (object->property(StatusBar).toBool())
        if (auto *widget = qobject_cast<QWidget *>(object))
            return new StatusBarAccessible(widget);
    return nullptr;
}

void report(QWidget *widget, const char *property)
{
    widget->setProperty(property, true);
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
    report(bar, TimeLeft);
}

void reportAsStatusBar(QWidget *container)
{
    report(container, StatusBar);
}

} // namespace nulajka
