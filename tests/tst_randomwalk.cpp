// A seeded random walk of user events against the real windows: clicks at random points of
// whichever window is in front (menus included), Tab, Shift+Tab, Space, Enter, Esc, Alt, plain
// letters and the game's keys (top-row digits, Backspace, F1), typing into the help window's
// address box, menu commands and close boxes, while the game's timers run (sped up). After every
// event the windows must still agree with the rules: the clicked value is the sum of the bits
// shown, the clock is within 0..20, the best score never falls, exactly one of the start, game and
// end screens shows, and no error box is up unless the engine reported a failure. A failure names
// the seed and the event, and gives a shortened event list that replays it:
//   tst_randomwalk -seed <n> -events <count>      another walk
//   tst_randomwalk -replay '<events>'              one event list, as printed by a failure
//   tst_randomwalk -trace ...                      prints each event before it is performed, for
//                                                  a crash, which the walk itself cannot report
#include "app/identity.h"
#include "app/program.h"
#include "framework/application.h"
#include "framework/qttimerdriver.h"
#include "game/gamewindow.h"
#include "game/splitmix64.h"
#include "game/targetdraw.h"
#include "info/aboutwindow.h"
#include "info/helpwindow.h"
#include "tests/support/frameworkprobe.h"
#include "tests/support/gamewindowprobe.h"
#include "tests/support/infowindowprobes.h"
#include "tests/support/seededrandom.h"
#include "tests/support/shrink.h"
#include "tests/support/standinengine.h"
#include "tests/support/testoptions.h"
#ifdef NULAJKA_WALK_REAL_ENGINE
#include "info/engineloader.h"
#include "tests/support/testmain.h"
#endif

#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

using namespace nulajka;
using nulajka::testing::controlsOf;
using nulajka::testing::helpWindowOf;

namespace {

#ifdef NULAJKA_WALK_REAL_ENGINE
constexpr std::size_t DefaultEvents = 600;
#else
constexpr std::size_t DefaultEvents = 20'000;
#endif

struct Options
{
    std::uint64_t seed = 20261215;
    std::size_t events = DefaultEvents;
    QString replay;
    bool trace = false;
} options;

// One thing the player does. Positions are in thousandths of the front window's size, so that
// an event keeps its sense in a shortened list.
struct Event
{
    enum Kind : char {
        Click = 'c', // at x, y of the window in front
        ClickGame = 'g', // at x, y of the game window, also when a modal window blocks it
        Key = 'k', // key with modifiers to the window in front
        Type = 't', // text into the help window's address box, when it is in front
        Menu = 'm', // a menu command of the game window: A(bout), H(elp), K(onec)
        Close = 'x', // the close box of the window in front; of the game window only for x < 100
        Fault = 'f', // the stand-in engine fails its next call
    } kind = Click;
    int x = 0;
    int y = 0;
    int key = 0;
    int modifiers = 0;
    QString text;

    QString encoded() const
    {
        switch (kind) {
        case Click:
        case ClickGame:
            return QStringLiteral("%1%2,%3").arg(QChar(kind)).arg(x).arg(y);
        case Close:
            return QStringLiteral("x%1").arg(x);
        case Key:
            return QStringLiteral("k%1,%2").arg(key, 0, 16).arg(modifiers, 0, 16);
        case Type:
            return QStringLiteral("t") + QString::fromLatin1(text.toUtf8().toHex());
        case Menu:
            return QStringLiteral("m") + text;
        default:
            return QString(QChar(kind));
        }
    }
    static std::optional<Event> decoded(const QString &code)
    {
        if (code.isEmpty())
            return std::nullopt;
        Event event;
        event.kind = Kind(code[0].toLatin1());
        const QString rest = code.mid(1);
        switch (event.kind) {
        case Click:
        case ClickGame:
            event.x = rest.section(QLatin1Char(','), 0, 0).toInt();
            event.y = rest.section(QLatin1Char(','), 1, 1).toInt();
            return event;
        case Key:
            event.key = rest.section(QLatin1Char(','), 0, 0).toInt(nullptr, 16);
            event.modifiers = rest.section(QLatin1Char(','), 1, 1).toInt(nullptr, 16);
            return event;
        case Type:
            event.text = QString::fromUtf8(QByteArray::fromHex(rest.toLatin1()));
            return event;
        case Menu:
            event.text = rest;
            return event;
        case Close:
            event.x = rest.toInt();
            return event;
        case Fault:
            return event;
        }
        return std::nullopt;
    }
};

QString encoded(const std::vector<Event> &events)
{
    QStringList codes;
    for (const Event &event : events)
        codes << event.encoded();
    return codes.join(QLatin1Char(' '));
}

std::vector<Event> decoded(const QString &text)
{
    std::vector<Event> events;
    for (const QString &code : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (const auto event = Event::decoded(code))
            events.push_back(*event);
    return events;
}

using Random = nulajka::testing::SeededRandom;
using nulajka::testing::StandInEngine;

std::vector<Event> randomEvents(std::uint64_t seed, std::size_t count)
{
    static const int keys[] = { Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Return,
        Qt::Key_Enter, Qt::Key_Escape, Qt::Key_H, Qt::Key_N, Qt::Key_K, Qt::Key_O, Qt::Key_A,
        Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right, Qt::Key_F4,
        // the game's own keys: bits and levels by the top row's digits, "1->0", the help
        Qt::Key_1, Qt::Key_4, Qt::Key_5, Qt::Key_8, Qt::Key_Backspace, Qt::Key_F1 };
    static const char *const texts[] = { "", "x", "http://", "about:blank", "nápověda", "  ",
        "http://127.0.0.1:9/", "%%", "ftp://a", "javascript:void(0)" };
    Random random(seed);
    std::vector<Event> events;
    events.reserve(count);
    while (events.size() < count) {
        const int roll = random.below(100);
        Event event;
        event.kind = Event::Click;
        if (roll < 45) {
            event.x = random.below(1000);
            event.y = random.below(1000);
        } else if (roll < 50) {
            event.kind = Event::ClickGame;
            event.x = random.below(1000);
            event.y = random.below(1000);
        } else if (roll < 85) {
            event.kind = Event::Key;
            event.key = keys[random.below(int(std::size(keys)))];
            const int modifier = random.below(10);
            event.modifiers = modifier < 2 ? int(Qt::AltModifier)
                : modifier < 3             ? int(Qt::ShiftModifier)
                                           : 0;
        } else if (roll < 90) {
            event.kind = Event::Type;
            event.text = QString::fromUtf8(texts[random.below(int(std::size(texts)))]);
        } else if (roll < 95) {
            event.kind = Event::Menu;
            const int which = random.below(10);
            event.text = which < 5 ? QStringLiteral("A")
                : which < 9        ? QStringLiteral("H")
                                   : QStringLiteral("K");
        } else if (roll < 99) {
            event.kind = Event::Close;
            event.x = random.below(1000);
        } else {
            event.kind = Event::Fault;
        }
        events.push_back(event);
    }
    return events;
}

class FixedDraw : public TargetDraw
{
public:
    int draw() override { return int(random_.below(255)); }

private:
    Random random_ { 7 };
};

// Every engine result passes through here: an error box is due only to a failure.
class CountingEngine : public BrowserEngine
{
public:
    CountingEngine(std::unique_ptr<BrowserEngine> inner, int *failures, bool *failNext)
        : inner_(std::move(inner))
        , failures_(failures)
        , failNext_(failNext)
    { }
    QWidget *view() override { return inner_->view(); }
    BrowserResult navigate(const QString &address) override
    {
        return counted(inner_->navigate(address));
    }
    BrowserResult goBack() override { return counted(inner_->goBack()); }
    BrowserResult goForward() override { return counted(inner_->goForward()); }
    BrowserResult stop() override { return counted(inner_->stop()); }
    BrowserResult refresh() override { return counted(inner_->refresh()); }

private:
    BrowserResult counted(BrowserResult result)
    {
        if (*failNext_) {
            *failNext_ = false;
            result = BrowserResult::failedWith(
                BrowserFailure::Failed, QStringLiteral("Zkušební porucha"));
        }
        if (result.failed())
            ++*failures_;
        return result;
    }

    std::unique_ptr<BrowserEngine> inner_;
    int *failures_;
    bool *failNext_;
};

// The program's three windows, played by a list of events; stops at the first broken rule.
class Walk : public QObject
{
public:
    explicit Walk(std::vector<Event> events)
        : events_(std::move(events))
    {
        qApp->installEventFilter(this);
        start();
    }

    // The index of the event after which a rule was found broken, and what was broken.
    struct Failure
    {
        std::size_t after;
        QString message;
    };

    std::optional<Failure> run()
    {
        window_->show();
        if (!QTest::qWaitForWindowExposed(window_.get()))
            return Failure { 0, QStringLiteral("the game window was not shown") };
        QEventLoop loop;
        loop_ = &loop;
        QTimer::singleShot(0, this, [this] { step(); });
        loop.exec();
        loop_ = nullptr;
        return failure_;
    }

    // The program's windows, as at a start of the program.
    void start()
    {
        window_ = createGameWindows(
            draw_,
            [this](QWidget *parent) {
#ifdef NULAJKA_WALK_REAL_ENGINE
                std::unique_ptr<BrowserEngine> inner = webEngineFactory()(parent);
#else
                std::unique_ptr<BrowserEngine> inner
                    = std::make_unique<StandInEngine>(parent, nullptr);
#endif
                return std::make_unique<CountingEngine>(
                    std::move(inner), &engineFailures_, &failNext_);
            },
#ifdef NULAJKA_WALK_REAL_ENGINE
            loadWebEngineInBackground);
#else
            // Ready a moment later, as the real engine's libraries are, so that events also come
            // while the help's first opening waits for its engine.
            [](QObject *context, std::function<void()> ready) {
                QTimer::singleShot(20, context, std::move(ready));
            });
#endif
        help_ = helpWindowOf(*window_);
        // Rounds of 200 ms and ticks of 10 ms, so that rounds also end while the walk runs.
        nulajka::testing::GameWindowProbe(*window_).setTimerSpeedUp(100);
        best_ = 0;
        endSeen_ = false;
        inGame_ = false;
    }

    std::size_t delivered() const
    {
        return next_;
    }
    int errorBoxes() const
    {
        return errorBoxes_;
    }
    int games() const
    {
        return games_;
    }
    int starts() const
    {
        return starts_;
    }
    int openings() const
    {
        return openings_;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("errorBox"))
            ++errorBoxes_;
        return false;
    }

private:
    QWidget *front() const
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            return popup;
        if (QWidget *modal = QApplication::activeModalWidget())
            return modal;
        return window_.get();
    }

    void step()
    {
        // QTest's clicks and keys turn the event loop once themselves: a step due then waits
        // for the event to end. Inside a modal window's own loop, opened by the event, it runs.
        const int level = QThread::currentThread()->loopLevel();
        if (!performing_.empty() && level <= performing_.back()) {
            QTimer::singleShot(0, this, [this] { step(); });
            return;
        }
        if (!failure_) {
            if (const QString broken = brokenRule(); !broken.isEmpty())
                failure_ = Failure { next_ == 0 ? 0 : next_ - 1, broken };
        }
        if (failure_ || next_ >= events_.size()) {
            // Unwind: close whatever is open, then leave.
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            if (QWidget *modal = QApplication::activeModalWidget()) {
                modal->close();
                QTimer::singleShot(0, this, [this] { step(); });
                return;
            }
            // A help window getting ready opens in a moment, and is closed then.
            if (help_ && nulajka::testing::gettingReady(*help_)) {
                QTimer::singleShot(1, this, [this] { step(); });
                return;
            }
            if (loop_)
                loop_->quit();
            return;
        }
        const Event event = events_[next_++];
        // The next step is queued first, so that it also runs in the event loop of a modal
        // window this event may open.
        QTimer::singleShot(0, this, [this] { step(); });
        if (options.trace)
            std::fprintf(stderr, "event #%zu %s\n", next_ - 1, qPrintable(event.encoded()));
        performing_.push_back(level);
        perform(event);
        performing_.pop_back();
    }

    void perform(const Event &event)
    {
        QWidget *window = front();
        auto at = [](QWidget *target, const Event &event) {
            return QPoint(target->width() * event.x / 1000, target->height() * event.y / 1000);
        };
        switch (event.kind) {
        case Event::Click:
        case Event::ClickGame: {
            QWidget *target = event.kind == Event::ClickGame ? window_.get() : window;
            // Through the window system, as a real click: modality and popups apply.
            QTest::mouseClick(target->windowHandle(), Qt::LeftButton, {}, at(target, event));
            break;
        }
        case Event::Key:
            QTest::keyClick(
                window->windowHandle(), Qt::Key(event.key), Qt::KeyboardModifiers(event.modifiers));
            break;
        case Event::Type:
            if (window == help_ && controlsOf(*help_).addressBox->isVisible()) {
                controlsOf(*help_).addressBox->setFocus();
                for (const QChar character : event.text) {
                    if (character.unicode() < 0x80)
                        QTest::keyClick(controlsOf(*help_).addressBox, character.toLatin1());
                    else // QTest spells out ASCII only
                        QTest::sendKeyEvent(QTest::Click, controlsOf(*help_).addressBox,
                            Qt::Key_unknown, QString(character), {});
                }
            }
            break;
        case Event::Menu:
            if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
                break; // the menu cannot be reached then
            ++openings_;
            if (event.text == QLatin1String("A"))
                controlsOf(*window_).aboutAction->trigger();
            else if (event.text == QLatin1String("H"))
                controlsOf(*window_).helpAction->trigger();
            else
                controlsOf(*window_).quitAction->trigger();
            break;
        case Event::Close:
            // The game window's close box only while it takes input.
            if (window != window_.get() || (!QApplication::activeModalWidget() && event.x < 100))
                window->close();
            break;
        case Event::Fault:
            failNext_ = true;
            break;
        }
    }

    QString brokenRule()
    {
        if (window_->isHidden()) {
            // "Konec" or the close box ended the program; the player starts it again.
            ++starts_;
            start();
            window_->show();
        }
        int sum = 0;
        for (int bit = 0; bit < 8; ++bit) {
            const QString caption = controlsOf(*window_).bitButtons[bit]->text();
            if (caption != QLatin1String("0") && caption != QLatin1String("1"))
                return QStringLiteral("bit %1 shows \"%2\"").arg(bit).arg(caption);
            sum += caption == QLatin1String("1") ? 128 >> bit : 0;
        }
        if (controlsOf(*window_).clickedValueLabel->text() != QString::number(sum))
            return QStringLiteral("clicked value %1, bits shown %2")
                .arg(controlsOf(*window_).clickedValueLabel->text())
                .arg(sum);
        const int clock = controlsOf(*window_).clockBar->value();
        if (clock < 0 || clock > 20)
            return QStringLiteral("clock at %1").arg(clock);
        const int best = controlsOf(*window_).bestScoreLabel->text().toInt();
        if (best < best_)
            return QStringLiteral("best score fell from %1 to %2").arg(best_).arg(best);
        best_ = best;
        const bool area = !controlsOf(*window_).gameArea->isHidden()
            && controlsOf(*window_).gameArea->isEnabled();
        const bool face = !controlsOf(*window_).sadFaceLabel->isHidden()
            && !controlsOf(*window_).bestScoreMessageLabel->isHidden();
        const bool choice = controlsOf(*window_).levelChoice->isEnabled();
        const bool game = area && !choice;
        const bool start = !area && controlsOf(*window_).gameArea->isHidden() && choice
            && controlsOf(*window_).sadFaceLabel->isHidden()
            && controlsOf(*window_).bestScoreMessageLabel->isHidden();
        const bool end = !area && controlsOf(*window_).gameArea->isHidden() && choice && face;
        if (int(game) + int(start) + int(end) != 1)
            return QStringLiteral("screens: start %1, game %2, end %3")
                .arg(start)
                .arg(game)
                .arg(end);
        if (start && endSeen_)
            return QStringLiteral("the start screen came back after a game");
        if (game && !inGame_)
            ++games_;
        inGame_ = game;
        endSeen_ = endSeen_ || end;
        if (errorBoxes_ > engineFailures_)
            return QStringLiteral("%1 error boxes for %2 engine failures")
                .arg(errorBoxes_)
                .arg(engineFailures_);
        return {};
    }

    std::vector<Event> events_;
    FixedDraw draw_;
    std::unique_ptr<GameWindow> window_;
    HelpWindow *help_ = nullptr;
    QEventLoop *loop_ = nullptr;
    std::size_t next_ = 0;
    std::vector<int> performing_; // the event loop levels of the events being performed
    std::optional<Failure> failure_;
    int best_ = 0;
    bool endSeen_ = false;
    bool inGame_ = false;
    int games_ = 0;
    int starts_ = 1;
    int openings_ = 0;
    int errorBoxes_ = 0;
    int engineFailures_ = 0;
    bool failNext_ = false;
};

std::optional<Walk::Failure> replay(const std::vector<Event> &events)
{
    Walk walk(events);
    return walk.run();
}

// A shorter list that still breaks a rule, within 300 replays.
std::vector<Event> shortened(std::vector<Event> events)
{
    std::size_t replaysLeft = 300;
    const auto failedAfter = [](const std::vector<Event> &candidate) {
        const auto failure = replay(candidate);
        return failure ? std::optional(failure->after + 1) : std::nullopt;
    };
    return testing::shrink(std::move(events), testing::erased<Event>, failedAfter, replaysLeft);
}

} // namespace

class TestRandomWalk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void walk()
    {
        const std::vector<Event> events = options.replay.isEmpty()
            ? randomEvents(options.seed, options.events)
            : decoded(options.replay);
        Walk walk(events);
        const auto failure = walk.run();
        qInfo("seed %llu: %zu events delivered, %d starts, %d games, %d menu openings, %d error "
              "boxes",
            static_cast<unsigned long long>(options.seed), walk.delivered(), walk.starts(),
            walk.games(), walk.openings(), walk.errorBoxes());
        if (!failure)
            return;
        const std::vector<Event> played(events.begin(), events.begin() + failure->after + 1);
        const std::vector<Event> shorter = shortened(played);
        QFAIL(qPrintable(
            QStringLiteral("seed %1, event #%2 (%3): %4\nshortened to %5 events; replay with:\n"
                           "  tst_randomwalk -replay '%6'")
                .arg(options.seed)
                .arg(failure->after)
                .arg(events[failure->after].encoded(), failure->message)
                .arg(shorter.size())
                .arg(encoded(shorter))));
    }
};

int main(int argc, char **argv)
{
    testing::TestOptions own(argc, argv, { "-seed", "-events", "-replay" }, { "-trace" });
    options.trace = own.has("-trace");
    if (const auto seed = own.value("-seed"))
        options.seed = std::stoull(*seed);
    if (const auto events = own.value("-events"))
        options.events = std::stoull(*events);
    if (const auto replay = own.value("-replay"))
        options.replay = QString::fromStdString(*replay);
#ifdef NULAJKA_WALK_REAL_ENGINE
    testing::PrivateXdgHomes homes;
    setWebEngineEnvironment();
#endif
    Application application(argc, argv, nulajka::programIdentity());
    TestRandomWalk test;
    return QTest::qExec(&test, own.argc(), own.argv());
}

#include "tst_randomwalk.moc"
