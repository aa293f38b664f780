// Number formatting and parsing in the current number format (the device culture's decimal
// separator). Floats are first rounded to 7 significant digits, as single-precision values are
// shown on the device, then to the requested decimals, half away from zero.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vantor::NumberFormat {

// The decimal separator of the current culture ('.' until the app sets another).
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// `value` with exactly `decimals` digits after the separator ("0.0" for one decimal).
std::string Fixed(float value, int decimals);
// The shortest text that reads back as `value` ("5", "2.5", "0.1").
std::string Float(float value);
// A decimal number in the current format (surrounding blanks allowed); nothing on bad input.
std::optional<float> ParseFloat(const std::string& text);
// A whole decimal number with an optional sign (surrounding blanks allowed) that fits 64 bits;
// nothing on bad input, a fraction or an overflow.
std::optional<int64_t> ParseInteger(const std::string& text);

}  // namespace vantor::NumberFormat
