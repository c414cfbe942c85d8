#pragma once

#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace nulajka {

// A push button that behaves like the desktop's native one in a window: while it has the
// keyboard focus it is drawn with the heavier frame of a default button, and Enter or Space
// clicks it (Qt's auto-default behaviour, which outside dialogs has to be asked for).
// It is never the window's default button otherwise. A button disabled only because its
// container is (an InertGroupBox) is drawn as an enabled one: styles that draw a disabled button
// with a look of its own, not just its palette's colours (Adwaita's), would grey it otherwise.
// One disabled on its own account looks disabled.
class PushButton : public QPushButton
{
    Q_OBJECT

public:
    PushButton(const QString &caption, QWidget *parent)
        : QPushButton(caption, parent)
    {
        setAutoDefault(true);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // As QPushButton paints itself, but for the state of a container's disabling.
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        if (!isEnabled() && !testAttribute(Qt::WA_ForceDisabled)) {
            option.state |= QStyle::State_Enabled;
            option.palette.setCurrentColorGroup(
                isActiveWindow() ? QPalette::Active : QPalette::Inactive);
        }
        painter.drawControl(QStyle::CE_PushButton, option);
    }
};

} // namespace nulajka
