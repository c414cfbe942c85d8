#pragma once

#include <QRegularExpression>
#include <QString>

namespace nulajka::testing {

// The Czech voice of the speech synthesizer reads a figure as a masculine number in the
// nominative ("1" jeden, "2" dva, "0" nula) whatever the words around it ask for. Returns the
// first place in `text` where that is heard wrong, or an empty string:
// - 1 or 2 before a feminine noun: "1 sekunda" heard "jeden sekunda", "2 sekundy" "dva sekundy";
// - 0, 1 or 2 after a preposition, which asks for another case: "na 0" heard "na nula";
// - "%", which the speech server turns into "procento" after any number: "100 %" "sto procento".
// A figure on its own, as a label or a count of masculine things ("Obtížnost 2", "1 bod"), is
// heard right.
inline QString misheardCount(const QString &text)
{
    static const QRegularExpression misheard(
        QStringLiteral(
            R"((?<!\d)[12]\s+(sekund|vteřin|minut|hodin|úrov|hr[ayu]\b|číslic|jedničk|nul)\w*)"
            R"(|\b(na|o|po|za|s|se|z|ze|k|ke|bez|od|do|u|v|ve|při|před|pod|nad|mezi|přes)\s+[012](?!\d))"
            R"(|\d\s*%)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return misheard.match(text).captured(0);
}

} // namespace nulajka::testing
