#include "framework/fonts.h"

#include <QFile>
#include <QFontDatabase>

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

} // namespace nulajka
