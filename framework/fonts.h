#pragma once

#include <QFont>
#include <QString>

namespace nulajka {

// The forms ask for the faces they were drawn with, "MS Sans Serif" and "Arial". On Linux
// these become the nearest faces by width: Tahoma (from Debian's fonts-wine, whose files
// fontconfig does not see, so we load it) and the metric-compatible Liberation Sans.
void installFontSubstitutes();

// A regular font of the given face with the given character (em) height in pixels.
QFont pixelFont(const QString &family, int pixels);

inline QFont windowFont()
{
    return pixelFont(QStringLiteral("MS Sans Serif"), 11);
}
inline QFont arial(int pixels)
{
    return pixelFont(QStringLiteral("Arial"), pixels);
}

// For a line of window text that must fit a width laid out for the original face. At 11 px
// the start screen's long second line is 346 px in Tahoma and 339 px in Wine's MS Sans Serif,
// so the window's edge cuts it; FreeSans (Debian's fonts-freefont-ttf) is the nearest packaged
// face that fits it (336 px for 337).
inline QFont narrowWindowFont()
{
    return pixelFont(QStringLiteral("FreeSans"), 11);
}

} // namespace nulajka
