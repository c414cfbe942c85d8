#pragma once

class QWidget;

namespace nulajka {

// Stacks a parent's children the way the game's displays rely on: every label lies below
// every other child (group boxes, buttons, the progress bar), and among the labels a later
// one lies over an earlier one. Call it once the parent's children exist.
void stackLabelsBelowControls(QWidget *parent);

} // namespace nulajka
