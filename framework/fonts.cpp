#include "fonts.h"

#include <QFile>
#include <QFontDatabase>

namespace nulajka {

namespace {
const char *const WineTahoma = "/usr/share/wine/fonts/tahoma.ttf";
}

void installFontSubstitutes()
{
    if (!QFontDatabase::families().contains(QStringLiteral("Tahoma")) && QFile::exists(WineTahoma))
        QFontDatabase::addApplicationFont(QString::fromLatin1(WineTahoma));
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
        { QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans") });
    QFont::insertSubstitutions(
        QStringLiteral("FreeSans"), { QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans") });
    QFont::insertSubstitutions(
        QStringLiteral("Arial"), { QStringLiteral("Liberation Sans"), QStringLiteral("Arimo") });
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
