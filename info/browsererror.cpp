#include "info/browsererror.h"

#include <array>

namespace nulajka {

namespace {

struct StandardFailure
{
    BrowserFailure failure;
    // The number the failure has been known by since the first version of the game, shown only
    // when no text describes it.
    std::uint32_t number;
    const char *message;
};

// The standard messages, one for each kind of failure.
constexpr std::array standardFailures {
    StandardFailure { BrowserFailure::Failed, 0x80004005u, "Nespecifikovaná chyba." },
    StandardFailure { BrowserFailure::InvalidAddress, 0x80070057u, "Parametr není správný." },
    StandardFailure { BrowserFailure::EngineUnavailable, 0x80040154u, "Třída není registrována." },
};

QString trimmedAtEnd(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0) {
        const QChar c = text.at(end - 1);
        if (c != u' ' && c != u'.' && c.category() != QChar::Other_Control)
            break;
        --end;
    }
    return text.left(end);
}

} // namespace

QString browserFailureText(
    const QString &description, const QString &standardMessage, std::uint32_t number)
{
    if (QString text = trimmedAtEnd(description); !text.isEmpty())
        return text;
    if (QString text = trimmedAtEnd(standardMessage); !text.isEmpty())
        return text;
    return QString::asprintf("OLE error %.8X", number);
}

QString browserFailureText(BrowserFailure failure, const QString &description)
{
    for (const StandardFailure &standard : standardFailures) {
        if (standard.failure == failure)
            return browserFailureText(
                description, QString::fromUtf8(standard.message), standard.number);
    }
    return browserFailureText(description, QString(), 0);
}

} // namespace nulajka
