#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace nulajka {

// Numbers live in captions as plain decimal text ("0", "17", "-3"); these convert both ways.
std::string toDecimalText(std::int32_t value);

// Reads a whole caption as a signed 32-bit integer. Throws ConversionError on anything else
// (empty text, stray characters, out of range).
std::int32_t fromDecimalText(std::string_view text);

class ConversionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace nulajka
