#pragma once

#include "errorbox.h"

#include <QString>
#include <cstdint>

namespace nulajka {

// A failed operation of the browser control, with its result code. The message is chosen by
// browserFailureText().
class BrowserError : public Error
{
public:
    BrowserError(std::int32_t code, const QString &description);

    std::int32_t code() const { return code_; }

private:
    std::int32_t code_;
};

// The text for a failure: the control's own description if anything is left of it once
// trailing blanks, control characters and full stops are gone; else the system's message for the
// code, trimmed the same way; else "OLE error" with the code as eight capital hex digits.
QString browserFailureText(std::int32_t code, const QString &description);

// The system's message for a result code, untrimmed; empty when the code has none.
QString systemMessage(std::int32_t code);

// Throws BrowserError when code reports a failure.
void checkBrowserResult(std::int32_t code, const QString &description);

} // namespace nulajka
