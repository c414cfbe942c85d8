#pragma once

class QProgressBar;
class QWidget;

namespace nulajka {

// What a screen reader is told of a few controls, beside what Qt tells it by itself.

// The bar shows time gone filling up, under a caption that speaks of the time left: a screen
// reader gets the time left as its value, within the same range.
void reportTimeLeft(QProgressBar *bar);

// A container of status displays: a screen reader takes it for a status bar, which Orca does
// not read out by itself when a progress bar in it moves (its setting "ignore status bar
// progress bars", on by default), so that the bar's ticks cut no line the game says. Its name
// is its title, and its children stay as they are.
void reportAsStatusBar(QWidget *container);

} // namespace nulajka
