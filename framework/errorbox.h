#pragma once

#include <QString>
#include <exception>
#include <stdexcept>
#include <utility>

namespace nulajka {

// A failure the player is told about. The message is UTF-8.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message)
        : std::runtime_error(message.toStdString())
    { }
    using std::runtime_error::runtime_error;
};

// The error box's text: the message, with a full stop added unless it is empty or already
// ends in a full stop or in a character that sorts below one (blank, "!", ",", "-" ...).
QString errorBoxText(const QString &message);

// The title of every error box from now on: the program's title, which its application object
// sets.
void setErrorBoxTitle(const QString &title);

// Shows the program's error box: modal, stop icon, one OK button, titled as set above. A message
// that comes while a box is up goes to the console instead.
void showErrorBox(const QString &message);

// Shows an exception that escaped an event handler; the program then runs on.
void reportException(const std::exception &error);

// Wraps an event handler so that an exception escaping it ends the handler there and is
// shown in the error box, instead of unwinding through Qt. Use it for every connection.
template<typename Handler> auto guarded(Handler handler)
{
    return [handler = std::move(handler)](auto &&...) {
        try {
            handler();
        } catch (const std::exception &error) {
            reportException(error);
        }
    };
}

} // namespace nulajka
