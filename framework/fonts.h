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

inline QFont windowFont() { return pixelFont(QStringLiteral("MS Sans Serif"), 11); }
inline QFont arial(int pixels) { return pixelFont(QStringLiteral("Arial"), pixels); }

} // namespace nulajka
