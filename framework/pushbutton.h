#pragma once

#include <QPushButton>

namespace nulajka {

// A push button that behaves like the desktop's native one in a window: while it has the
// keyboard focus it is drawn with the heavier frame of a default button, and Enter or Space
// clicks it (Qt's auto-default behaviour, which outside dialogs has to be asked for).
// It is never the window's default button otherwise.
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
};

} // namespace nulajka
