#pragma once

#include <QLabel>

namespace nulajka {

// A one-line caption drawn straight on its parent, as the game's displays need it:
// - opaque: it fills its rectangle with the parent's background before drawing text, so a
//   later label drawn over an earlier one hides its background; never its letters, though:
//   where it lies over an earlier label that is shown, it leaves that label's pixels and draws
//   only its own text over them (a second line set close under a first keeps the first line's
//   descenders);
// - self-sizing: whenever its caption or font changes it takes exactly the width of its text
//   and the line height of its font, keeping its left and top edges. Where the text's ink,
//   drawn at the screen's pixel ratio, reaches above or below that line (accents of capitals,
//   or the finer glyphs of a 192 dpi screen), the label grows by whole pixels to hold it, and
//   draws its text lower by what it grew at the top: a letter is never cut at the label's edge.
//   A label out of sight takes its text's width and its line's height, and its ink is looked
//   at as it is next shown.
// - coverable: while setCovered(true) it draws only its background, for a label that lies
//   under another control and must not show at the edges of it.
// Being a QLabel, it reports its text and every change to screen readers.
class OpaqueLabel : public QLabel
{
    Q_OBJECT

public:
    OpaqueLabel(const QString &caption, QWidget *parent);

    void setCaption(const QString &caption);
    QString caption() const { return text(); }

    void setCovered(bool covered);
    bool isCovered() const { return covered_; }

protected:
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fitToText();

    bool covered_ = false;
    bool fitPending_ = false;
};

} // namespace nulajka
