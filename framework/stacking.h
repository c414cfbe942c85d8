#pragma once

class QWidget;

namespace nulajka {

// Stacks a parent's children the way the game's displays rely on: every label lies below
// every other child (group boxes, buttons, the progress bar), and among the labels a later
// one lies over an earlier one. A label that lies even partly under a shown control is not
// seen at all, not even where it sticks out past that control's edge; it shows again once
// every control over it is hidden. Call it once the parent's children exist: a child added
// later is not restacked, but it covers the labels as any other control does.
void stackLabelsBelowControls(QWidget *parent);

} // namespace nulajka
