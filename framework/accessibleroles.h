#pragma once

#include <QAccessible>

class QProgressBar;
class QWidget;

namespace nulajka {

// Makes sure the accessible interface of `object` is the one `factory` makes for it (the object
// must already carry what the factory knows it by). The factory is installed once; an interface
// Qt made earlier, while the object was being built and before it was known to need ours, is
// forgotten, so that the next query asks the factory. `Ours` are the factory's interface classes.
// The factory is asked about every object Qt makes an interface for, some of them not fully built:
// it may know its own by address or by qobject_cast, and must call nothing on the others.
// Platform workaround, listed in docs/workarounds.md.
void installAccessibleFactoryOnce(QAccessible::InterfaceFactory factory);
template<typename... Ours>
void useOwnAccessible(QObject *object, QAccessible::InterfaceFactory factory)
{
    installAccessibleFactoryOnce(factory);
    QAccessibleInterface *existing = QAccessible::queryAccessibleInterface(object);
    if (existing && !(dynamic_cast<Ours *>(existing) || ...))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
}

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
