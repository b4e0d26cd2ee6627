#pragma once
#include "platform/Prompter.h"

namespace tw::platform {

// Message boxes as QMessageBox, application-modal. The text is shown as it stands, never as markup.
class QtPrompter : public Prompter {
public:
    PromptAnswer ask(QWidget* parent, const Prompt& prompt) override;

    // For a program that is being ended from outside, where nobody may be left to click a box: from now on
    // each message goes to standard error, after the program's name, and gets the answer closing its box would
    // give. Boxes already shown are not closed here; ending the event loops does that.
    void answerWithoutBoxes() { m_withoutBoxes = true; }

private:
    bool m_withoutBoxes = false;
};

} // namespace tw::platform
