#include "game/gamekeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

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

GameKeys::GameKeys(QWidget &window, const GameRules &rules, GameKeyTargets targets)
    : QObject(&window)
    , window_(window)
    , targets_(std::move(targets))
    , codes_(keyCodesOfPlatform(QGuiApplication::platformName()))
{
    endWatch_ = rules.screen().observe([this](Screen screen) {
        if (screen != Screen::End)
            return;
        levelKeysPaused_ = true;
        endPause_.restart();
    });
    window.installEventFilter(this);
}

void GameKeys::endPauseOver()
{
    endPause_.enabled = false;
    levelKeysPaused_ = false;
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
        candidates << targets_.clearBits;
    } else if (const int place = topRowPlace(event, codes_); place > 0) {
        // A place stands for a bit during a game and for a level between games; only one of the
        // two can be clicked at a time.
        if (place <= GameRules::BitCount)
            candidates << targets_.bits[place - 1];
        if (place <= GameRules::Levels && !levelKeysPaused_)
            candidates << targets_.levels[place - 1];
    }
    for (QAbstractButton *button : candidates)
        if (button->isEnabled() && button->isVisible())
            return button;
    return nullptr;
}

bool GameKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &window_
        || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    return handle(*static_cast<QKeyEvent *>(event));
}

bool GameKeys::handle(QKeyEvent &event)
{
    if (event.type() == QEvent::KeyRelease) {
        repeats_.released(event);
        return false;
    }
    QAbstractButton *button = buttonFor(event);
    if (!button)
        return false;
    // A repeat of a key that stands for a button is used up, so that nothing else acts on it.
    if (!repeats_.isRepeat(event))
        button->click();
    return true;
}

} // namespace nulajka
