#pragma once

#include <QLabel>
#include <QList>
#include <QPointer>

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
//   at as it is next shown; while a LabelFittingDeferral lives, it puts off even that.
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
    friend class LabelFittingDeferral;
    void fitToText();

    bool covered_ = false;
    bool fitPending_ = false;
};

// Puts off the measuring of labels out of sight while it lives: such a label is measured as it
// is shown, or, still out of sight, when the deferral ends. For a window's start, where every
// size of a face that only later screens show costs a font engine before the first frame.
// One at a time, on the interface thread.
class LabelFittingDeferral
{
public:
    LabelFittingDeferral();
    // Measures the labels still waiting.
    ~LabelFittingDeferral();
    // Measures the label that has waited longest, if one waits; whether others wait still.
    // Measuring one a turn of the event loop keeps the interface answering meanwhile.
    bool fitNext();
    LabelFittingDeferral(const LabelFittingDeferral &) = delete;
    LabelFittingDeferral &operator=(const LabelFittingDeferral &) = delete;

private:
    friend class OpaqueLabel;
    // Whether `label`, out of sight, waits for the deferral's end.
    static bool defer(OpaqueLabel *label);

    QList<QPointer<OpaqueLabel>> waiting_;
};

} // namespace nulajka
