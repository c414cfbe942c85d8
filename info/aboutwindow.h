#pragma once

#include "framework/modaldialog.h"

class QLabel;
class QPlainTextEdit;

namespace nulajka {

class OpaqueLabel;

// The About window: title, version, copyright, a picture and a short read-only credits text.
// It has no buttons; the player closes it with the close box. Every opening rewrites the
// text box, so it always shows the same six lines.
class AboutWindow : public ModalDialog
{
    Q_OBJECT

public:
    // The game window owns it; it is shown only through showModal().
    explicit AboutWindow(QWidget *owner);

    // Runs once per opening, right after the window has become visible.
    void showCredits();

    QLabel *picture;
    OpaqueLabel *titleLabel;
    OpaqueLabel *versionLabel;
    OpaqueLabel *copyrightLabel;
    OpaqueLabel *authorsLabel;
    QPlainTextEdit *creditsText;

private:
    void createControls();
};

} // namespace nulajka
