#pragma once

#include "info/browserengine.h"

#include <QString>
#include <cstdint>

namespace nulajka {

// The error box's text for a failed operation of the browser control: the engine's own
// description if anything is left of it once trailing blanks, control characters and full stops
// are gone; else the standard message for the kind of failure, trimmed the same way.
QString browserFailureText(BrowserFailure failure, const QString &description);

// The rule browserFailureText follows, for any standard message: the description, else the
// standard message, each trimmed at the end; when nothing is left of either, "OLE error" with
// the failure's number as eight capital hex digits.
QString browserFailureText(
    const QString &description, const QString &standardMessage, std::uint32_t number);

} // namespace nulajka
