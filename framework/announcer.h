#pragma once

#include <QString>
#include <QWidget>

namespace nulajka {

// Tells a screen reader short messages at once, without moving the keyboard focus and without
// anything on the screen. Qt 6.4 has no way to announce a text (Qt 6.8's
// QAccessibleAnnouncementEvent will replace this), and Orca ignores the name and description
// changes it sends; what Orca does speak is an object with the role of a notification that
// appears. Inside anything else Orca first says the role ("oznámení", "notification"); inside a
// shown status bar it says the text alone. So the announcer is a shown, empty status bar of no
// size that holds a notification of no size, and each message hides the notification, takes the
// text as its name and shows it again (so that a repeated message is said again).
// Orca speaks only the last of two messages said within a few milliseconds: say one per action.
// Without a screen reader nothing listens, and nothing else happens.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent);

    // Hands `message` to the screen reader now.
    void say(const QString &message);
    // The last message said, as the screen reader read it.
    QString lastMessage() const { return message_; }

signals:
    // Emitted as a message is handed to the screen reader.
    void announced(const QString &message);

private:
    QWidget *notice_;
    QString message_;
};

} // namespace nulajka
