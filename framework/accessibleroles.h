#pragma once

#include <QAccessibleWidget>

class QProgressBar;
class QWidget;

namespace nulajka {

// Gives `widget` the accessible interface `make` builds for it, in place of Qt's: the one way in
// this program to own a widget's interface. The widget is registered by its address until it is
// destroyed; the interface Qt made for it earlier, while it was being built, is forgotten, so the
// next query gets ours. Call it once per widget, from the code that builds the widget.
// The rule for every user: one factory, installed once, serves them all. Qt asks it about every
// object it makes an interface for, some of them (the web engine's) not fully built, where even a
// member call or a qobject_cast stops a sanitized build; so it looks the address up and calls
// nothing on any other object. Never install a factory of your own; register here.
// Platform workaround, listed in docs/workarounds.md.
using AccessibleMaker = QAccessibleInterface *(*)(QWidget *widget);
void useOwnAccessible(QWidget *widget, AccessibleMaker make);

// An interface named as Qt names a button or a label: by its accessible name where one is set,
// else by its caption.
class CaptionedAccessible : public QAccessibleWidget
{
public:
    CaptionedAccessible(QWidget *widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    { }

    QString text(QAccessible::Text kind) const override;

protected:
    virtual QString caption() const = 0;
};

// What a screen reader is told of a few controls, beside what Qt tells it by itself.

// The bar shows time gone filling up, under a caption that speaks of the time left: a screen
// reader gets the time left as its value, within the same range.
void reportTimeLeft(QProgressBar *bar);

// A container of status displays: a screen reader takes it for a status bar, which Orca does
// not read out by itself when a progress bar in it moves (its setting "ignore status bar
// progress bars", on by default), so that the bar's ticks cut no line the game says. Its name
// is its title, and its children stay as they are.
void reportAsStatusBar(QWidget *container);

} // namespace nulajka
