#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace nulajka {

// Tells a screen reader short messages without moving the keyboard focus and without anything
// on the screen. Qt 6.4 has no way to announce a text, and Orca ignores the name and
// description changes it sends; what Orca does speak is an object with the role of a
// notification that appears ("notification" followed by its name). So the announcer is an empty
// widget of no size with that role, and each message hides it, takes the text as its name and
// shows it again.
//
// Messages said within one turn of the event loop are joined into one, said when the loop is
// next idle: Orca interrupts what it is saying with each new notification, so one action of the
// player (a bit that solves a round: its state, the points, the next number) is one message.
// Without a screen reader nothing listens, and nothing else happens.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent);

    // Adds `message` to what is said at the end of this turn.
    void say(const QString &message);
    // The last message said, as the screen reader read it.
    QString lastMessage() const { return message_; }

signals:
    // Emitted as a message is handed to the screen reader.
    void announced(const QString &message);

private:
    void flush();

    QStringList pending_;
    QString message_;
};

} // namespace nulajka
