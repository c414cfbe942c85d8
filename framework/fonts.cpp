#include "framework/fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>

namespace nulajka {

void installFontSubstitutes(const QList<FontSubstitute> &substitutes, const QList<FontFile> &files)
{
    for (const FontFile &file : files) {
        if (!QFontDatabase::families().contains(file.family) && QFile::exists(file.path))
            QFontDatabase::addApplicationFont(file.path);
    }
    for (const FontSubstitute &substitute : substitutes)
        QFont::insertSubstitutions(substitute.family, substitute.substitutes);
}

QFont pixelFont(const QString &family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}

QFont fittedToWidth(QFont font, const QString &text, int width)
{
    const qreal advance = QFontMetricsF(font).horizontalAdvance(text);
    if (advance <= width || text.isEmpty())
        return font;
    // Each letter carries the spacing; a hundredth of a pixel more, so that rounding of the
    // whole never comes out a pixel over.
    font.setLetterSpacing(QFont::AbsoluteSpacing, (width - advance) / text.size() - 0.01);
    return font;
}

} // namespace nulajka
