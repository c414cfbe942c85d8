#pragma once

#include "formtimer.h"
#include "game/gamerules.h"
#include "inertgroupbox.h"
#include "mainform.h"
#include "modalform.h"
#include "opaquelabel.h"
#include "pushbutton.h"

#include <QAction>
#include <QMenu>
#include <QProgressBar>
#include <memory>
#include <vector>

// The game window. Its controls show the state of the rules model and forward their events to
// it; the window itself only adds the menu commands.
class TForm1 : public nulajka::MainForm
{
    Q_OBJECT

public:
    // The window draws its targets from `draw`; the game's own is seeded from the clock.
    explicit TForm1(nulajka::TargetDraw &draw);
    ~TForm1() override;

    nulajka::GameRules &rules() { return rules_; }

    // Divides the intervals of the game's timers started from now on: 100 plays a 20-second
    // round in 200 ms. Only tests speed the game up.
    void setTimerSpeedUp(int factor);

    // The windows the menu opens; they are created after this one.
    void setAboutForm(nulajka::ModalForm *form) { AboutForm = form; }
    void setHelpForm(nulajka::ModalForm *form) { HelpForm = form; }

    // Menu commands.
    void Konec1Click();
    void Principhry1Click();
    void ONulajka2Fofrik1Click();

    // Controls on the window itself.
    nulajka::OpaqueLabel *Smajl;
    nulajka::OpaqueLabel *nejskore;
    nulajka::OpaqueLabel *Label12;
    nulajka::OpaqueLabel *Label13;
    nulajka::InertGroupBox *GroupBox1;
    nulajka::PushButton *Button1;
    nulajka::PushButton *Button2;
    nulajka::PushButton *Button3;
    nulajka::PushButton *Button4;
    nulajka::InertGroupBox *GroupBox2;
    nulajka::InertGroupBox *GroupBox3;
    nulajka::OpaqueLabel *Uroven;
    nulajka::InertGroupBox *ObtiznostGroupBox;
    nulajka::OpaqueLabel *Label2;
    nulajka::PushButton *Button5;
    nulajka::InertGroupBox *GroupBox5;
    nulajka::OpaqueLabel *KPrevoduLabel;
    nulajka::InertGroupBox *GroupBox6;
    nulajka::OpaqueLabel *NejlepsiSkoreLabel;
    nulajka::InertGroupBox *GroupBox7;
    nulajka::OpaqueLabel *AktualniSkoreLabel;
    nulajka::InertGroupBox *GroupBox8;
    std::array<nulajka::PushButton *, nulajka::GameRules::BitCount> bitButtons;
    nulajka::InertGroupBox *GroupBox9;
    QProgressBar *ProgressBar1;
    nulajka::InertGroupBox *NaklikanaGroupBox;
    nulajka::OpaqueLabel *NaklikanaLabel;
    nulajka::PushButton *Button6;
    nulajka::PushButton *Button7;
    nulajka::InertGroupBox *NaseptavacGroupBox;
    nulajka::InertGroupBox *GroupBox11;
    nulajka::OpaqueLabel *Label5;
    nulajka::OpaqueLabel *Label6;
    std::unique_ptr<nulajka::FormTimer> Timer1;
    std::unique_ptr<nulajka::FormTimer> KonecKolaTimer;
    QMenu *Hla1;
    QAction *Konec1;
    QMenu *Npovda1;
    QAction *Principhry1;
    QAction *ONulajka2Fofrik1;

private:
    void createControls();
    void createMenu();
    void bindToRules();
    void showScreen(nulajka::Screen screen);
    template<typename T, typename Show> void bind(nulajka::Property<T> &value, Show show);

    nulajka::GameRules rules_;
    std::vector<nulajka::Subscription> bindings_;
    nulajka::ModalForm *AboutForm = nullptr;
    nulajka::ModalForm *HelpForm = nullptr;
};
