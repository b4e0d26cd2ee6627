#pragma once
#include "core/Messages.h"
#include "platform/Prompter.h"

#include <QCoreApplication>
#include <QString>

class QWidget;

namespace tw {

inline constexpr const char* kAppTitle = "Tintwise Color Picker";

// A message of the colour model in the user's language: its source looked up under the model's context, then its
// arguments put in. Arguments are codes and names as the user typed them and stay as they are.
inline QString MessageText(const core::Message& message)
{
    if (message.empty())
        return {};
    const QString translated = QCoreApplication::translate(core::kMessageContext, message.source);
    return QString::fromStdString(core::FillArguments(translated.toStdString(), message.arguments));
}

// A message already in the user's language (built with tr()), with its icon.
struct Notice {
    QString text;
    core::MessageIcon icon = core::MessageIcon::Information;
};

// One message box with the application's title and an OK button.
inline void Tell(platform::Prompter& prompter, QWidget* parent, const QString& text, core::MessageIcon icon)
{
    // Nothing to decide: an OK box has one answer.
    static_cast<void>(prompter.ask(parent,
        { text, QString::fromLatin1(kAppTitle), icon, platform::PromptButtons::Ok, platform::PromptAnswer::Ok }));
}

inline void Tell(platform::Prompter& prompter, QWidget* parent, const Notice& notice)
{
    Tell(prompter, parent, notice.text, notice.icon);
}

inline void Tell(platform::Prompter& prompter, QWidget* parent, const core::Message& message)
{
    Tell(prompter, parent, MessageText(message), message.icon);
}

// A question with Yes and No, Yes as the default; true only for Yes.
inline bool AskYesNo(platform::Prompter& prompter, QWidget* parent, const QString& question)
{
    return prompter.ask(parent,
               { question, QString::fromLatin1(kAppTitle), core::MessageIcon::Question, platform::PromptButtons::YesNo,
                   platform::PromptAnswer::Yes })
        == platform::PromptAnswer::Yes;
}

} // namespace tw
