/*
 * Marks in each caption the first letter or digit, A to Z or 0 to 9, that no earlier caption took;
 * a caption with none left gets no key.
 */
#include "framework/accesskeys.h"

#include <QSet>

namespace nulajka {

namespace {

bool canBeAccessKey(QChar upper)
{
    return (upper >= QLatin1Char('A') && upper <= QLatin1Char('Z'))
        || (upper >= QLatin1Char('0') && upper <= QLatin1Char('9'));
}

} // namespace

QStringList withAccessKeys(const QStringList &captions)
{
    QSet<QChar> taken;
    QStringList marked;
    for (const QString &caption : captions) {
        QString text;
        bool keyed = false;
        for (const QChar c : caption) {
            const QChar upper = c.toUpper();
            // "Help" then "Hint" give "&Help" and "H&int", since H is taken.
            if (!keyed && canBeAccessKey(upper) && !taken.contains(upper)) {
                taken.insert(upper);
                text += QLatin1Char('&');
                keyed = true;
            }
            text += c;
            // Doubled, so that Qt shows an ampersand instead of reading a mark.
            if (c == QLatin1Char('&'))
                text += QLatin1Char('&');
        }
        marked << text;
    }
    return marked;
}

} // namespace nulajka
