#include "unit1.h"

#include "accesskeys.h"
#include "errorbox.h"
#include "fonts.h"
#include "formstyle.h"
#include "formlayout.h"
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
const QString Nejskore = QStringLiteral("Nejlepší skóre je 888!");
const QString Label12 = QStringLiteral("Začněte výběrem požadované úrovně.");
const QString Label13 = QStringLiteral("Popisy jednotlivých úrovní, stejně jako celý herní princip je v nápovědě.");
const QString GroupBox1 = QStringLiteral("Výběr úrovně");
const QString Button1 = QStringLiteral("1: Pohodička");
const QString Button2 = QStringLiteral("2: Na střední");
const QString Button3 = QStringLiteral("3: Správce IT");
const QString Button4 = QStringLiteral("4: Ponížení");
const QString Button1Tip = QStringLiteral("Nejsnažší hra, Dostupný je našeptávač i zobrazení naklikané hodnoty.");
const QString Button2Tip = QStringLiteral("Střední obtížnost hry, našeptávač je stále zobrazen, naklikaná hodnota již ale nikoliv.");
const QString Button3Tip = QStringLiteral("Nejtěžší možná obtížnost. Nečekejte pomoc od našeptávače ani zobrazení naklikané hodnoty. Skutečně jen číslo pro převod, řada nul, vlastní um a 20s času.");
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
const QString Hla1 = QStringLiteral("Hlavní");
const QString Konec1 = QStringLiteral("Konec");
const QString Npovda1 = QStringLiteral("Nápověda");
const QString Principhry1 = QStringLiteral("Nápověda (online)");
const QString ONulajka2Fofrik1 = QStringLiteral("O Nulajka 2: Fofrik");
const QString BitName = QStringLiteral("Bit s váhou %1");
} // namespace Texts

QString fromText(const std::string &text)
{
    return QString::fromStdString(text);
}

void bindCaption(Text &caption, OpaqueLabel *label)
{
    caption.observe([label](const std::string &text) { label->setCaption(fromText(text)); });
    label->setCaption(fromText(caption));
}

void bindCaption(Text &caption, QAbstractButton *button)
{
    caption.observe([button](const std::string &text) { button->setText(fromText(text)); });
    button->setText(fromText(caption));
}

void bindVisible(Flag &visible, QWidget *control)
{
    visible.observe([control](bool on) { control->setVisible(on); });
    control->setVisible(visible);
}

void bindEnabled(Flag &enabled, QWidget *control)
{
    enabled.observe([control](bool on) { control->setEnabled(on); });
    control->setEnabled(enabled);
}

constexpr int BitLeft = 32;
constexpr int BitPitch = 32;
constexpr std::array<const char *, GameRules::BitCount> BitNames { "btn1", "btn2", "btn3", "btn4",
                                                                    "btn5", "btn6", "btn7", "btn8" };
struct WeightLabel
{
    const char *name;
    int left;
    const char *caption;
};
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

void TForm1::createControls()
{
    QWidget *client = clientArea();
    Smajl = label(client, "Smajl", { 72, 104 }, Texts::Smajl, arial(200));
    nejskore = label(client, "nejskore", { 40, 344 }, Texts::Nejskore, arial(27));
    Label12 = label(client, "Label12", { 8, 56 }, Texts::Label12);
    Label13 = label(client, "Label13", { 8, 80 }, Texts::Label13, narrowWindowFont());
    GroupBox1 = groupBox(client, "GroupBox1", { 8, 0, 329, 49 }, Texts::GroupBox1);
    Button1 = button(GroupBox1, "Button1", { 8, 16, 75, 25 }, Texts::Button1);
    Button2 = button(GroupBox1, "Button2", { 88, 16, 75, 25 }, Texts::Button2);
    Button3 = button(GroupBox1, "Button3", { 168, 16, 75, 25 }, Texts::Button3);
    Button4 = button(GroupBox1, "Button4", { 248, 16, 75, 25 }, Texts::Button4);
    GroupBox2 = groupBox(client, "GroupBox2", { 8, 56, 329, 321 }, Texts::GroupBox2);
    GroupBox2->setFont(windowFont());
    GroupBox3 = groupBox(GroupBox2, "GroupBox3", { 8, 16, 57, 81 }, Texts::GroupBox3);
    Uroven = label(GroupBox3, "Uroven", { 16, 16 }, QStringLiteral("4"), arial(53));
    ObtiznostGroupBox = groupBox(GroupBox2, "ObtiznostGroupBox", { 72, 16, 65, 49 }, Texts::ObtiznostGroupBox);
    Label2 = label(ObtiznostGroupBox, "Label2", { 24, 16 }, QStringLiteral("3"), arial(24));
    Button5 = button(GroupBox2, "Button5", { 72, 72, 65, 25 }, Texts::Button5);
    GroupBox5 = groupBox(GroupBox2, "GroupBox5", { 144, 16, 97, 81 }, Texts::GroupBox5);
    KPrevoduLabel = label(GroupBox5, "KPrevoduLabel", { 8, 16 }, QStringLiteral("255"), arial(47));
    GroupBox6 = groupBox(GroupBox2, "GroupBox6", { 248, 16, 73, 41 }, Texts::GroupBox6);
    NejlepsiSkoreLabel = label(GroupBox6, "NejlepsiSkoreLabel", { 16, 16 }, QStringLiteral("0"), arial(20));
    GroupBox7 = groupBox(GroupBox2, "GroupBox7", { 248, 56, 73, 41 }, Texts::GroupBox7);
    AktualniSkoreLabel = label(GroupBox7, "AktualniSkoreLabel", { 16, 16 }, QStringLiteral("888"), arial(20));
    GroupBox8 = groupBox(GroupBox2, "GroupBox8", { 8, 104, 313, 65 }, Texts::GroupBox8);
    for (int i = 0; i < GameRules::BitCount; ++i) {
        bitButtons[i] = button(GroupBox8, BitNames[i], { BitLeft + i * BitPitch, 16, 33, 41 }, QStringLiteral("0"));
        bitButtons[i]->setFont(arial(27));
        bitButtons[i]->setAccessibleName(Texts::BitName.arg(GameRules::BitWeights[i]));
    }
    GroupBox9 = groupBox(GroupBox2, "GroupBox9", { 8, 224, 201, 57 }, Texts::GroupBox9);
    ProgressBar1 = named(new QProgressBar(GroupBox9), "ProgressBar1", { 8, 16, 185, 33 });
    NaklikanaGroupBox = groupBox(GroupBox2, "NaklikanaGroupBox", { 216, 224, 105, 57 }, Texts::NaklikanaGroupBox);
    NaklikanaLabel = label(NaklikanaGroupBox, "NaklikanaLabel", { 24, 16 }, QStringLiteral("0"), arial(33));
    Button6 = button(GroupBox2, "Button6", { 64, 288, 75, 25 }, Texts::Button6);
    Button7 = button(GroupBox2, "Button7", { 192, 288, 75, 25 }, Texts::Button7);
    NaseptavacGroupBox = groupBox(GroupBox2, "NaseptavacGroupBox", { 8, 176, 313, 41 }, Texts::NaseptavacGroupBox);
    for (const WeightLabel &weight : WeightLabels)
        label(NaseptavacGroupBox, weight.name, { weight.left, 16 }, QLatin1String(weight.caption), arial(13));
    GroupBox11 = groupBox(client, "GroupBox11", { 8, 384, 329, 65 }, Texts::GroupBox11);
    Label5 = label(GroupBox11, "Label5", { 24, 16 }, Texts::Label5, arial(24));
    Label6 = label(GroupBox11, "Label6", { 8, 40 }, Texts::Label6, arial(15));

    ProgressBar1->setRange(0, GameRules::RoundSeconds);
    ProgressBar1->setValue(GameRules::RoundSeconds);
    ProgressBar1->setTextVisible(false);

    // Nothing ever enables "Pozastavit hru"; it alone looks greyed inside the inert boxes.
    Button7->setEnabled(false);
    keepDisabledLook(Button7);

    auto *toolTips = new ToolTipTiming(this);
    for (auto [control, tip] : { std::pair { Button1, Texts::Button1Tip },
                                 std::pair { Button2, Texts::Button2Tip },
                                 std::pair { Button3, Texts::Button3Tip } }) {
        control->setToolTip(tip);
        control->installEventFilter(toolTips);
    }

    for (QWidget *parent : std::initializer_list<QWidget *> { client, GroupBox2, GroupBox11 })
        stackLabelsBelowControls(parent);

    // Keyboard order: the level buttons, then "1->0", the bits from 128 to 1 and the two
    // buttons at the bottom of the game area.
    QList<QWidget *> tabOrder { Button1, Button2, Button3, Button4, Button5 };
    for (PushButton *bit : bitButtons)
        tabOrder << bit;
    tabOrder << Button6 << Button7;
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void TForm1::createMenu()
{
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
    connect(ONulajka2Fofrik1, &QAction::triggered, this, guarded([this] { ONulajka2Fofrik1Click(); }));
}

void TForm1::bindToRules()
{
    bindCaption(rules_.Uroven.caption, Uroven);
    bindCaption(rules_.Label2.caption, Label2);
    bindCaption(rules_.KPrevoduLabel.caption, KPrevoduLabel);
    bindCaption(rules_.NaklikanaLabel.caption, NaklikanaLabel);
    bindCaption(rules_.AktualniSkoreLabel.caption, AktualniSkoreLabel);
    bindCaption(rules_.NejlepsiSkoreLabel.caption, NejlepsiSkoreLabel);
    bindCaption(rules_.nejskore.caption, nejskore);
    for (int i = 0; i < GameRules::BitCount; ++i) {
        bindCaption(rules_.bit(i).caption, bitButtons[i]);
        // A bit button is named by its weight; a screen reader gets its state as the checked
        // state, announced when it changes, and as the description "0" or "1".
        PushButton *bit = bitButtons[i];
        exposeCaptionAsState(bit);
        rules_.bit(i).caption.observe([bit](const std::string &text) {
            bit->setAccessibleDescription(fromText(text));
            captionStateChanged(bit);
        });
        bit->setAccessibleDescription(bit->text());
    }
    bindVisible(rules_.GroupBox2.visible, GroupBox2);
    bindEnabled(rules_.GroupBox2.enabled, GroupBox2);
    bindEnabled(rules_.GroupBox1.enabled, GroupBox1);
    // At a game's end the focused control disappears with the game area while the level
    // choice is still disabled, so Qt finds nowhere to put the focus; give it back to the
    // level buttons so that Enter and Space work at once.
    rules_.GroupBox1.enabled.observe([this](bool enabled) {
        if (enabled && !focusWidget())
            Button1->setFocus(Qt::OtherFocusReason);
    });
    bindVisible(rules_.ObtiznostGroupBox.visible, ObtiznostGroupBox);
    bindVisible(rules_.NaklikanaGroupBox.visible, NaklikanaGroupBox);
    bindVisible(rules_.NaseptavacGroupBox.visible, NaseptavacGroupBox);
    bindVisible(rules_.Smajl.visible, Smajl);
    bindVisible(rules_.nejskore.visible, nejskore);
    rules_.ProgressBar1.position.observe([this](int position) { ProgressBar1->setValue(position); });
    ProgressBar1->setValue(rules_.ProgressBar1.position);

    Timer1 = std::make_unique<FormTimer>(rules_.Timer1, [this] { rules_.Timer1Timer(); });
    KonecKolaTimer = std::make_unique<FormTimer>(rules_.KonecKolaTimer, [this] { rules_.KonecKolaTimerTimer(); });

    using Handler = void (GameRules::*)();
    const std::pair<QAbstractButton *, Handler> clicks[] = {
        { Button1, &GameRules::Button1Click }, { Button2, &GameRules::Button2Click },
        { Button3, &GameRules::Button3Click }, { Button4, &GameRules::Button4Click },
        { Button5, &GameRules::Button5Click }, { Button6, &GameRules::Button6Click },
        { bitButtons[0], &GameRules::btn1Click }, { bitButtons[1], &GameRules::btn2Click },
        { bitButtons[2], &GameRules::btn3Click }, { bitButtons[3], &GameRules::btn4Click },
        { bitButtons[4], &GameRules::btn5Click }, { bitButtons[5], &GameRules::btn6Click },
        { bitButtons[6], &GameRules::btn7Click }, { bitButtons[7], &GameRules::btn8Click },
    };
    for (auto [control, handler] : clicks)
        connect(control, &QAbstractButton::clicked, this, guarded([this, handler] { (rules_.*handler)(); }));

    connect(this, &MainForm::activated, this, guarded([this] {
        rules_.FormActivate();
        // The focus goes to the first control that can take it: "1: Pohodička".
        if (!focusWidget())
            Button1->setFocus(Qt::ActiveWindowFocusReason);
    }));
}

void TForm1::Konec1Click()
{
    close();
}

void TForm1::Principhry1Click()
{
    if (HelpForm)
        HelpForm->showModal();
}

void TForm1::ONulajka2Fofrik1Click()
{
    if (AboutForm)
        AboutForm->showModal();
}
