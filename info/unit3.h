#pragma once

#include "modalform.h"

class QLabel;
class QPlainTextEdit;

namespace nulajka {
class OpaqueLabel;
}

// The About window: title, version, copyright, a picture and a short read-only credits text.
// It has no buttons; the player closes it with the close box. Every opening rewrites the
// text box, so it always shows the same six lines.
class TAboutForm : public nulajka::ModalForm
{
    Q_OBJECT

public:
    // The game window owns it; it is shown only through showModal().
    explicit TAboutForm(QWidget *owner);

    // Runs once per opening, right after the window has become visible.
    void FormActivate();

    QLabel *Image1;
    nulajka::OpaqueLabel *Label1;
    nulajka::OpaqueLabel *Label2;
    nulajka::OpaqueLabel *Label3;
    nulajka::OpaqueLabel *Label4;
    QPlainTextEdit *Memo1;

private:
    void createControls();
};
