#pragma once

#include <QGroupBox>

namespace nulajka {

// A group box that, when disabled, stops all mouse and keyboard input to everything inside
// it while nothing in it changes its look: its palette draws disabled controls in their
// normal colours. A child that is disabled on its own account and should look it calls
// keepDisabledLook(). The box paints its background, so labels under it stay hidden.
// Screen readers know it by its title, also when it sits inside another box.
class InertGroupBox : public QGroupBox
{
    Q_OBJECT

public:
    InertGroupBox(const QString &title, QWidget *parent);

protected:
    void changeEvent(QEvent *event) override;

private:
    class PaletteWatch;

    void copyActiveIntoDisabled();
};

// Gives a control the application's own palette, with its greyed colours, whatever palette
// its containers hand down.
void keepDisabledLook(QWidget *control);

} // namespace nulajka
