// A text a user reads, written without tr(): the translation check must refuse this file.
void ShowHint(QLabel* label)
{
    label->setText(QStringLiteral("Drag the target over the screen"));
}
