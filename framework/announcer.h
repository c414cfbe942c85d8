#pragma once

#include <QString>
#include <QWidget>
#include <vector>

class QLabel;

namespace nulajka {

// Tells a screen reader short messages at once, without moving the keyboard focus and without
// anything on the screen. Qt 6.4 has no way to announce a text (Qt 6.8's
// QAccessibleAnnouncementEvent will replace this), and Orca ignores the name and description
// changes it sends; what Orca does speak is an object with the role of a notification that
// appears. Inside anything else Orca first says the role ("oznámení", "notification"); inside a
// shown status bar it says the text alone. Orca speaks a notification's name and its labels, but
// puts on a braille display and in its notification history only the labels: so the text is a
// label inside the notification, which has no name of its own. The announcer is a shown, empty
// status bar of no size that holds notifications of no size; each message hides one, gives its
// label the text and shows it again (so that a repeated message is said again).
// Orca reads a notification's text when it gets round to the event, which can be a second later
// while the window changes a lot: a message said in the meantime on the same notification would
// be heard in place of the first. So the messages take turns on a few notifications, each
// keeping its text until its next turn.
// Without a screen reader nothing listens, and nothing else happens.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    // How many notifications take turns.
    static constexpr int Notices = 8;

    explicit Announcer(QWidget *parent);

    // Hands `message` to the screen reader now.
    void say(const QString &message);

signals:
    // Emitted as a message is handed to the screen reader.
    void announced(const QString &message);

private:
    std::vector<QWidget *> notices_;
    // The text of each notification.
    std::vector<QLabel *> texts_;
    std::size_t next_ = 0;
};

} // namespace nulajka
