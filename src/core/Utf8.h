#pragma once
#include <string>
#include <string_view>

namespace tw::core {

// Text from files is taken as UTF-8 and made well-formed before anything else sees it: an ill-formed sequence
// (a stray continuation byte, a sequence cut short, an overlong form, a surrogate, a code point past U+10FFFF)
// becomes one U+FFFD for each of its longest well-formed beginnings, as Unicode recommends. Well-formed text comes
// back as it was.
std::u32string DecodeUtf8(std::string_view text);
std::string ValidUtf8(std::string_view text);

// Appends one code point; a surrogate or a value past U+10FFFF is written as U+FFFD.
void AppendUtf8(std::string& out, char32_t code);
std::string EncodeUtf8(std::u32string_view text);

} // namespace tw::core
