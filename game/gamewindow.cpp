#include "game/gamewindow.h"

#include "app/product.h"
#include "framework/accessibleroles.h"
#include "framework/accesskeys.h"
#include "framework/captionstate.h"
#include "framework/errorbox.h"
#include "framework/fonts.h"
#include "framework/inertgroupbox.h"
#include "framework/modaldialog.h"
#include "framework/opaquelabel.h"
#include "framework/programstyle.h"
#include "framework/pushbutton.h"
#include "framework/qttimerdriver.h"
#include "framework/stacking.h"
#include "framework/windowlayout.h"
#include "game/gamekeys.h"
#include "resources/resourcepaths.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <algorithm>

namespace nulajka {

using namespace layout;

namespace {

QFont arial(int pixels)
{
    return pixelFont(QString::fromLatin1(face::Figures), pixels);
}

// For a line of window text that must fit a width laid out for the original face. At 11 px
// the start screen's long second line is 346 px in Tahoma and 339 px in Wine's MS Sans Serif,
// so the window's edge cuts it; FreeSans (Debian's fonts-freefont-ttf) is the nearest packaged
// face that fits it (336 px for 337).
QFont narrowWindowFont()
{
    return pixelFont(QString::fromLatin1(face::NarrowWindow), 11);
}

// Every text the game window shows of its own.
namespace Texts {
const QString Title = QString::fromUtf8(product::Title);
const QString SadFace = QStringLiteral(":-(");
const QString BestScoreMessage = QStringLiteral("Nejlepší skóre je %1!");
const QString ChooseLevel = QStringLiteral("Začněte výběrem požadované úrovně.");
const QString HelpHint
    = QStringLiteral("Popisy jednotlivých úrovní, stejně jako celý herní princip je v nápovědě.");
const QString LevelChoice = QStringLiteral("Výběr úrovně");
const QString Level1 = QStringLiteral("1: Pohodička");
const QString Level2 = QStringLiteral("2: Na střední");
const QString Level3 = QStringLiteral("3: Správce IT");
const QString Level4 = QStringLiteral("4: Ponížení");
const QString Level1Tip
    = QStringLiteral("Nejsnažší hra, Dostupný je našeptávač i zobrazení naklikané hodnoty.");
const QString Level2Tip = QStringLiteral(
    "Střední obtížnost hry, našeptávač je stále zobrazen, naklikaná hodnota již ale nikoliv.");
const QString Level3Tip = QStringLiteral(
    "Nejtěžší možná obtížnost. Nečekejte pomoc od našeptávače ani zobrazení naklikané hodnoty. "
    "Skutečně jen číslo pro převod, řada nul, vlastní um a 20s času.");
const QString GameArea = QStringLiteral("Herní oblast");
const QString LevelBox = QStringLiteral("Úroveň");
const QString StageBox = QStringLiteral("Obtížnost");
const QString ClearBits = QStringLiteral("1->0");
const QString TargetBox = QStringLiteral("Číslo pro převod");
const QString BestScoreBox = QStringLiteral("Nejlepší");
const QString ScoreBox = QStringLiteral("Aktuální");
const QString BitsBox = QStringLiteral("Jedničky a nuly");
const QString ClockBox = QStringLiteral("Zbývající čas kola");
const QString ClickedValueBox = QStringLiteral("Naklikaná hodnota");
const QString GiveUp = QStringLiteral("Vzdát hru");
const QString Pause = QStringLiteral("Pozastavit hru");
const QString BitWeightsBox = QStringLiteral("Našeptávač");
const QString MottoBox = QStringLiteral("Motivace");
// The motto's double space and the split "binár ní" are the game's text as it has always been
// shown: intended as written, not typos to fix.
const QString Motto = QStringLiteral("Svět se dělí na 10  skupin.");
const QString MottoTail = QStringLiteral("Na ty co znají binár ní kód a na ty, co jej neznají.");
const QString GameMenu = QStringLiteral("Hlavní");
const QString Quit = QStringLiteral("Konec");
const QString HelpMenu = QStringLiteral("Nápověda");
const QString Help = QStringLiteral("Nápověda (online)");
const QString About = QStringLiteral("O ") + Title;
const QString BitName = QStringLiteral("Bit s váhou %1");
const QString BitDescription = QStringLiteral("%1, %2"); // the caption, then the bit's key
const QString BitKey = QStringLiteral("klávesa %1"); // the bit's place in the top row
// What a screen reader calls the controls whose captions it would read symbol by symbol ("1
// dvojtečka Pohodička", "1 pomlčka větší 0"); the captions on the screen stay as they are.
const QString Level1Spoken = QStringLiteral("1, Pohodička");
const QString Level2Spoken = QStringLiteral("2, Na střední");
const QString Level3Spoken = QStringLiteral("3, Správce IT");
const QString Level4Spoken = QStringLiteral("4, Ponížení");
const QString ClearBitsSpoken = QStringLiteral("Všechny bity na nulu");
const QString TitleSpoken = QString::fromUtf8(product::SpokenTitle);
// The face and the motto as a screen reader reviewing the window reads them: the face by what it
// is (the help calls it "smajlík"), not "dvojtečka pomlčka levá závorka"; the pun's "10" digit by
// digit, since "deset" loses the joke; the tail's "binár ní" as one word.
const QString SadFaceSpoken = QStringLiteral("Smutný smajlík");
const QString MottoSpoken = QStringLiteral("Svět se dělí na jedna nula skupin.");
const QString MottoTailSpoken
    = QStringLiteral("Na ty, co znají binární kód, a na ty, co jej neznají.");
// Level 3's tool tip, which a screen reader reads as the button's description, with "20s" (heard
// "dvacet s") written out.
const QString Level3TipSpoken
    = QString(Level3Tip).replace(QStringLiteral("20s"), QStringLiteral("20 sekund"));
} // namespace Texts

QString bitCaption(bool set)
{
    return set ? QStringLiteral("1") : QStringLiteral("0");
}

constexpr int MottoTailWidth = 308;
constexpr int BitLeft = 32;
constexpr int BitPitch = 32;
constexpr std::array<const char *, GameRules::BitCount> BitNames { "btn1", "btn2", "btn3", "btn4",
    "btn5", "btn6", "btn7", "btn8" };
// The weights' captions "128" ... "1", each over its bit, in the row "Našeptávač".
constexpr std::array<const char *, GameRules::BitCount> WeightNames { "Label1", "Label3", "Label4",
    "Label7", "Label8", "Label9", "Label10", "Label11" };
constexpr int WeightLeft = BitLeft + 8;

} // namespace

GameWindow::GameWindow(TargetDraw &draw)
    : MainWindow(ClientSize)
    , rules_(draw)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Texts::Title);
    setAccessibleName(Texts::TitleSpoken);
    setWindowIcon(QIcon(QString::fromLatin1(resources::ProgramIcon)));
    setFont(windowFont());
    createControls();
    createMenu();
    bindToRules();
    GameKeyTargets keys { .levels = {}, .bits = {}, .clearBits = clearBitsButton };
    std::copy(levelButtons.begin(), levelButtons.end(), keys.levels.begin());
    std::copy(bitButtons.begin(), bitButtons.end(), keys.bits.begin());
    keys_ = new GameKeys(*this, rules_, std::move(keys));
    endPauseTimer_
        = std::make_unique<QtTimerDriver>(keys_->endPause(), [this] { keys_->endPauseOver(); });
}

GameWindow::~GameWindow() = default;

void GameWindow::createControls()
{
    // The captions that show the game's state are left empty here: bindToRules() fills them
    // in from the rules.
    QWidget *client = clientArea();
    sadFaceLabel = label(client, "Smajl", { 72, 104 }, Texts::SadFace, arial(200));
    sadFaceLabel->setAccessibleName(Texts::SadFaceSpoken);
    bestScoreMessageLabel = label(client, "nejskore", { 40, 344 }, QString(), arial(27));
    chooseLevelLabel = label(client, "Label12", { 8, 56 }, Texts::ChooseLevel);
    helpHintLabel = label(client, "Label13", { 8, 80 }, Texts::HelpHint, narrowWindowFont());
    levelChoice = groupBox(client, "GroupBox1", { 8, 0, 329, 49 }, Texts::LevelChoice);
    levelButtons[0] = button(levelChoice, "Button1", { 8, 16, 75, 25 }, Texts::Level1);
    levelButtons[1] = button(levelChoice, "Button2", { 88, 16, 75, 25 }, Texts::Level2);
    levelButtons[2] = button(levelChoice, "Button3", { 168, 16, 75, 25 }, Texts::Level3);
    levelButtons[3] = button(levelChoice, "Button4", { 248, 16, 75, 25 }, Texts::Level4);
    for (auto [level, spoken] : { std::pair { levelButtons[0], Texts::Level1Spoken },
             std::pair { levelButtons[1], Texts::Level2Spoken },
             std::pair { levelButtons[2], Texts::Level3Spoken },
             std::pair { levelButtons[3], Texts::Level4Spoken } })
        level->setAccessibleName(spoken);
    gameArea = groupBox(client, "GroupBox2", { 8, 56, 329, 321 }, Texts::GameArea);
    gameArea->setFont(windowFont());
    levelBox = groupBox(gameArea, "GroupBox3", { 8, 16, 57, 81 }, Texts::LevelBox);
    levelLabel = label(levelBox, "Uroven", { 16, 16 }, QString(), arial(53));
    stageBox = groupBox(gameArea, "ObtiznostGroupBox", { 72, 16, 65, 49 }, Texts::StageBox);
    stageLabel = label(stageBox, "Label2", { 24, 16 }, QString(), arial(24));
    clearBitsButton = button(gameArea, "Button5", { 72, 72, 65, 25 }, Texts::ClearBits);
    clearBitsButton->setAccessibleName(Texts::ClearBitsSpoken);
    targetBox = groupBox(gameArea, "GroupBox5", { 144, 16, 97, 81 }, Texts::TargetBox);
    targetLabel = label(targetBox, "KPrevoduLabel", { 8, 16 }, QString(), arial(47));
    bestScoreBox = groupBox(gameArea, "GroupBox6", { 248, 16, 73, 41 }, Texts::BestScoreBox);
    bestScoreLabel = label(bestScoreBox, "NejlepsiSkoreLabel", { 16, 16 }, QString(), arial(20));
    scoreBox = groupBox(gameArea, "GroupBox7", { 248, 56, 73, 41 }, Texts::ScoreBox);
    scoreLabel = label(scoreBox, "AktualniSkoreLabel", { 16, 16 }, QString(), arial(20));
    bitsBox = groupBox(gameArea, "GroupBox8", { 8, 104, 313, 65 }, Texts::BitsBox);
    for (int i = 0; i < GameRules::BitCount; ++i) {
        bitButtons[i]
            = button(bitsBox, BitNames[i], { BitLeft + i * BitPitch, 16, 33, 41 }, QString());
        bitButtons[i]->setFont(arial(27));
        bitButtons[i]->setAccessibleName(Texts::BitName.arg(GameRules::BitWeights[i]));
    }
    clockBox = groupBox(gameArea, "GroupBox9", { 8, 224, 201, 57 }, Texts::ClockBox);
    clockBar = named(new QProgressBar(clockBox), "ProgressBar1", { 8, 16, 185, 33 });
    clickedValueBox
        = groupBox(gameArea, "NaklikanaGroupBox", { 216, 224, 105, 57 }, Texts::ClickedValueBox);
    clickedValueLabel = label(clickedValueBox, "NaklikanaLabel", { 24, 16 }, QString(), arial(33));
    giveUpButton = button(gameArea, "Button6", { 64, 288, 75, 25 }, Texts::GiveUp);
    pauseButton = button(gameArea, "Button7", { 192, 288, 75, 25 }, Texts::Pause);
    bitWeightsBox
        = groupBox(gameArea, "NaseptavacGroupBox", { 8, 176, 313, 41 }, Texts::BitWeightsBox);
    for (int i = 0; i < GameRules::BitCount; ++i)
        label(bitWeightsBox, WeightNames[i], { WeightLeft + i * BitPitch, 16 },
            QString::number(GameRules::BitWeights[i]), arial(13));
    mottoBox = groupBox(client, "GroupBox11", { 8, 384, 329, 65 }, Texts::MottoBox);
    mottoLabel = label(mottoBox, "Label5", { 24, 16 }, Texts::Motto, arial(24));
    // Laid out 308 px wide; Arial's stand-ins run 13 px wider at 15 px, onto the box's frame.
    mottoTailLabel = label(mottoBox, "Label6", { 8, 40 }, Texts::MottoTail,
        fittedToWidth(arial(15), Texts::MottoTail, MottoTailWidth));
    mottoLabel->setAccessibleName(Texts::MottoSpoken);
    mottoTailLabel->setAccessibleName(Texts::MottoTailSpoken);
    // Nothing on the screen: it hands the game's lines to a screen reader.
    announcer = new Announcer(client);

    clockBar->setRange(0, GameRules::RoundSeconds);
    clockBar->setTextVisible(false);
    clockBar->setAccessibleName(Texts::ClockBox);
    reportTimeLeft(clockBar);
    reportAsStatusBar(clockBox);

    // Nothing ever enables "Pozastavit hru"; it alone looks greyed inside the inert boxes.
    pauseButton->setEnabled(false);
    keepDisabledLook(pauseButton);

    // Only the first three levels have a tool tip; "4: Ponížení" has none, on purpose.
    for (auto [control, tip] : { std::pair { levelButtons[0], Texts::Level1Tip },
             std::pair { levelButtons[1], Texts::Level2Tip },
             std::pair { levelButtons[2], Texts::Level3Tip } }) {
        control->setToolTip(tip);
        control->setToolTipDuration(ProgramStyle::ToolTipDurationMs);
    }
    levelButtons[2]->setAccessibleDescription(Texts::Level3TipSpoken);

    for (QWidget *parent : std::initializer_list<QWidget *> { client, gameArea, mottoBox })
        stackLabelsBelowControls(parent);

    // Keyboard order: the level buttons, then "1->0", the bits from 128 to 1 and the two
    // buttons at the bottom of the game area.
    QList<QWidget *> tabOrder;
    for (PushButton *level : levelButtons)
        tabOrder << level;
    tabOrder << clearBitsButton;
    for (PushButton *bit : bitButtons)
        tabOrder << bit;
    tabOrder << giveUpButton << pauseButton;
    layout::setTabOrder(tabOrder);
}

void GameWindow::createMenu()
{
    const QStringList bar = withAccessKeys({ Texts::GameMenu, Texts::HelpMenu });
    const QStringList main = withAccessKeys({ Texts::Quit });
    const QStringList help = withAccessKeys({ Texts::Help, Texts::About });

    gameMenu = menuBar()->addMenu(bar[0]);
    gameMenu->setObjectName(QStringLiteral("Hla1"));
    quitAction = gameMenu->addAction(main[0]);
    quitAction->setObjectName(QStringLiteral("Konec1"));
    helpMenu = menuBar()->addMenu(bar[1]);
    helpMenu->setObjectName(QStringLiteral("Npovda1"));
    connect(helpMenu, &QMenu::aboutToShow, this, &GameWindow::helpMenuAboutToShow);
    helpAction = helpMenu->addAction(help[0]);
    helpAction->setObjectName(QStringLiteral("Principhry1"));
    helpAction->setShortcut(QKeySequence(Qt::Key_F1));
    aboutAction = helpMenu->addAction(help[1]);
    aboutAction->setObjectName(QStringLiteral("ONulajka2Fofrik1"));
    standingAction = new QAction(this);
    standingAction->setShortcut(QKeySequence(Qt::Key_F2));
    standingAction->setAutoRepeat(false);
    addAction(standingAction);

    connect(quitAction, &QAction::triggered, this, guarded([this] { quit(); }));
    connect(helpAction, &QAction::triggered, this, guarded([this] { openHelp(); }));
    connect(aboutAction, &QAction::triggered, this, guarded([this] { openAbout(); }));
    connect(standingAction, &QAction::triggered, this,
        guarded([this] { announcements_->sayWhereTheGameStands(); }));
}

template<typename T, typename Show> void GameWindow::bind(const Property<T> &value, Show show)
{
    bindings_.push_back(value.observe(show));
    show(value.get());
}

void GameWindow::bindToRules()
{
    bind(rules_.level(), [this](int level) { levelLabel->setCaption(QString::number(level)); });
    bind(rules_.stage(), [this](int stage) { stageLabel->setCaption(QString::number(stage)); });
    bind(rules_.target(), [this](int target) { targetLabel->setCaption(QString::number(target)); });
    bind(rules_.clickedValue(),
        [this](int value) { clickedValueLabel->setCaption(QString::number(value)); });
    bind(rules_.score(), [this](int score) { scoreLabel->setCaption(QString::number(score)); });
    bind(rules_.bestScore(),
        [this](int score) { bestScoreLabel->setCaption(QString::number(score)); });
    bind(rules_.announcedBestScore(), [this](int score) {
        bestScoreMessageLabel->setCaption(Texts::BestScoreMessage.arg(score));
    });
    for (int i = 0; i < GameRules::BitCount; ++i) {
        // A bit button is named by its weight; a screen reader gets its state as the checked
        // state, announced when it changes, and as the description "0" or "1", followed by
        // the bit's key.
        PushButton *bit = bitButtons[i];
        exposeCaptionAsState(bit);
        const QString key = Texts::BitKey.arg(i + 1);
        bind(rules_.bits()[i], [bit, key](bool set) {
            const QString caption = bitCaption(set);
            bit->setText(caption);
            bit->setAccessibleDescription(Texts::BitDescription.arg(caption, key));
            captionStateChanged(bit);
        });
    }
    bind(rules_.screen(), [this](Screen screen) { showScreen(screen); });
    bind(rules_.stageShown(), [this](bool shown) { stageBox->setVisible(shown); });
    bind(rules_.clickedValueShown(), [this](bool shown) { clickedValueBox->setVisible(shown); });
    bind(rules_.bitWeightsShown(), [this](bool shown) { bitWeightsBox->setVisible(shown); });
    bind(rules_.gameOverShown(), [this](bool shown) {
        bestScoreMessageLabel->setVisible(shown);
        sadFaceLabel->setVisible(shown);
    });
    bind(rules_.secondsIntoRound(), [this](int seconds) { clockBar->setValue(seconds); });
    announcements_ = std::make_unique<GameAnnouncements>(rules_, *announcer);

    clockTimer_ = std::make_unique<QtTimerDriver>(rules_.clockTick(), [this] { rules_.tick(); });
    roundTimer_
        = std::make_unique<QtTimerDriver>(rules_.roundLimit(), [this] { rules_.roundTimeUp(); });

    const std::pair<QAbstractButton *, std::function<void()>> clicks[] = {
        { clearBitsButton, [this] { rules_.clearBits(); } },
        { giveUpButton, [this] { rules_.giveUp(); } },
    };
    for (const auto &[control, handler] : clicks)
        connect(control, &QAbstractButton::clicked, this, guarded(handler));
    for (int i = 0; i < LevelCount; ++i)
        connect(levelButtons[i], &QAbstractButton::clicked, this,
            guarded([this, i] { rules_.chooseLevel(i + 1); }));
    for (int i = 0; i < GameRules::BitCount; ++i)
        connect(bitButtons[i], &QAbstractButton::clicked, this,
            guarded([this, i] { rules_.toggleBit(i); }));

    connect(this, &MainWindow::firstShown, this, guarded([this] {
        // The focus goes to the first control that can take it: "1: Pohodička".
        if (!focusWidget())
            levelButtons[0]->setFocus(Qt::ActiveWindowFocusReason);
    }));
}

void GameWindow::setVisible(bool visible)
{
    if (visible)
        rules_.showStartScreen();
    MainWindow::setVisible(visible);
}

// The game area is shown while a game runs (and, as built, before the first showing); the
// level choice is usable whenever no game runs. The steps keep their order: a game area that
// goes away is disabled before it is hidden, so that its focused control lets go of the focus.
void GameWindow::showScreen(Screen screen)
{
    const bool gameAreaShown = screen == Screen::Game || screen == Screen::Opening;
    const bool levelChoiceUsable = screen != Screen::Game;
    if (gameAreaShown) {
        levelChoice->setEnabled(levelChoiceUsable);
        gameArea->setEnabled(true);
        gameArea->setVisible(true);
        return;
    }
    gameArea->setEnabled(false);
    gameArea->setVisible(false);
    if (levelChoice->isEnabled())
        return;
    levelChoice->setEnabled(true);
    // At a game's end the focused control disappears with the game area while the level
    // choice is still disabled, so Qt finds nowhere to put the focus; give it back to the
    // level buttons so that Enter and Space work at once.
    if (!focusWidget())
        levelButtons[0]->setFocus(Qt::OtherFocusReason);
}

void GameWindow::quit()
{
    close();
}

void GameWindow::openHelp()
{
    if (ModalDialog *window = helpWindow())
        window->showModal();
}

void GameWindow::openAbout()
{
    if (ModalDialog *window = aboutWindow())
        window->showModal();
}

} // namespace nulajka
