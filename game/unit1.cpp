/*
 * Builds the game window and ties it to the rules model it holds as a member. Construction creates
 * the controls, then the menu, and last the bindings, which copy the rules' present values into
 * the controls and keep them up to date. From then on control runs in a loop: a click or an
 * expired timer calls a method of the rules, the rules write their properties, and the listeners
 * registered here redraw the captions, boxes and progress bar. The bindings use the control
 * pointers at once, so they can't come before the controls.
 */
#include "unit1.h"

#include "accesskeys.h"
#include "errorbox.h"
#include "fonts.h"
#include "formlayout.h"
#include "formstyle.h"
#include "formtimer.h"
#include "inertgroupbox.h"
#include "modalform.h"
#include "opaquelabel.h"
#include "pushbutton.h"
#include "resourcepaths.h"
#include "stacking.h"
#include "togglecaption.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>

using namespace nulajka;
using namespace nulajka::layout;

namespace {

// Every text the game window shows of its own.
namespace Texts {
const QString Title = QStringLiteral("Nulajka 2: Fofrik");
const QString Smajl = QStringLiteral(":-(");
const QString Nejskore = QStringLiteral("Nejlepší skóre je %1!");
const QString Label12 = QStringLiteral("Začněte výběrem požadované úrovně.");
const QString Label13
    = QStringLiteral("Popisy jednotlivých úrovní, stejně jako celý herní princip je v nápovědě.");
const QString GroupBox1 = QStringLiteral("Výběr úrovně");
const QString Button1 = QStringLiteral("1: Pohodička");
const QString Button2 = QStringLiteral("2: Na střední");
const QString Button3 = QStringLiteral("3: Správce IT");
const QString Button4 = QStringLiteral("4: Ponížení");
const QString Button1Tip
    = QStringLiteral("Nejsnažší hra, Dostupný je našeptávač i zobrazení naklikané hodnoty.");
const QString Button2Tip = QStringLiteral(
    "Střední obtížnost hry, našeptávač je stále zobrazen, naklikaná hodnota již ale nikoliv.");
// The round length is written out as 20s and does not follow GameRules::RoundSeconds, so a change
// to one needs a change to the other.
const QString Button3Tip = QStringLiteral(
    "Nejtěžší možná obtížnost. Nečekejte pomoc od našeptávače ani zobrazení naklikané hodnoty. "
    "Skutečně jen číslo pro převod, řada nul, vlastní um a 20s času.");
const QString GroupBox2 = QStringLiteral("Herní oblast");
const QString GroupBox3 = QStringLiteral("Úroveň");
const QString ObtiznostGroupBox = QStringLiteral("Obtížnost");
const QString Button5 = QStringLiteral("1->0");
const QString GroupBox5 = QStringLiteral("Číslo pro převod");
const QString GroupBox6 = QStringLiteral("Nejlepší");
const QString GroupBox7 = QStringLiteral("Aktuální");
const QString GroupBox8 = QStringLiteral("Jedničky a nuly");
const QString GroupBox9 = QStringLiteral("Zbývající čas kola");
const QString NaklikanaGroupBox = QStringLiteral("Naklikaná hodnota");
const QString Button6 = QStringLiteral("Vzdát hru");
const QString Button7 = QStringLiteral("Pozastavit hru");
const QString NaseptavacGroupBox = QStringLiteral("Našeptávač");
const QString GroupBox11 = QStringLiteral("Motivace");
const QString Label5 = QStringLiteral("Svět se dělí na 10  skupin.");
const QString Label6 = QStringLiteral("Na ty co znají binár ní kód a na ty, co jej neznají.");
// The menu captions carry no access keys here; createMenu() passes them through withAccessKeys().
const QString Hla1 = QStringLiteral("Hlavní");
const QString Konec1 = QStringLiteral("Konec");
const QString Npovda1 = QStringLiteral("Nápověda");
const QString Principhry1 = QStringLiteral("Nápověda (online)");
const QString ONulajka2Fofrik1 = QStringLiteral("O Nulajka 2: Fofrik");
const QString BitName = QStringLiteral("Bit s váhou %1");
} // namespace Texts

// QString::number() ignores the locale, so scores and targets appear as bare digits without group
// separators.
QString number(int value)
{
    return QString::number(value);
}

// Serves both the first filling of a bit button and its later changes, so the two can't drift
// apart.
QString bitCaption(bool set)
{
    return set ? QStringLiteral("1") : QStringLiteral("0");
}

// Bit i starts at BitLeft + i * BitPitch: bit 0 at 32, bit 7 at 32 + 7 * 32 = 256. The buttons are
// 33 wide, one more than the pitch, so neighbours overlap by one pixel.
constexpr int BitLeft = 32;
constexpr int BitPitch = 32;
// Object names count from 1 but the array from 0: "btn1" belongs to index 0, the same index that
// selects the bit in GameRules::BitWeights and rules_.bits.
constexpr std::array<const char *, GameRules::BitCount> BitNames { "btn1", "btn2", "btn3", "btn4",
    "btn5", "btn6", "btn7", "btn8" };
// Plain character pointers let the table below be constexpr. The caption is later read as Latin-1,
// so it must stay within that character set.
struct WeightLabel
{
    const char *name;
    int left;
    const char *caption;
};
// Each left edge is that of the bit button with the same index plus 8: 40 for 32, 72 for 64, up to
// 264 for 256. Both parent boxes start at the same x, so the weights line up with the buttons. The
// captions are written out, so they do not follow a change to GameRules::BitWeights, and the
// offsets do not follow BitLeft or BitPitch.
constexpr std::array<WeightLabel, GameRules::BitCount> WeightLabels { {
    { "Label1", 40, "128" },
    { "Label3", 72, "64" },
    { "Label4", 104, "32" },
    { "Label7", 136, "16" },
    { "Label8", 168, "8" },
    { "Label9", 200, "4" },
    { "Label10", 232, "2" },
    { "Label11", 264, "1" },
} };

} // namespace

// The control pointers have no initial values; createControls() must assign them before
// bindToRules() uses them.
TForm1::TForm1(TargetDraw &draw)
    : MainForm(QSize(345, 457))
    , rules_(draw)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Texts::Title);
    setWindowIcon(QIcon(QString::fromLatin1(resources::ProgramIcon)));
    setFont(windowFont());
    createControls();
    createMenu();
    bindToRules();
}

TForm1::~TForm1() = default;

// Coordinates are relative to the parent named in each call, so moving a group box moves its
// contents along. The Qt parent owns each control; the pointers kept in the members are for access
// only and must not be deleted.
void TForm1::createControls()
{
    // The captions that show the game's state are left empty here: bindToRules() fills them
    // in from the rules.
    QWidget *client = clientArea();
    // These four labels are siblings of GroupBox2 and lie within its rectangle, which spans 8 to
    // 337 across and 56 to 377 down. They share that space with the game area rather than having
    // their own.
    Smajl = label(client, "Smajl", { 72, 104 }, Texts::Smajl, arial(200));
    nejskore = label(client, "nejskore", { 40, 344 }, QString(), arial(27));
    Label12 = label(client, "Label12", { 8, 56 }, Texts::Label12);
    Label13 = label(client, "Label13", { 8, 80 }, Texts::Label13);
    GroupBox1 = groupBox(client, "GroupBox1", { 8, 0, 329, 49 }, Texts::GroupBox1);
    Button1 = button(GroupBox1, "Button1", { 8, 16, 75, 25 }, Texts::Button1);
    Button2 = button(GroupBox1, "Button2", { 88, 16, 75, 25 }, Texts::Button2);
    Button3 = button(GroupBox1, "Button3", { 168, 16, 75, 25 }, Texts::Button3);
    Button4 = button(GroupBox1, "Button4", { 248, 16, 75, 25 }, Texts::Button4);
    GroupBox2 = groupBox(client, "GroupBox2", { 8, 56, 329, 321 }, Texts::GroupBox2);
    GroupBox2->setFont(windowFont());
    GroupBox3 = groupBox(GroupBox2, "GroupBox3", { 8, 16, 57, 81 }, Texts::GroupBox3);
    Uroven = label(GroupBox3, "Uroven", { 16, 16 }, QString(), arial(53));
    ObtiznostGroupBox
        = groupBox(GroupBox2, "ObtiznostGroupBox", { 72, 16, 65, 49 }, Texts::ObtiznostGroupBox);
    Label2 = label(ObtiznostGroupBox, "Label2", { 24, 16 }, QString(), arial(24));
    Button5 = button(GroupBox2, "Button5", { 72, 72, 65, 25 }, Texts::Button5);
    GroupBox5 = groupBox(GroupBox2, "GroupBox5", { 144, 16, 97, 81 }, Texts::GroupBox5);
    KPrevoduLabel = label(GroupBox5, "KPrevoduLabel", { 8, 16 }, QString(), arial(47));
    GroupBox6 = groupBox(GroupBox2, "GroupBox6", { 248, 16, 73, 41 }, Texts::GroupBox6);
    NejlepsiSkoreLabel = label(GroupBox6, "NejlepsiSkoreLabel", { 16, 16 }, QString(), arial(20));
    GroupBox7 = groupBox(GroupBox2, "GroupBox7", { 248, 56, 73, 41 }, Texts::GroupBox7);
    AktualniSkoreLabel = label(GroupBox7, "AktualniSkoreLabel", { 16, 16 }, QString(), arial(20));
    GroupBox8 = groupBox(GroupBox2, "GroupBox8", { 8, 104, 313, 65 }, Texts::GroupBox8);
    for (int i = 0; i < GameRules::BitCount; ++i) {
        bitButtons[i]
            = button(GroupBox8, BitNames[i], { BitLeft + i * BitPitch, 16, 33, 41 }, QString());
        bitButtons[i]->setFont(arial(27));
        // The name holds the weight alone, so it stays the same when the bit flips; the state is
        // exposed separately in bindToRules().
        bitButtons[i]->setAccessibleName(Texts::BitName.arg(GameRules::BitWeights[i]));
    }
    GroupBox9 = groupBox(GroupBox2, "GroupBox9", { 8, 224, 201, 57 }, Texts::GroupBox9);
    ProgressBar1 = named(new QProgressBar(GroupBox9), "ProgressBar1", { 8, 16, 185, 33 });
    NaklikanaGroupBox
        = groupBox(GroupBox2, "NaklikanaGroupBox", { 216, 224, 105, 57 }, Texts::NaklikanaGroupBox);
    NaklikanaLabel = label(NaklikanaGroupBox, "NaklikanaLabel", { 24, 16 }, QString(), arial(33));
    Button6 = button(GroupBox2, "Button6", { 64, 288, 75, 25 }, Texts::Button6);
    Button7 = button(GroupBox2, "Button7", { 192, 288, 75, 25 }, Texts::Button7);
    NaseptavacGroupBox
        = groupBox(GroupBox2, "NaseptavacGroupBox", { 8, 176, 313, 41 }, Texts::NaseptavacGroupBox);
    // No pointers to these labels are kept: their text never changes here, and they appear and
    // vanish with their group box.
    for (const WeightLabel &weight : WeightLabels)
        label(NaseptavacGroupBox, weight.name, { weight.left, 16 }, QLatin1String(weight.caption),
            arial(13));
    GroupBox11 = groupBox(client, "GroupBox11", { 8, 384, 329, 65 }, Texts::GroupBox11);
    Label5 = label(GroupBox11, "Label5", { 24, 16 }, Texts::Label5, arial(24));
    Label6 = label(GroupBox11, "Label6", { 8, 40 }, Texts::Label6, arial(15));

    // Has to precede the binding of secondsIntoRound, because QProgressBar ignores a value outside
    // its current range.
    ProgressBar1->setRange(0, GameRules::RoundSeconds);
    ProgressBar1->setTextVisible(false);

    // Nothing ever enables "Pozastavit hru"; it alone looks greyed inside the inert boxes.
    Button7->setEnabled(false);
    keepDisabledLook(Button7);

    // One filter object serves the three buttons and is owned by the window. Button4 gets no tip.
    auto *toolTips = new ToolTipTiming(this);
    for (auto [control, tip] : { std::pair { Button1, Texts::Button1Tip },
             std::pair { Button2, Texts::Button2Tip }, std::pair { Button3, Texts::Button3Tip } }) {
        control->setToolTip(tip);
        control->installEventFilter(toolTips);
    }

    // Runs after the children of these parents have been created. In the client area the labels
    // overlap GroupBox2, so the stacking order decides which of them the player sees.
    for (QWidget *parent : std::initializer_list<QWidget *> { client, GroupBox2, GroupBox11 })
        stackLabelsBelowControls(parent);

    // Keyboard order: the level buttons, then "1->0", the bits from 128 to 1 and the two
    // buttons at the bottom of the game area.
    QList<QWidget *> tabOrder { Button1, Button2, Button3, Button4, Button5 };
    for (PushButton *bit : bitButtons)
        tabOrder << bit;
    tabOrder << Button6 << Button7;
    // setTabOrder() places its second widget right after its first, so the pairs must be linked
    // from front to back. The 15 buttons take 14 calls; Button7 is in the chain, but a disabled
    // control is passed over.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void TForm1::createMenu()
{
    // Each call takes the captions that are on view together: the bar, then each menu. The results
    // are picked by position below, so the order within each list matters.
    const QStringList bar = withAccessKeys({ Texts::Hla1, Texts::Npovda1 });
    const QStringList main = withAccessKeys({ Texts::Konec1 });
    const QStringList help = withAccessKeys({ Texts::Principhry1, Texts::ONulajka2Fofrik1 });

    Hla1 = menuBar()->addMenu(bar[0]);
    Hla1->setObjectName(QStringLiteral("Hla1"));
    Konec1 = Hla1->addAction(main[0]);
    Konec1->setObjectName(QStringLiteral("Konec1"));
    Npovda1 = menuBar()->addMenu(bar[1]);
    Npovda1->setObjectName(QStringLiteral("Npovda1"));
    Principhry1 = Npovda1->addAction(help[0]);
    Principhry1->setObjectName(QStringLiteral("Principhry1"));
    ONulajka2Fofrik1 = Npovda1->addAction(help[1]);
    ONulajka2Fofrik1->setObjectName(QStringLiteral("ONulajka2Fofrik1"));

    connect(Konec1, &QAction::triggered, this, guarded([this] { Konec1Click(); }));
    connect(Principhry1, &QAction::triggered, this, guarded([this] { Principhry1Click(); }));
    connect(
        ONulajka2Fofrik1, &QAction::triggered, this, guarded([this] { ONulajka2Fofrik1Click(); }));
}

// Listeners hear changes only, not the value a property already holds, so show is also called once
// directly. Without that call a control would stay blank until the first change. Whatever show
// touches must therefore exist already.
template<typename T, typename Show> void TForm1::bind(Property<T> &value, Show show)
{
    bindings_.push_back(value.observe(show));
    show(value.get());
}

// Meant to run once per window: a second run would register each listener and connect each click
// again, so one click on a bit would toggle it twice.
void TForm1::bindToRules()
{
    bind(rules_.level, [this](int level) { Uroven->setCaption(number(level)); });
    bind(rules_.stage, [this](int stage) { Label2->setCaption(number(stage)); });
    bind(rules_.target, [this](int target) { KPrevoduLabel->setCaption(number(target)); });
    bind(rules_.clickedValue, [this](int value) { NaklikanaLabel->setCaption(number(value)); });
    bind(rules_.score, [this](int score) { AktualniSkoreLabel->setCaption(number(score)); });
    bind(rules_.bestScore, [this](int score) { NejlepsiSkoreLabel->setCaption(number(score)); });
    bind(rules_.announcedBestScore,
        [this](int score) { nejskore->setCaption(Texts::Nejskore.arg(score)); });
    // The bits don't go through bind(), because their first filling differs from a change: it sets
    // text and description but does not call captionStateChanged().
    for (int i = 0; i < GameRules::BitCount; ++i) {
        // A bit button is named by its weight; a screen reader gets its state as the checked
        // state, announced when it changes, and as the description "0" or "1".
        PushButton *bit = bitButtons[i];
        exposeCaptionAsState(bit);
        // captionStateChanged() comes last, when the text and the description already hold the new
        // state. The lambda captures the button pointer by value, since the loop variable is gone
        // by the time it runs.
        bindings_.push_back(rules_.bits[i].observe([bit](bool set) {
            const QString caption = bitCaption(set);
            bit->setText(caption);
            bit->setAccessibleDescription(caption);
            captionStateChanged(bit);
        }));
        bit->setText(bitCaption(rules_.bits[i]));
        bit->setAccessibleDescription(bit->text());
    }
    bind(rules_.screen, [this](Screen screen) { showScreen(screen); });
    // These three boxes are children of GroupBox2, so making one visible while the game area is
    // hidden only takes effect once the area is shown.
    bind(rules_.stageShown, [this](bool shown) { ObtiznostGroupBox->setVisible(shown); });
    bind(rules_.clickedValueShown, [this](bool shown) { NaklikanaGroupBox->setVisible(shown); });
    bind(rules_.bitWeightsShown, [this](bool shown) { NaseptavacGroupBox->setVisible(shown); });
    // Both labels are children of the client area, not of GroupBox2, so hiding the game area does
    // not hide them.
    bind(rules_.gameOverShown, [this](bool shown) {
        nejskore->setVisible(shown);
        Smajl->setVisible(shown);
    });
    bind(rules_.secondsIntoRound, [this](int seconds) { ProgressBar1->setValue(seconds); });

    // The rules own the timer descriptions, with their enabled flags and intervals; the window
    // supplies real time and reports each expiry back to them.
    Timer1 = std::make_unique<FormTimer>(rules_.clockTick, [this] { rules_.tick(); });
    KonecKolaTimer
        = std::make_unique<FormTimer>(rules_.roundLimit, [this] { rules_.roundTimeUp(); });

    // std::function gives the differing lambdas one type, so that a single loop can connect them.
    // Button7 has no entry because it stays disabled.
    const std::pair<QAbstractButton *, std::function<void()>> clicks[] = {
        { Button1, [this] { rules_.chooseLevel(1); } },
        { Button2, [this] { rules_.chooseLevel(2); } },
        { Button3, [this] { rules_.chooseLevel(3); } },
        { Button4, [this] { rules_.chooseLevel(4); } },
        { Button5, [this] { rules_.clearBits(); } },
        { Button6, [this] { rules_.giveUp(); } },
    };
    for (const auto &[control, handler] : clicks)
        connect(control, &QAbstractButton::clicked, this, guarded(handler));
    // The index is captured by value, so each button keeps its own bit. The click does not touch
    // the caption; that follows when rules_.bits[i] reports a change.
    for (int i = 0; i < GameRules::BitCount; ++i)
        connect(bitButtons[i], &QAbstractButton::clicked, this,
            guarded([this, i] { rules_.toggleBit(i); }));

    // The rules go first because they may switch the screen, and with it which controls can take
    // the focus. A focus that is already set is left alone.
    connect(this, &MainForm::activated, this, guarded([this] {
        rules_.firstActivation();
        // The focus goes to the first control that can take it: "1: Pohodička".
        if (!focusWidget())
            Button1->setFocus(Qt::ActiveWindowFocusReason);
    }));
}

// The game area is shown while a game runs (and, as built, before the first activation); the
// level choice is usable whenever no game runs. The steps keep their order: a game area that
// goes away is disabled before it is hidden, so that its focused control lets go of the focus.
void TForm1::showScreen(Screen screen)
{
    // Opening makes both values true, so both boxes are enabled. Game gives true and false, which
    // locks the level choice during play; other screens give false and true.
    const bool gameArea = screen == Screen::Game || screen == Screen::Opening;
    const bool levelChoice = screen != Screen::Game;
    if (gameArea) {
        GroupBox1->setEnabled(levelChoice);
        GroupBox2->setEnabled(true);
        GroupBox2->setVisible(true);
        return;
    }
    GroupBox2->setEnabled(false);
    GroupBox2->setVisible(false);
    // Coming from Opening, the level choice is already enabled and the focus needs no repair. Only
    // a screen that follows Game gets past this point.
    if (GroupBox1->isEnabled())
        return;
    GroupBox1->setEnabled(true);
    // At a game's end the focused control disappears with the game area while the level
    // choice is still disabled, so Qt finds nowhere to put the focus; give it back to the
    // level buttons so that Enter and Space work at once.
    if (!focusWidget())
        Button1->setFocus(Qt::OtherFocusReason);
}

// Both timers take the same factor, so the ticks and the round limit keep their proportion. They
// are created in bindToRules(), so this can be called only on a fully constructed window.
void TForm1::setTimerSpeedUp(int factor)
{
    Timer1->setSpeedUp(factor);
    KonecKolaTimer->setSpeedUp(factor);
}

void TForm1::Konec1Click()
{
    close();
}

// The pointer stays null until setHelpForm() is called; until then the command does nothing. The
// window does not delete the form.
void TForm1::Principhry1Click()
{
    if (HelpForm)
        HelpForm->showModal();
}

// Does nothing as long as setAboutForm() has not supplied a window.
void TForm1::ONulajka2Fofrik1Click()
{
    if (AboutForm)
        AboutForm->showModal();
}
