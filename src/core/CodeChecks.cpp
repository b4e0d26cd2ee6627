/*
 * Checks the text typed into the colour fields: RGB and HSL numbers and hex codes in HTML, VB,
 * Delphi and C++ notation. Each Check function returns the accepted value, or none when the entry
 * is refused, together with its messages in the order they were raised. Empty text returns an
 * empty result with no message. RGB and HSL fields go through ParseFieldNumber and range tests.
 * The hex checks add any missing prefix or suffix, noting each correction only when notify is on,
 * then test the digits with IsHexCode and convert them; CheckVbHex also resolves system colour
 * constants through the caller's lookup.
 */
#include "core/CodeChecks.h"

#include "core/ColorValue.h"
#include "core/Notations.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

namespace tw::core {

namespace {

    // source: a TW_TRANSLATE_NOOP literal.
    Message Note(const char* source, std::vector<std::string> arguments = {})
    {
        return { source, std::move(arguments), MessageIcon::Information };
    }

    // The same message with the exclamation icon; used for the VB conversion failures and the C++
    // out-of-range refusal.
    Message Failure(const char* source, std::vector<std::string> arguments = {})
    {
        return { source, std::move(arguments), MessageIcon::Exclamation };
    }

    bool IsDigit(char c)
    {
        return c >= '0' && c <= '9';
    }

    // The power of ten of a number's first significant digit: 2 for 123.4, -3 for 0.001 and for 1e-3. The
    // exponent saturates, so that no text can overflow the sum. A number without a significant digit is zero,
    // which counts as below every power.
    long long DecimalOrder(std::string_view mantissa, std::string_view exponent)
    {
        // Without a point, find returns npos and the min turns it into the mantissa's length, so
        // "123" reads as if it were "123.".
        const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
        const std::size_t first = mantissa.find_first_of("123456789");
        if (first == std::string_view::npos)
            return std::numeric_limits<long long>::min();
        // Capping at 10^12 keeps power * 10 + 9 far below the long long limit, however many
        // exponent digits are typed.
        constexpr long long kLimit = 1'000'000'000'000;
        long long power = 0;
        // The exponent slice carries its own sign, so the loop below skips that character and only
        // the digits count.
        const bool negative = exponent.starts_with('-');
        for (const char c : exponent)
            if (IsDigit(c))
                power = std::min(power * 10 + (c - '0'), kLimit);
        if (negative)
            power = -power;
        const auto place = static_cast<long long>(point) - static_cast<long long>(first);
        // Worked cases: "123.4" gives point 3, first 0, place 3, and a digit before the point
        // gives 2. "0.001" gives point 1, first 4, result -3. "1" with exponent "-3" gives place 1
        // - 1 = 0 plus -3.
        return power + (first < point ? place - 1 : place);
    }

} // namespace

std::string_view TrimBlanks(std::string_view text)
{
    // The cast matters because passing a negative char other than EOF to isspace is undefined.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::size_t CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    // count rises once per pass, and each pass consumes either one whole sequence or one stray
    // byte.
    for (std::size_t i = 0; i < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte decides the expected length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3
        // and 11110xxx is 4. A continuation byte or an invalid lead falls through to 1.
        const std::size_t length = lead < 0x80 ? 1
            : (lead & 0xE0) == 0xC0            ? 2
            : (lead & 0xF0) == 0xE0            ? 3
            : (lead & 0xF8) == 0xF0            ? 4
                                               : 1;
        std::size_t next = i + 1;
        // Walks the continuation bytes, but no further than the expected length or the end of the
        // text.
        while (next < i + length && next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
            ++next;
        // Only a complete sequence is skipped whole. A truncated one advances one byte, so
        // "\xE4\xB8" at the end counts 2: the lead byte, then the continuation byte on its own.
        i = next == i + length ? next : i + 1;
    }
    return count;
}

std::optional<double> ParseFieldNumber(std::string_view text)
{
    text = TrimBlanks(text);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t mantissaStart = i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    // A sign or a point alone is refused; ".5" and "5." both have a digit and are accepted.
    if (digits == 0)
        return std::nullopt;
    const std::string_view mantissa = text.substr(mantissaStart, i - mantissaStart);
    std::string_view exponent;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        const std::size_t exponentStart = j;
        while (j < text.size() && IsDigit(text[j]))
            ++j;
        // "1e" and "1e+" have no exponent digits and are not numbers.
        if (j == exponentStart)
            return std::nullopt;
        // The slice keeps the sign, e.g. "-3" for "1e-3".
        exponent = text.substr(i + 1, j - i - 1);
        i = j;
    }
    // Trailing text such as "12px" or a second point as in "1.2.3" leaves characters unread.
    if (i != text.size())
        return std::nullopt;
    // from_chars ignores the locale (a German desktop must still read 12.6) but takes no plus sign.
    const bool negative = text.front() == '-';
    if (text.front() == '+' || negative)
        text.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size())
        return std::nullopt;
    // Beyond the range of a double the number is still a number: 1e400 is huge, and 1e-400 and a point
    // followed by hundreds of zeros and a 1 are tiny.
    if (error == std::errc::result_out_of_range)
        value = DecimalOrder(mantissa, exponent) < 0 ? 0.0 : std::numeric_limits<double>::max();
    // The sign is put back after conversion, so "-0" yields -0.0, which the callers' "< 0.0" tests
    // let through as zero.
    return negative ? -value : value;
}

RgbFieldCheck CheckRgbField(std::string_view text)
{
    // Only truly empty text is silent. Blanks alone reach ParseFieldNumber, fail, and are reported
    // as not valid.
    if (text.empty())
        return {};
    const auto number = ParseFieldNumber(text);
    if (!number)
        return { std::nullopt,
            { Note(TW_TRANSLATE_NOOP("Message", "%1 is not a valid RGB value."), { std::string(text) }) } };
    // The upper bound is tested first, so a number that is out of range is always reported by its
    // bound rather than by its sign.
    if (*number > 255.0)
        return { std::nullopt, { Note(TW_TRANSLATE_NOOP("Message", "Each RGB value cannot exceed 255")) } };
    if (*number < 0.0)
        return { std::nullopt, { Note(TW_TRANSLATE_NOOP("Message", "Each RGB value cannot be less than 0")) } };
    // Every value that passed the range tests rounds into 0..255 (255.5 was refused as above 255).
    return { RoundHalfEven(*number), {} };
}

namespace {

    // The order must follow HslPart, because CheckHslField indexes this table by the enum's value.
    constexpr int kMaxOf[] = { 239, 240, 240 }; // indexed by HslPart

    // Earlier correction notes are kept ahead of the refusal; the colour and the field text stay
    // empty, so the caller restores the field.
    HexCodeCheck Refused(std::vector<Message> messages, Message refusal)
    {
        messages.push_back(std::move(refusal));
        return { std::nullopt, {}, std::move(messages) };
    }

    bool StartsWith(std::string_view text, std::string_view prefix)
    {
        // substr clamps its length, so text shorter than the prefix simply compares unequal.
        return text.substr(0, prefix.size()) == prefix;
    }

    std::string_view WithoutLeadingZeros(std::string_view digits)
    {
        while (!digits.empty() && digits.front() == '0')
            digits.remove_prefix(1);
        return digits;
    }

    // Hex digits (already checked) as a 32-bit number, however many leading zeros they carry; nothing when
    // more than eight significant digits remain.
    std::optional<std::uint32_t> HexNumber(std::string_view digits)
    {
        // Leading zeros are stripped first, so "0000000000FF" still fits even though it has more
        // than eight digits; zeros only give 0.
        const auto significant = WithoutLeadingZeros(digits);
        if (significant.empty())
            return 0u;
        const auto value = ParseHexDigits(significant);
        if (!value)
            return std::nullopt;
        return static_cast<std::uint32_t>(*value);
    }

    // A Delphi or C++ code whose digits are a colour, or the reason they are not one.
    std::optional<ColorValue> ColorOfDigits(std::string_view digits)
    {
        const auto number = HexNumber(digits);
        // A number above kWhite is treated as no colour, the same as one too long for 32 bits.
        if (!number || *number > static_cast<std::uint32_t>(kWhite))
            return std::nullopt;
        return static_cast<ColorValue>(*number);
    }

} // namespace

// Only exact black and exact white limit the fields; any other grey, such as 1,1,1, gives None.
GreyLimit GreyLimitOf(int red, int green, int blue)
{
    if (red == 0 && green == 0 && blue == 0)
        return GreyLimit::Black;
    if (red == 255 && green == 255 && blue == 255)
        return GreyLimit::White;
    return GreyLimit::None;
}

Message GreyRefusal(HslPart part, GreyLimit limit)
{
    // Lum stays editable even on black and white.
    if (part == HslPart::Lum || limit == GreyLimit::None)
        return {};
    // Each sentence whole, so that a translation can put the field's name where its language wants it.
    if (limit == GreyLimit::Black)
        return Note(part == HslPart::Hue
                ? TW_TRANSLATE_NOOP(
                    "Message", "Hue cannot be altered when color is true black (Red = 0, Green = 0, Blue = 0)")
                : TW_TRANSLATE_NOOP(
                    "Message", "Sat cannot be altered when color is true black (Red = 0, Green = 0, Blue = 0)"));
    return Note(part == HslPart::Hue
            ? TW_TRANSLATE_NOOP(
                "Message", "Hue cannot be altered when color is true white (Red = 255, Green = 255, Blue = 255)")
            : TW_TRANSLATE_NOOP(
                "Message", "Sat cannot be altered when color is true white (Red = 255, Green = 255, Blue = 255)"));
}

// The tests run as parse, upper bound, lower bound, then the grey limit, so "300" typed in Hue on
// black reports the 239 limit.
HslFieldCheck CheckHslField(HslPart part, std::string_view text, GreyLimit limit)
{
    if (text.empty())
        return {};
    const auto number = ParseFieldNumber(text);
    if (!number)
        return { std::nullopt,
            { Note(TW_TRANSLATE_NOOP("Message", "%1 is not a valid HSL value."), { std::string(text) }) } };
    const int index = static_cast<int>(part);
    if (*number > kMaxOf[index]) {
        constexpr const char* kTooLarge[] = { TW_TRANSLATE_NOOP("Message", "Hue cannot exceed 239"),
            TW_TRANSLATE_NOOP("Message", "Sat cannot exceed 240"),
            TW_TRANSLATE_NOOP("Message", "Lum cannot exceed 240") };
        return { std::nullopt, { Note(kTooLarge[index]) } };
    }
    if (*number < 0.0)
        return { std::nullopt, { Note(TW_TRANSLATE_NOOP("Message", "Each HSL value cannot be less than 0")) } };
    // The grey test comes last, so it only applies to values that are already in range.
    if (Message refusal = GreyRefusal(part, limit); !refusal.empty())
        return { std::nullopt, { std::move(refusal) } };
    return { RoundHalfEven(*number), {} };
}

HexCodeCheck CheckHtmlHex(std::string_view text, NotifyCorrections notify)
{
    if (text.empty())
        return {};
    // tell only gates the correction notes; refusals below are added in either case.
    const bool tell = notify == NotifyCorrections::On;
    std::vector<Message> messages;
    std::string digits(text);
    // Only one leading "#" is removed. A second one stays among the digits and fails IsHexCode.
    if (StartsWith(digits, "#"))
        digits.erase(0, 1);
    else if (tell)
        messages.push_back(Note(TW_TRANSLATE_NOOP("Message",
            "Rememeber, HTML hex code must start with \"#\" (number sign).\n\n"
            "Number sign has been added by Tintwise Color Picker.")));
    // Characters, not bytes: a code typed in full-width digits has the right length and is refused for its
    // digits below.
    const std::size_t length = CharacterCount(digits);
    if (length > 6)
        return Refused(
            std::move(messages), Note(TW_TRANSLATE_NOOP("Message", "HTML hex code must be six characters long.")));
    if (length < 6) {
        if (tell)
            messages.push_back(Note(TW_TRANSLATE_NOOP("Message",
                "HTML hex code must be six characters long. Tintwise Color "
                "Picker will now adjust your HTML Hex length by adding the "
                "necessary number of leading zeros.")));
        // Example: "#1F" leaves "1F", length 2, so four zeros are inserted to give "00001F". The
        // count is in characters while the insert is in bytes, but non-ASCII digits are refused by
        // the next test anyway.
        digits.insert(0, 6 - length, '0');
    }
    if (!IsHexCode(digits))
        return Refused(
            std::move(messages), Note(TW_TRANSLATE_NOOP("Message", "%1 is not a valid HTML hex code."), { digits }));
    std::string code = "#" + digits;
    const auto color = ParseHtmlHex(code);
    return { color, std::move(code), std::move(messages) };
}

HexCodeCheck CheckVbHex(std::string_view text, NotifyCorrections notify, const SystemColorLookup& lookup)
{
    if (text.empty())
        return {};
    const bool tell = notify == NotifyCorrections::On;
    std::vector<Message> messages;
    std::string code(text);
    // Only the prefix changes case: a lower-case digit elsewhere stays and is refused like any other.
    if (StartsWith(code, "&h"))
        code[1] = 'H';
    if (!StartsWith(code, "&H")) {
        if (tell)
            messages.push_back(Note(
                TW_TRANSLATE_NOOP("Message", "VB Hex color codes must start with \"&H\". \"&H\" has been added.")));
        code.insert(0, "&H");
    }
    // code is at least "&H" here, so back() is valid.
    if (code.back() != '&') {
        if (tell)
            messages.push_back(
                Note(TW_TRANSLATE_NOOP("Message", "VB Hex color codes must end with \"&\". \"&\" has been added.")));
        code += '&';
    }
    // "&H&" has no digits: the slice is empty and fails the digit test.
    std::string digits = code.size() > 3 ? code.substr(2, code.size() - 3) : std::string();
    if (!IsHexCode(digits))
        return Refused(
            std::move(messages), Note(TW_TRANSLATE_NOOP("Message", "%1 is not a valid VB hex code."), { code }));

    // The lambda moves messages out of the captured vector, so each path calls it at most once, as
    // the return that ends the check.
    const auto cannotConvert = [&messages](const char* source, std::vector<std::string> arguments = {}) {
        return Refused(std::move(messages), Failure(source, std::move(arguments)));
    };
    // No number when more than eight significant digits remain after the leading zeros.
    const auto number = HexNumber(digits);
    // The constant test only decides whether the note below appears, so it runs only when notes are wanted.
    if (tell) {
        if (!number)
            messages.push_back(Failure(TW_TRANSLATE_NOOP("Message",
                                           "An error occured while determining whether Tintwise Color "
                                           "Picker's VB System Color Constant warning message box "
                                           "should appear for: %1\n\nThe number has more than eight "
                                           "significant hex digits, more than 32 bits can hold."),
                { digits }));
        else if (IsSystemColorConstant(static_cast<ColorValue>(*number)))
            messages.push_back(Note(TW_TRANSLATE_NOOP("Message",
                "You entered a VB System Color Constant. As a result, Tintwise "
                "Color Picker will now change the VB Hex format to its "
                "equivalent fixed (non-system constant) VB Hex format to "
                "render it compatible on all systems.\n\nThis will only "
                "change the formatting of the VB Hex Color Code and will "
                "not modify the actual color or any of its properties.")));
    }
    // This refusal is raised whether or not notes are on; the note above only adds a fuller
    // explanation.
    if (!number)
        return cannotConvert(TW_TRANSLATE_NOOP("Message",
            "Validation and conversion could not be completed. Please ensure you "
            "entered a proper VB Hex code.\n\nThe number has more than eight "
            "significant hex digits, more than 32 bits can hold."));
    // Example: "&H00FF&" gives digits "FF" and the field text "&HFF&".
    if (StartsWith(digits, "0"))
        digits = std::string(WithoutLeadingZeros(digits));
    // Zeros only are black, which the program itself writes as &H0&: that code is taken back when typed.
    if (digits.empty())
        digits = "0";
    code = "&H" + digits + "&";
    // Constants lie above kWhite, so they are tested before the range refusal below. The field
    // keeps the constant's code while the colour is its resolved value.
    if (IsSystemColorConstant(static_cast<ColorValue>(*number))) {
        if (!lookup)
            return cannotConvert(TW_TRANSLATE_NOOP("Message",
                                     "Validation and conversion could not be completed. Please ensure "
                                     "you entered a proper VB Hex code.\n\n%1 is a VB System Color "
                                     "Constant: its color comes from the desktop's color scheme, "
                                     "which is not available here."),
                { code });
        const ColorValue resolved = ResolveSystemColor(static_cast<ColorValue>(*number), lookup);
        return { resolved, std::move(code), std::move(messages) };
    }
    if (*number > static_cast<std::uint32_t>(kWhite))
        return cannotConvert(TW_TRANSLATE_NOOP("Message",
                                 "Validation and conversion could not be completed. Please ensure you "
                                 "entered a proper VB Hex code.\n\n%1 is neither a color (&H0& "
                                 "to &HFFFFFF&) nor a VB System Color Constant (&H80000000& to "
                                 "&H80000018&)."),
            { code });
    return { static_cast<ColorValue>(*number), std::move(code), std::move(messages) };
}

HexCodeCheck CheckDelphiHex(std::string_view text, NotifyCorrections notify)
{
    if (text.empty())
        return {};
    std::vector<Message> messages;
    std::string code(text);
    // Unlike VB and C++, nothing is case-folded here; the digits go straight to IsHexCode.
    if (!StartsWith(code, "$")) {
        if (notify == NotifyCorrections::On)
            messages.push_back(Note(TW_TRANSLATE_NOOP("Message",
                "Rememeber, Delphi hex code must start with \"$\" (dollar "
                "sign).\n\nDollar sign has been added by Tintwise Color "
                "Picker.")));
        code.insert(0, "$");
    }
    // The digits start after "$00". Codes of three characters or fewer leave them empty, and the
    // empty string fails the digit test.
    const std::string digits = code.size() > 3 ? code.substr(3) : std::string();
    // The prefix test catches codes such as "$FF0000", whose digits after the first three
    // characters pass on their own.
    if (!IsHexCode(digits) || !StartsWith(code, "$00"))
        return Refused(
            std::move(messages), Note(TW_TRANSLATE_NOOP("Message", "%1 is not a valid Delphi hex code."), { code }));
    // ColorOfDigits ignores leading zeros, so "$0000FFFFFF" is accepted as white with its field
    // text unchanged.
    const auto color = ColorOfDigits(digits);
    if (!color)
        return Refused(std::move(messages),
            Note(TW_TRANSLATE_NOOP("Message",
                     "%1 is not a valid Delphi hex code.\n\nA color has at most six significant hex "
                     "digits after \"$00\": $00FFFFFF is white."),
                { code }));
    return { color, std::move(code), std::move(messages) };
}

HexCodeCheck CheckCppHex(std::string_view text, NotifyCorrections notify)
{
    if (text.empty())
        return {};
    std::vector<Message> messages;
    std::string code(text);
    // Only the "X" of the prefix is lowered: "AB12" keeps its upper-case digits and is accepted as 0xAB12.
    if (StartsWith(code, "0X"))
        code[1] = 'x';
    if (!StartsWith(code, "0x")) {
        if (notify == NotifyCorrections::On)
            messages.push_back(Note(TW_TRANSLATE_NOOP("Message",
                "Rememeber, C++ hex code must start with \"0x\".\n\n"
                "0x has been added by Tintwise Color Picker.")));
        code.insert(0, "0x");
    }
    // The prefix is present by now, so substr(2) is in range; "0x" alone gives empty digits and is
    // refused.
    const std::string digits = code.substr(2);
    if (!IsHexCode(digits))
        return Refused(
            std::move(messages), Note(TW_TRANSLATE_NOOP("Message", "%1 is not a valid C++ hex code."), { code }));
    // Values above white, and numbers too long for 32 bits, are both refused by the message below.
    const auto color = ColorOfDigits(digits);
    if (!color)
        return Refused(std::move(messages),
            Failure(TW_TRANSLATE_NOOP("Message",
                        "Incorrect input:\n\n%1 is not a color: a color has at most six significant hex "
                        "digits, and 0xFFFFFF is white."),
                { code }));
    return { color, std::move(code), std::move(messages) };
}

} // namespace tw::core
