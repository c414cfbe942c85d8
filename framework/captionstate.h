#pragma once

class QAbstractButton;

namespace nulajka {

// Lets screen readers follow a push button whose caption is the state of a bit, "0" or "1":
// it stays a push button, but a checkable one, checked while its caption is "1", that can be
// toggled or pressed, and each change of the caption is reported as a change of that state.
// (Qt 6.4 tells AT-SPI of a changed name or description without the new text, so Orca would
// say nothing; a toggle turning checked or unchecked it announces.)
// Call exposeCaptionAsState() once for the button and captionStateChanged() after each write
// of its caption.
void exposeCaptionAsState(QAbstractButton *button);
void captionStateChanged(QAbstractButton *button);

} // namespace nulajka
