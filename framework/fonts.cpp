#include "framework/fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <algorithm>
#include <qpa/qplatformfontdatabase.h>

namespace nulajka {

void installFontSubstitutes(const QList<FontSubstitute> &substitutes, const QList<FontFile> &files)
{
    for (const FontFile &file : files) {
        if (!QFontDatabase::families().contains(file.family) && QFile::exists(file.path))
            QFontDatabase::addApplicationFont(file.path);
    }
    // Each face the system lacks becomes a second name of the first of its substitutes that it
    // has, not a substitution (QFont::insertSubstitutions): before a face that is not found
    // gives way to a substitute, Qt looks through every face of the system at each of its sizes
    // and has fontconfig list the fallbacks of both, which on a desktop with thousands of faces
    // costs more than drawing the whole start screen. A font still reports the face it asked
    // for (QFont::family()), and the face it got (QFontInfo) is the substitute. A face that
    // has none of its substitutes is left to fontconfig's nearest.
    // Platform workaround, listed in docs/workarounds.md.
    const QStringList known = QFontDatabase::families();
    for (const FontSubstitute &substitute : substitutes) {
        if (known.contains(substitute.family, Qt::CaseInsensitive))
            continue;
        const auto present = std::find_if(substitute.substitutes.cbegin(),
            substitute.substitutes.cend(), [&known](const QString &family) {
                return known.contains(family, Qt::CaseInsensitive);
            });
        if (present != substitute.substitutes.cend())
            QPlatformFontDatabase::registerAliasToFontFamily(*present, substitute.family);
    }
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
