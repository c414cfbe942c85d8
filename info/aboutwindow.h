#pragma once

#include "framework/modaldialog.h"

class QLabel;
class QPlainTextEdit;

namespace nulajka {

class OpaqueLabel;

namespace testing {
class AboutWindowProbe;
}

// The About window's controls. The window holds them privately; tests reach them through their
// probe.
struct AboutWindowControls
{
    QLabel *picture;
    OpaqueLabel *titleLabel;
    OpaqueLabel *versionLabel;
    OpaqueLabel *copyrightLabel;
    OpaqueLabel *authorsLabel;
    QPlainTextEdit *creditsText;
};

// The About window: title, version, copyright, a picture and a short read-only credits text.
// It has no buttons; the player closes it with the close box. Every opening rewrites the
// text box, so it always shows the same six lines.
class AboutWindow : public ModalDialog, private AboutWindowControls
{
    Q_OBJECT

public:
    // The game window owns it; it is shown only through showModal().
    explicit AboutWindow(QWidget *owner);

private:
    friend class testing::AboutWindowProbe;

    // Runs once per opening, right after the window has become visible.
    void showCredits();
    void createControls();
};

} // namespace nulajka
