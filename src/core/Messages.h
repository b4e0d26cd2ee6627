#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Marks an English text of the program for the translation tools and leaves it as it is: the colour model has no
// translation system of its own. The text is the key its translation is found by, under the context given (the
// tools read this macro as QT_TRANSLATE_NOOP). Every text a user reads that the model produces is written this way.
#define TW_TRANSLATE_NOOP(context, text) text

namespace tw::core {

// The standard icons of the program's message boxes: exclamation for refusals, question for confirmations,
// information for notes, critical for failures.
enum class MessageIcon { None, Information, Question, Exclamation, Critical };

// The context of every message the colour model hands on; the window and the command line look the texts up
// under it.
inline constexpr const char* kMessageContext = "Message";

// One text for the user, as an identifier and its arguments: the English source (a literal marked with
// TW_TRANSLATE_NOOP under kMessageContext) with %1 to %9 where the arguments go. Whoever shows it looks the source
// up in the user's language and then puts the arguments in (FillArguments); the English text is text().
struct Message {
    Message() = default;
    // Not explicit: a message is written as its source, arguments and icon in braces.
    Message(const char* text, std::vector<std::string> values = {}, MessageIcon kind = MessageIcon::Information)
        : source(text)
        , arguments(std::move(values))
        , icon(kind)
    {
    }

    const char* source = nullptr;
    std::vector<std::string> arguments;
    MessageIcon icon = MessageIcon::Information;

    // No message: a check that passed.
    bool empty() const { return source == nullptr; }
    // The English text with its arguments in place.
    std::string text() const;
    friend bool operator==(const Message& a, const Message& b);
};

// The source with %1 to %9 replaced by the arguments, in one pass: an argument that itself holds "%2" (a user may
// type anything) stays as it was typed. A marker without its argument, and any other "%", stay as they are.
std::string FillArguments(std::string_view source, const std::vector<std::string>& arguments);

} // namespace tw::core
