#pragma once

#include <QString>
#include <cstdint>

namespace nulajka {

// The error box's text for a failed operation of the browser control: the control's own
// description if anything is left of it once trailing blanks, control characters and full stops
// are gone; else the system's message for the code, trimmed the same way; else "OLE error" with
// the code as eight capital hex digits.
QString browserFailureText(std::int32_t code, const QString &description);

} // namespace nulajka
