/*
 * Implements the BASIC-style conversions and number texts. Integer conversions round half to even
 * with nearbyint under a forced to-nearest mode and report values out of range through
 * throwOverflow. Val cleans its text into a plain decimal string and hands it to from_chars. Texts
 * come from to_chars: shortest digits for fixed-point rounding, or a fixed number of significant
 * digits for CStr and Str. The file texts widen CStr's 7 digits until Val reads the same Single
 * back.
 */
#include "engine/VBConversions.h"

#include "engine/RuntimeError.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

double Int(double v)
{
    // Floors rather than truncates, so Int(-2.5) is -3.
    return std::floor(v);
}

namespace {

double roundHalfEven(double v)
{
    // nearbyint follows the current rounding mode, which is to-nearest-even unless
    // someone changed it; make sure of it.
    const int mode = std::fegetround();
    if (mode != FE_TONEAREST)
        std::fesetround(FE_TONEAREST);
    // Under to-nearest, 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(v);
    // Restoring the mode keeps the caller's floating-point environment as it was.
    if (mode != FE_TONEAREST)
        std::fesetround(mode);
    return r;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Digit text and decimal exponent of a value's shortest round-trip form.
template <typename T>
void shortestDigits(T v, std::string &digits, int &exponent)
{
    char buf[64];
    // With no precision given, to_chars writes the shortest text that reads back as v, so 1.5f
    // gives "1.5e+00": digits "15", exponent 0.
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string s(buf, res.ptr);
    // s is "[-]d[.ddd]e[+-]xx"
    if (!s.empty() && s[0] == '-')
        s.erase(0, 1);
    const auto e = s.find('e');
    std::string mant = s.substr(0, e);
    exponent = std::stoi(s.substr(e + 1));
    digits.clear();
    for (char c : mant)
        if (isDigit(c))
            digits += c;
}

// Rounds the decimal digits (value = 0.digits x 10^(exponent+1)) to `decimals` places,
// halves away from zero, and writes the plain fixed-point text of the magnitude.
std::string roundDigits(const std::string &digits, int exponent, int decimals)
{
    // Example: digits "12345" with exponent 1 give p = 2, intPart "12" and frac "345". With one
    // decimal, frac[1] is '4', so there is no carry and the result is "12.3".
    const int p = exponent + 1; // digits before the decimal point
    std::string intPart, frac;
    const int len = static_cast<int>(digits.size());
    if (p <= 0) {
        intPart = "0";
        // A value below 0.1 gets leading fraction zeros: 0.0025 has digits "25" and exponent -3,
        // so p = -2 and frac is "0025".
        frac = std::string(-p, '0') + digits;
    } else if (p >= len) {
        intPart = digits + std::string(p - len, '0');
    } else {
        intPart = digits.substr(0, p);
        frac = digits.substr(p);
    }
    // Padding makes frac[decimals] exist; padded zeros never round up.
    if (static_cast<int>(frac.size()) < decimals + 1)
        frac += std::string(decimals + 1 - frac.size(), '0');
    // Only the first dropped digit decides. Because rounding works on the shortest decimal digits,
    // 2.675f ("2675") gives "2.68" even though its binary value lies below 2.675.
    const bool up = frac[decimals] >= '5';
    std::string kept = intPart + frac.substr(0, decimals);
    if (up) {
        // The carry runs leftwards through nines: "999" becomes "000", and i < 0 then prepends "1"
        // to give "1000".
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0) {
            if (kept[i] == '9') {
                kept[i] = '0';
                --i;
            } else {
                ++kept[i];
                break;
            }
        }
        if (i < 0)
            kept.insert(kept.begin(), '1');
    }
    // intLen is taken after any carry, so a prepended digit lengthens the integer part, never the
    // fraction.
    const int intLen = static_cast<int>(kept.size()) - decimals;
    std::string out = kept.substr(0, intLen);
    // strip leading zeros of the integer part, keep one
    size_t nz = out.find_first_not_of('0');
    out = (nz == std::string::npos) ? "0" : out.substr(nz);
    if (decimals > 0)
        out += "." + kept.substr(intLen);
    return out;
}

template <typename T>
std::string formatFixedImpl(T v, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    if (!std::isfinite(v))
        return std::isnan(v) ? "NaN" : (v > 0 ? "Inf" : "-Inf");
    // Zero takes the p >= len branch with intPart "0", giving "0", "0.0", "0.00" and so on.
    if (v == 0)
        return roundDigits("0", 0, decimals);
    std::string digits;
    int exponent = 0;
    shortestDigits(v, digits, exponent);
    std::string text = roundDigits(digits, exponent, decimals);
    // A value that rounds to zero shows no sign: "-0.00" would only confuse a diver.
    if (v < 0 && text.find_first_not_of("0.") != std::string::npos)
        text.insert(text.begin(), '-');
    return text;
}

template <typename T>
std::string generalText(T v, int precision)
{
    if (v == 0)
        return "0";
    char buf[64];
    // Significant-digit output; 1e-5f with precision 7 gives "1e-05", which the loop makes
    // "1E-05".
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, precision);
    std::string s(buf, res.ptr);
    for (char &c : s)
        if (c == 'e')
            c = 'E';
    // "0.5" -> ".5", "-0.5" -> "-.5"
    if (s.rfind("0.", 0) == 0)
        s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0)
        s.erase(1, 1);
    return s;
}

} // namespace

std::optional<int16_t> CIntIfFits(double v)
{
    const double r = roundHalfEven(v);
    // The negated comparison also refuses NaN, since every comparison with NaN is false.
    if (!(r >= -32768.0 && r <= 32767.0))
        return std::nullopt;
    return static_cast<int16_t>(r);
}

int16_t CInt(double v)
{
    const std::optional<int16_t> n = CIntIfFits(v);
    if (!n)
        throwOverflow("CInt");
    return *n;
}

int32_t CLng(double v)
{
    const double r = roundHalfEven(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        throwOverflow("CLng");
    return static_cast<int32_t>(r);
}

float CSng(double v)
{
    // Only finite values beyond the float maximum throw; infinities and NaN pass through the cast
    // unchanged.
    if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max())
        throwOverflow("CSng");
    return static_cast<float>(v);
}

std::optional<double> ValIfFits(std::string_view text)
{
    std::string s;
    s.reserve(text.size());
    // Blanks are removed everywhere, not only at the ends, so "1 2" reads as 12.
    for (char c : text)
        if (!isBlank(c))
            s += c;

    if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
        const int base = (s[1] == 'H' || s[1] == 'h') ? 16 : 8;
        int64_t value = 0;
        // Parsing stops at the first digit invalid for the base. "&H1F" gives 31, and a prefix
        // with no digits leaves value at 0.
        auto res = std::from_chars(s.data() + 2, s.data() + s.size(), value, base);
        if (res.ec == std::errc::result_out_of_range)
            return std::nullopt;
        return static_cast<double>(value);
    }

    std::string num;
    size_t i = 0;
    // A "+" is dropped; a "-" is kept in num and stripped again before from_chars.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-')
            num += '-';
        ++i;
    }
    bool anyDigit = false;
    while (i < s.size() && isDigit(s[i])) {
        num += s[i++];
        anyDigit = true;
    }
    if (i < s.size() && s[i] == '.') {
        num += '.';
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            num += s[i++];
            anyDigit = true;
        }
    }
    // A text with no digit before any exponent, such as "abc" or "-.", reads as 0.
    if (!anyDigit)
        return 0.0;
    // D is taken as an exponent mark too. The exponent is appended only when it has digits, so
    // "1E" reads as 1.
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        size_t j = i + 1;
        std::string exp = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exp += s[j++];
        bool expDigit = false;
        while (j < s.size() && isDigit(s[j])) {
            exp += s[j++];
            expDigit = true;
        }
        if (expDigit)
            num += exp;
    }
    double value = 0.0;
    // The sign is kept apart so that "-.5" reads as well as "-0.5".
    std::string body = (num[0] == '-') ? num.substr(1) : num;
    if (body[0] == '.')
        body.insert(body.begin(), '0');
    auto res = std::from_chars(body.data(), body.data() + body.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        // Tiny values underflow to 0; huge ones are no Double (Val's overflow).
        const auto e = body.find('e');
        // Example: "1E-400" reads as 0, while "1E400" gives none.
        if (e != std::string::npos && body[e + 1] == '-')
            return 0.0;
        return std::nullopt;
    }
    return num[0] == '-' ? -value : value;
}

double Val(std::string_view text)
{
    const std::optional<double> v = ValIfFits(text);
    if (!v)
        throwOverflow("Val");
    return *v;
}

// A Single gets 7 significant digits and a Double 15; CStr(0.1f) is ".1".
std::string CStr(float v) { return generalText(v, 7); }
std::string CStr(double v) { return generalText(v, 15); }
std::string CStr(int32_t v) { return std::to_string(v); }

std::optional<double> WholeNumber(std::string_view text)
{
    // Only blanks and tabs are trimmed here, unlike Val, which also skips line ends.
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    // from_chars refuses a leading "+" but takes a "-", so only the plus is removed.
    if (text[0] == '+')
        text.remove_prefix(1);
    double value = 0;
    const char *end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, value);
    // from_chars accepts "inf" and "nan", which the isfinite test refuses. A short res.ptr rejects
    // trailing text such as "1x" or "1,5".
    if (text.empty() || res.ec != std::errc() || res.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

namespace {

// ".5" -> "0.5", "-.5" -> "-0.5".
std::string withZeroBeforePoint(std::string text)
{
    if (text.rfind('.', 0) == 0)
        text.insert(0, "0");
    else if (text.rfind("-.", 0) == 0)
        text.insert(1, "0");
    return text;
}

// CStr's text with the fewest digits from 7 on that read back as the same Single.
std::string exactText(float v)
{
    std::string text = CStr(v);
    if (!std::isfinite(v))
        return text;
    // Tries 8 and then 9 significant digits only while the current text fails to read back as v.
    // Nine digits always identify a float, so the loop ends by then.
    for (int digits = 8; digits <= 9 && static_cast<float>(Val(text)) != v; ++digits)
        text = generalText(v, digits);
    return text;
}

} // namespace

std::string JoinStr(float v) { return withZeroBeforePoint(CStr(v)); }

// The sign test is on v, so -0.0f still gets the leading blank, and CStr writes it as "0".
std::string FileStr(float v) { return (v < 0 ? "" : " ") + exactText(v); }
std::string FileJoinStr(float v) { return withZeroBeforePoint(exactText(v)); }

std::string Str(float v) { return (v < 0 ? "" : " ") + CStr(v); }
std::string Str(double v) { return (v < 0 ? "" : " ") + CStr(v); }
std::string Str(int32_t v) { return (v < 0 ? "" : " ") + CStr(v); }

std::string FormatFixed(float v, int decimals) { return formatFixedImpl(v, decimals); }
std::string FormatFixed(double v, int decimals) { return formatFixedImpl(v, decimals); }

int FewestDecimals(float v, int most)
{
    // A computed depth is a Single: 22.5 may be 22.4999981, which is 22.5 all the same.
    int decimals = 0;
    while (decimals < most) {
        // Example: 22.4999981f misses by about 0.5 at 0 decimals, but at 1 decimal 224.999981 lies
        // within 0.02 of 225, so the result is 1.
        const double scaled = static_cast<double>(v) * std::pow(10.0, decimals);
        if (!std::isfinite(scaled) || std::abs(scaled - std::round(scaled)) < 0.02)
            break;
        ++decimals;
    }
    return decimals;
}

std::string LocaliseNumberText(std::string text, const std::string &decimalSeparator)
{
    const auto dot = text.find('.');
    // Only the first "." is replaced; the number texts written here hold at most one.
    if (dot != std::string::npos)
        text.replace(dot, 1, decimalSeparator);
    return text;
}
