/*
 * Computes a button's accessible state from its caption each time it is asked, so no second copy
 * of the bit can drift from the text. Actions requested by a screen reader are turned into
 * ordinary clicks.
 */
#include "framework/captionstate.h"

#include "framework/accessibleroles.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>

namespace nulajka {

namespace {

class CaptionStateAccessible : public CaptionedAccessible
{
public:
    explicit CaptionStateAccessible(QWidget *button)
        : CaptionedAccessible(button, QAccessible::PushButton)
    { }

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
        // A disabled button offers only the base class's actions.
        if (button()->isEnabled())
            names = QStringList { toggleAction(), pressAction() } + names;
        return names;
    }

    void doAction(const QString &action) override
    {
        if (action == toggleAction() || action == pressAction()) {
            // The click follows from a timer, so its handlers do not hold up the screen reader's
            // call. On a disabled button the request is dropped.
            if (button()->isEnabled())
                button()->animateClick();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

protected:
    QString caption() const override { return button()->text(); }

private:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
};

} // namespace

void exposeCaptionAsState(QAbstractButton *button)
{
    useOwnAccessible(button, [](QWidget *widget) -> QAccessibleInterface * {
        return new CaptionStateAccessible(widget);
    });
}

void captionStateChanged(QAbstractButton *button)
{
    // The set bit says which state changed, not its new value; that is read through state(), so
    // the caption must be written first.
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(button, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace nulajka
