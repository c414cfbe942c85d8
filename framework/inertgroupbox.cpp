#include "framework/inertgroupbox.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>

namespace nulajka {

namespace {

QPalette fullySetPalette(const QPalette &source, QPalette::ColorGroup disabledFrom)
{
    // setColor() marks every role as set, so children cannot fall back to other colours.
    QPalette palette;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        palette.setColor(QPalette::Active, r, source.color(QPalette::Active, r));
        palette.setColor(QPalette::Inactive, r, source.color(QPalette::Inactive, r));
        palette.setColor(QPalette::Disabled, r, source.color(disabledFrom, r));
    }
    return palette;
}

} // namespace

// Qt tells the application object, not a widget with a palette of its own, that the desktop
// palette changed. One watcher on the application passes it on to every box, so that each of
// the program's events passes one filter rather than one per box.
class InertGroupBox::PaletteWatch : public QObject
{
public:
    // Made at the first box and gone with the application object.
    static void ensure()
    {
        static QPointer<PaletteWatch> watch;
        if (watch)
            return;
        watch = new PaletteWatch(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watch);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == QCoreApplication::instance()
            && event->type() == QEvent::ApplicationPaletteChange)
            for (QWidget *widget : QApplication::allWidgets())
                if (auto *box = qobject_cast<InertGroupBox *>(widget))
                    box->copyActiveIntoDisabled();
        return false;
    }

private:
    using QObject::QObject;
};

InertGroupBox::InertGroupBox(const QString &title, QWidget *parent)
    : QGroupBox(title, parent)
{
    // Without a name of its own, Qt would name a box inside another box after the outer
    // box's title, and a screen reader would call every box in the game area "Herní oblast".
    setAccessibleName(title);
    setAutoFillBackground(true);
    copyActiveIntoDisabled();
    // Its palette is its own, so it follows a new style or desktop palette only by copying
    // again.
    PaletteWatch::ensure();
}

void InertGroupBox::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        copyActiveIntoDisabled();
}

void InertGroupBox::copyActiveIntoDisabled()
{
    setPalette(fullySetPalette(QApplication::palette(this), QPalette::Active));
}

void keepDisabledLook(QWidget *control)
{
    control->setPalette(fullySetPalette(QApplication::palette(control), QPalette::Disabled));
}

} // namespace nulajka
