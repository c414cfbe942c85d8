/*
 * Turns 32-bit integers into decimal text and back, throwing when the text is not exactly one
 * number.
 */
#include "decimaltext.h"

#include <charconv>

namespace nulajka {

std::string toDecimalText(std::int32_t value)
{
    return std::to_string(value);
}

std::int32_t fromDecimalText(std::string_view text)
{
    std::int32_t value = 0;
    const char *first = text.data();
    const char *last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // Parsing stops without an error at a stray character: "12a" yields 12, and only the end check
    // rejects it.
    if (text.empty() || error != std::errc() || end != last)
        throw ConversionError("'" + std::string(text) + "' není platné celé číslo");
    return value;
}

} // namespace nulajka
