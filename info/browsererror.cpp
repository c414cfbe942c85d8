#include "info/browsererror.h"

#include "info/browserengine.h"

#include <array>

namespace nulajka {

namespace {

struct SystemMessage
{
    std::uint32_t code;
    const char *text;
};

// The messages the system gives for the codes our control and its engine report.
constexpr std::array systemMessages {
    SystemMessage { std::uint32_t(BrowserCode::Fail), "Nespecifikovaná chyba." },
    SystemMessage { std::uint32_t(BrowserCode::InvalidArgument), "Parametr není správný." },
    SystemMessage { std::uint32_t(BrowserCode::EngineUnavailable), "Třída není registrována." },
    SystemMessage { 0x8007000Eu, "Nedostatek paměti pro dokončení této operace." },
    SystemMessage { 0x80004004u, "Operace byla přerušena." },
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

// The system's message for a result code, untrimmed; empty when the code has none.
QString systemMessage(std::int32_t code)
{
    for (const SystemMessage &message : systemMessages) {
        if (message.code == std::uint32_t(code))
            return QString::fromUtf8(message.text);
    }
    return {};
}

} // namespace

QString browserFailureText(std::int32_t code, const QString &description)
{
    if (QString text = trimmedAtEnd(description); !text.isEmpty())
        return text;
    if (QString text = trimmedAtEnd(systemMessage(code)); !text.isEmpty())
        return text;
    return QString::asprintf("OLE error %.8X", std::uint32_t(code));
}

} // namespace nulajka
