#include "unit3.h"

#include "errorbox.h"
#include "fonts.h"
#include "formlayout.h"
#include "opaquelabel.h"
#include "resourcepaths.h"

#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>

using namespace nulajka;
using namespace nulajka::layout;

namespace {

// Every text the About window shows.
namespace Texts {
const QString Caption = QStringLiteral("O Nulajka 2: Fofrik");
const QString Label1 = QStringLiteral("Nulajka 2: Fofrik");
const QString Label2 = QStringLiteral("Verze 2.0.0.0");
const QString Label3 = QStringLiteral("Copyright © 2026 autoři hry Nulajka 2");
const QString Label4 = QStringLiteral("Tým autorů hry Nulajka 2");
const QString Memo1 = QStringLiteral("Memo1");
const QString Lines[] = {
    QStringLiteral(
        "První verzi hry Nulajka vytvořili čtyři autoři ve vizuálním vývojovém prostředí."),
    QStringLiteral("Druhou verzi s podtitulem Fofrik, rychlejší a graficky méně náročnou, napsali "
                   "autoři hry Nulajka 2 v jazyce C++ s knihovnou Qt."),
    QStringLiteral(
        "Hru inspirovala starší hra jiného výrobce na převod čísel do dvojkové soustavy."),
    QStringLiteral("POZOR: Bylo zjištěno že tato hra je vysoce návyková!"),
    QStringLiteral("Hra je svobodný software, šíří se pod licencí MIT."),
    QStringLiteral("http://nulajka.example.org"),
};
} // namespace Texts

// Qt has no colour for inactive window borders. In the classic desktop scheme the forms
// were drawn for, it is the same grey as the button face, so the text box takes the
// window's own background: it reads as part of the window, set off only by its sunken frame.
void paintBaseLikeWindow(QWidget *control)
{
    QPalette palette = control->palette();
    for (auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        palette.setBrush(group, QPalette::Base, palette.brush(group, QPalette::Window));
    control->setPalette(palette);
}

} // namespace

TAboutForm::TAboutForm(QWidget *owner)
    : ModalForm(owner)
{
    setObjectName(QStringLiteral("AboutForm"));
    // A dialog frame with a close box only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(Texts::Caption);
    setFont(windowFont());
    setFixedSize(443, 256);
    createControls();
    connect(this, &ModalForm::activated, this, guarded([this] { FormActivate(); }));
}

void TAboutForm::createControls()
{
    Image1 = named(new QLabel(this), "Image1", { 8, 72, 105, 105 });
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setScaledContents(false);
    Image1->setPixmap(QPixmap(QLatin1String(resources::AboutPicture)));
    Label1 = label(this, "Label1", { 128, 8 }, Texts::Label1);
    Label2 = label(this, "Label2", { 128, 32 }, Texts::Label2);
    Label3 = label(this, "Label3", { 128, 56 }, Texts::Label3);
    Label4 = label(this, "Label4", { 128, 80 }, Texts::Label4);
    Memo1 = named(new QPlainTextEdit(Texts::Memo1, this), "Memo1", { 128, 104, 305, 145 });
    Memo1->setReadOnly(true);
    // Read-only, yet the caret moves and the text can be selected and copied: with no scroll
    // bars the caret is the only way to what lies below the box's edge.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setTabChangesFocus(true);
    paintBaseLikeWindow(Memo1);
    // The pictures and labels never take the focus; the text box is the only stop.
    Memo1->setFocusPolicy(Qt::StrongFocus);
    Memo1->setFocus(Qt::OtherFocusReason);
}

void TAboutForm::FormActivate()
{
    Memo1->clear();
    for (const QString &line : Texts::Lines)
        Memo1->appendPlainText(line);
}
