/*
 * Decodes UTF-8 into code points and encodes code points back, so ValidUtf8, which runs one after
 * the other, returns well-formed text. Decoding checks a sequence's second byte against a range
 * chosen by its first byte, which rejects overlong forms, surrogates and values past U+10FFFF
 * before any value is built. Each ill-formed part becomes U+FFFD.
 */
#include "core/Utf8.h"

#include <cstddef>

namespace tw::core {

namespace {

    constexpr char32_t kReplacement = 0xFFFD;

    // The range the second byte of a sequence must lie in: it depends on the first byte, which is how overlong
    // forms, surrogates and code points past U+10FFFF are told apart before the value is built.
    struct Lead {
        // The number of bytes in the whole sequence, lead byte included.
        std::size_t length = 0; // 0: not a first byte
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
    };

    Lead LeadOf(unsigned char byte)
    {
        // C0 and C1 are left out: they could only begin overlong two-byte forms.
        if (byte >= 0xC2 && byte <= 0xDF)
            return { 2 };
        // E0 needs A0..BF (no overlong three-byte forms), ED needs 80..9F (no surrogates), F0
        // needs 90..BF (no overlong four-byte forms), and F4 needs 80..8F (nothing past U+10FFFF).
        if (byte == 0xE0)
            return { 3, 0xA0, 0xBF };
        if (byte == 0xED)
            return { 3, 0x80, 0x9F };
        if (byte >= 0xE1 && byte <= 0xEF)
            return { 3 };
        if (byte == 0xF0)
            return { 4, 0x90, 0xBF };
        if (byte == 0xF4)
            return { 4, 0x80, 0x8F };
        if (byte >= 0xF1 && byte <= 0xF3)
            return { 4 };
        return {};
    }

} // namespace

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string out;
    // One byte never gives more than one code point, so the byte count is enough room.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            out += byte;
            ++i;
            continue;
        }
        const Lead lead = LeadOf(byte);
        if (lead.length == 0) {
            out += kReplacement;
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for a length of 2, 3 or
        // 4. For E2 82 AC, code starts at 0x02, becomes 0x82, then 0x20AC.
        char32_t code = byte & (0x7Fu >> lead.length);
        std::size_t taken = 1;
        // Stops at the first byte outside its range or at the end of the text; taken then counts
        // the lead and the continuation bytes that were accepted.
        for (; taken < lead.length && i + taken < text.size(); ++taken) {
            const auto next = static_cast<unsigned char>(text[i + taken]);
            const unsigned char low = taken == 1 ? lead.low : 0x80;
            const unsigned char high = taken == 1 ? lead.high : 0xBF;
            if (next < low || next > high)
                break;
            code = (code << 6) | (next & 0x3Fu);
        }
        // A short sequence gives one U+FFFD and skips only the bytes it accepted. For E2 82 41
        // that is U+FFFD, and then "A" on the next pass.
        out += taken == lead.length ? code : kReplacement;
        i += taken;
    }
    return out;
}

std::string ValidUtf8(std::string_view text)
{
    return EncodeUtf8(DecodeUtf8(text));
}

void AppendUtf8(std::string& out, char32_t code)
{
    // A code point that UTF-8 cannot carry is written as the replacement character.
    if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        code = kReplacement;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string EncodeUtf8(std::u32string_view text)
{
    std::string out;
    // A lower bound only: multi-byte code points grow the string further.
    out.reserve(text.size());
    for (const char32_t code : text)
        AppendUtf8(out, code);
    return out;
}

} // namespace tw::core
