/*
 * Holds the current file's name; each setName builds the caption from it, emits it and stores it
 * in the settings.
 */
#include "files/CurrentFile.h"

#include "platform/SettingsKeys.h"
#include "widgets/SettingsWrites.h"

namespace tw {

CurrentFile::CurrentFile(SettingsWrites& writes, QObject* parent)
    : QObject(parent)
    , m_writes(writes)
{
}

QString CurrentFile::captionOf(const QString& name)
{
    // An empty name gives the bare title, with its trailing blank.
    return name.isEmpty() ? tr("Tintwise Color Picker ") : tr("Tintwise Color Picker - ") + name;
}

void CurrentFile::setName(const QString& name)
{
    m_name = name;
    const QString caption = captionOf(name);
    Q_EMIT captionChanged(caption);
    m_writes.write(keys::kMain, keys::kCap, caption);
}

} // namespace tw
