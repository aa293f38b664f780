// The game's one parser and formatter of numbers. Every reader of stored values, text inputs,
// design texts, files and command lines goes through the Parse functions here.
//
// Formatting and ParseFloat follow the current number format (the device culture's decimal
// separator). Floats are first rounded to 7 significant digits, as single-precision values are
// shown on the device, then to the requested decimals, half away from zero.
//
// Parsing rules shared by every Parse function: blanks (space, tab, CR, LF, VT, FF) around the
// number are allowed, one leading '+' or '-' is allowed, and anything else around or inside the
// digits makes the text not a number. Nothing is returned for text that is not a number or lies
// outside the range asked for; nothing is ever clamped.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace vantor::NumberFormat {

// The decimal separator of the current culture ('.' until the app sets another).
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// `value` with exactly `decimals` digits after the separator ("0.0" for one decimal).
std::string Fixed(float value, int decimals);
// The shortest text that reads back as `value` ("5", "2.5", "0.1").
std::string Float(float value);
// A whole decimal number within [min, max] ("12", " -3 ", "+7", "007"; not "1.0", "0x10", "1e3").
std::optional<int64_t> ParseInteger(std::string_view text, int64_t min = std::numeric_limits<int64_t>::min(),
                                    int64_t max = std::numeric_limits<int64_t>::max());
// A whole decimal number that fits an int.
std::optional<int> ParseInt(std::string_view text);

// A finite decimal number in the current culture's format ("2.5", or "2,5" under a comma
// culture, where "2.5" is refused); exponents are allowed ("1e-3"). For text inputs and values
// shown to the player.
std::optional<float> ParseFloat(std::string_view text);
// A finite decimal number with '.' as its separator whatever the culture, within [min, max]:
// for files and command lines, which must read the same on every device.
std::optional<double> ParseDecimal(std::string_view text, double min = -std::numeric_limits<double>::max(),
                                   double max = std::numeric_limits<double>::max());

}  // namespace vantor::NumberFormat
