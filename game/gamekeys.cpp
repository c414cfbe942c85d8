#include "game/gamekeys.h"

#include "game/gamewindow.h"

#include <QApplication>
#include <QKeyEvent>

namespace nulajka {

namespace {

// Held with one of these, a key is a combination of the desktop's or another program's, or types
// another character (AltGr): the game leaves it alone. Shift is not among them, so that the
// digits of a Czech keyboard and Caps Lock make no difference.
constexpr Qt::KeyboardModifiers CombinationModifiers
    = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::GroupSwitchModifier;

// A dead key waits for the next key to make a character: it belongs to typing, whatever its place.
bool isDeadKey(int key)
{
    return key >= Qt::Key_Dead_Grave && key <= Qt::Key_Dead_Longsolidusoverlay;
}

} // namespace

GameKeys::GameKeys(GameWindow &window)
    : QObject(&window)
    , window_(window)
    , codes_(keyCodesOfPlatform(QGuiApplication::platformName()))
{
    window.helpAction->setShortcut(QKeySequence(Qt::Key_F1));
    window.installEventFilter(this);
}

QAbstractButton *GameKeys::buttonFor(const QKeyEvent &event) const
{
    if ((event.modifiers() & CombinationModifiers) || isDeadKey(event.key()))
        return nullptr;
    // The game's buttons are the only controls of the window that take the focus; should a
    // control that takes text ever get it, its typing stays its own.
    QWidget *focus = window_.focusWidget();
    if (focus && !qobject_cast<QAbstractButton *>(focus))
        return nullptr;

    QList<QAbstractButton *> candidates;
    if (event.key() == Qt::Key_Backspace) {
        candidates << window_.clearBitsButton;
    } else if (const int place = topRowPlace(event, codes_); place > 0) {
        // A place stands for a bit during a game and for a level between games; only one of the
        // two can be clicked at a time.
        if (place <= GameRules::BitCount)
            candidates << window_.bitButtons[place - 1];
        if (place <= GameWindow::LevelCount)
            candidates << window_.levelButtons[place - 1];
    }
    for (QAbstractButton *button : candidates)
        if (button->isEnabled() && button->isVisible())
            return button;
    return nullptr;
}

bool GameKeys::isAutoRepeat(const QKeyEvent &press) const
{
    return press.isAutoRepeat()
        || (press.nativeScanCode() != 0 && press.nativeScanCode() == releasedCode_
            && press.timestamp() == releasedAt_);
}

bool GameKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &window_)
        return false;
    if (event->type() == QEvent::KeyRelease) {
        const auto *release = static_cast<QKeyEvent *>(event);
        releasedCode_ = release->nativeScanCode();
        releasedAt_ = release->timestamp();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *press = static_cast<QKeyEvent *>(event);
    QAbstractButton *button = buttonFor(*press);
    if (!button)
        return false;
    // A repeat of a key that stands for a button is used up, so that nothing else acts on it.
    if (!isAutoRepeat(*press))
        button->click();
    return true;
}

QString GameKeys::bitKeyName(int index)
{
    return QStringLiteral("klávesa %1").arg(index + 1);
}

} // namespace nulajka
