#pragma once

#include "app/product.h"
#include "app/version.h"
#include "framework/application.h"

namespace nulajka {

// Who this program is, for its application object (the program itself, and the tests, tools
// and benchmarks that run its windows).
inline ProgramIdentity programIdentity()
{
    return {
        .name = QString::fromLatin1(product::Name),
        .version = QString::fromLatin1(version::Full),
        .title = QString::fromUtf8(product::Title),
        .desktopId = QString::fromUtf8(product::AppId),
        // The windows ask for the faces they were drawn with (face::Window and face::Figures). On
        // Linux these become the nearest faces by width: Tahoma (from Debian's fonts-wine, whose
        // files fontconfig does not see, so it is loaded here) and the metric-compatible
        // Liberation Sans. face::NarrowWindow is the one line of window text that Tahoma makes
        // too wide.
        .fontSubstitutes = {
            { QString::fromLatin1(face::Window), { QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans") } },
            { QString::fromLatin1(face::NarrowWindow), { QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans") } },
            { QString::fromLatin1(face::Figures), { QStringLiteral("Liberation Sans"), QStringLiteral("Arimo") } },
        },
        .fontFiles = { { QStringLiteral("Tahoma"), QStringLiteral("/usr/share/wine/fonts/tahoma.ttf") } },
        // Czech throughout, Qt's own texts included (Debian's qt6-translations-l10n).
        .language = QLocale::Czech,
    };
}

} // namespace nulajka
