#include "info/aboutwindow.h"

#include "app/product.h"
#include "app/version.h"
#include "framework/errorbox.h"
#include "framework/fonts.h"
#include "framework/opaquelabel.h"
#include "framework/windowlayout.h"
#include "resources/resourcepaths.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>

namespace nulajka {

using namespace layout;

namespace {

// Every text the About window shows.
namespace Texts {
const QString Title = QString::fromUtf8(product::Title);
const QString Caption = QStringLiteral("O ") + Title;
// What a screen reader calls the window: no colon, which it would read out.
const QString CaptionSpoken = QStringLiteral("O hře ") + QString::fromUtf8(product::SpokenTitle);
const QString Version = QStringLiteral("Verze %1").arg(QLatin1String(version::Product));
const QString Copyright = QStringLiteral("Copyright © 2026 autoři hry Nulajka 2");
const QString Authors = QStringLiteral("Tým autorů hry Nulajka 2");
const QString CreditsPlaceholder = QStringLiteral("Memo1");
const QString Credits[] = {
    QStringLiteral(
        "První verzi hry Nulajka vytvořili čtyři autoři ve vizuálním vývojovém prostředí."),
    QStringLiteral("Druhou verzi s podtitulem Fofrik, rychlejší a graficky méně náročnou, napsali "
                   "autoři hry Nulajka 2 v jazyce C++ s knihovnou Qt."),
    QStringLiteral(
        "Hru inspirovala starší hra jiného výrobce na převod čísel do dvojkové soustavy."),
    QStringLiteral("POZOR: Bylo zjištěno že tato hra je vysoce návyková!"),
    QStringLiteral("Hra je svobodný software, šíří se pod licencí MIT."),
    QString::fromUtf8(product::HomePage),
};
} // namespace Texts

// Qt has no colour for inactive window borders. In the classic desktop scheme the windows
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

AboutWindow::AboutWindow(QWidget *owner)
    : ModalDialog(owner)
{
    setObjectName(QStringLiteral("AboutForm"));
    // A dialog frame with a close box only, and no icon (without one of its own, Qt would hand
    // it the game window's).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon());
    setWindowTitle(Texts::Caption);
    setAccessibleName(Texts::CaptionSpoken);
    setFont(windowFont());
    setFixedSize(443, 256);
    createControls();
    connect(this, &ModalDialog::opened, this, guarded([this] { showCredits(); }));
}

void AboutWindow::createControls()
{
    picture = named(new QLabel(this), "Image1", { 8, 72, 105, 105 });
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setScaledContents(false);
    picture->setPixmap(QPixmap(QLatin1String(resources::AboutPicture)));
    titleLabel = label(this, "Label1", { 128, 8 }, Texts::Title);
    versionLabel = label(this, "Label2", { 128, 32 }, Texts::Version);
    copyrightLabel = label(this, "Label3", { 128, 56 }, Texts::Copyright);
    authorsLabel = label(this, "Label4", { 128, 80 }, Texts::Authors);
    creditsText = named(
        new QPlainTextEdit(Texts::CreditsPlaceholder, this), "Memo1", { 128, 104, 305, 145 });
    creditsText->setReadOnly(true);
    // Read-only, yet the caret moves and the text can be selected and copied: with no scroll
    // bars the caret is the only way to what lies below the box's edge.
    creditsText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    creditsText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    creditsText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    creditsText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    creditsText->setTabChangesFocus(true);
    paintBaseLikeWindow(creditsText);
    // The pictures and labels never take the focus; the text box is the only stop.
    creditsText->setFocusPolicy(Qt::StrongFocus);
    creditsText->setFocus(Qt::OtherFocusReason);
}

void AboutWindow::showCredits()
{
    creditsText->clear();
    for (const QString &line : Texts::Credits)
        creditsText->appendPlainText(line);
}

} // namespace nulajka
