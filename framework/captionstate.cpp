#include "framework/captionstate.h"

#include "framework/accessibleroles.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>

namespace nulajka {

namespace {

const char *const CaptionIsState = "nulajkaCaptionIsState";

class CaptionStateAccessible : public QAccessibleWidget
{
public:
    explicit CaptionStateAccessible(QAbstractButton *button)
        : QAccessibleWidget(button, QAccessible::PushButton)
    { }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && button()->accessibleName().isEmpty())
            return button()->text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->text() == QLatin1String("1");
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (button()->isEnabled())
            names = QStringList { toggleAction(), pressAction() } + names;
        return names;
    }

    void doAction(const QString &action) override
    {
        if (action == toggleAction() || action == pressAction()) {
            if (button()->isEnabled())
                button()->animateClick();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
};

QAccessibleInterface *captionStateFactory(const QString &, QObject *object)
{
    auto *button = qobject_cast<QAbstractButton *>(object);
    if (button && button->property(CaptionIsState).toBool())
        return new CaptionStateAccessible(button);
    return nullptr;
}

} // namespace

void exposeCaptionAsState(QAbstractButton *button)
{
    button->setProperty(CaptionIsState, true);
    useOwnAccessible<CaptionStateAccessible>(button, captionStateFactory);
}

void captionStateChanged(QAbstractButton *button)
{
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(button, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace nulajka
