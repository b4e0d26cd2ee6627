/*
 * Keeps one record per monitor of the profile the desktop gives it, and points the pick pipeline
 * at those profiles while the ConvertPicks option is on. reload() rebuilds the records from
 * DisplayProfiles, loading each monitor's ICC bytes through the profile cache, and describe() then
 * writes each record's two notes. The constructor calls reload() before followChoice(), and both
 * run again later: reload() when the desktop reports a change, followChoice() when the option
 * changes. Both of those later paths emit changed() afterwards. Every lookup by pixel goes through
 * monitorAt().
 */
#include "sampling/ColorManagement.h"

#include "model/Options.h"
#include "platform/DisplayProfiles.h"
#include "sampling/PickPipeline.h"

#include <QLoggingCategory>

#include <span>

namespace tw {

namespace {

    // QtWarningMsg keeps the qCDebug line in reload() silent unless the logging rules enable this
    // category.
    Q_LOGGING_CATEGORY(lcColorManagement, "tw.profiles", QtWarningMsg)

    const char* ProblemText(core::ProfileProblem problem)
    {
        switch (problem) {
        case core::ProfileProblem::None:
            return "none";
        case core::ProfileProblem::Empty:
            return "the profile is empty";
        case core::ProfileProblem::TooLarge:
            return "the profile is larger than any display profile";
        case core::ProfileProblem::Unreadable:
            return "the profile cannot be read as an ICC profile";
        case core::ProfileProblem::NotRgb:
            return "the profile is not one of an RGB display";
        case core::ProfileProblem::NoConversion:
            return "no conversion to sRGB can be built from the profile";
        }
        // Reached only for a value outside the enumerators listed above.
        return "unknown";
    }

} // namespace

ColorManagement::ColorManagement(
    Options& options, platform::DisplayProfiles& profiles, PickPipeline& pipeline, QObject* parent)
    : QObject(parent)
    , m_options(options)
    , m_profiles(profiles)
    , m_pipeline(pipeline)
{
    // The records are filled before watch() is called, so a change the watcher reports replaces a
    // list that already exists.
    reload();
    m_profiles.watch([this] {
        reload();
        Q_EMIT changed();
    });
    followChoice();
    connect(&m_options, &Options::changed, this, [this](Option option, int) {
        if (option != Option::ConvertPicks)
            return;
        followChoice();
        Q_EMIT changed();
    });
}

void ColorManagement::followChoice()
{
    // The pipeline gets a function, not a snapshot, so a later reload() is seen at the next pick
    // without setting it again.
    if (m_options.isOn(Option::ConvertPicks))
        m_pipeline.setProfiles([this](QPoint displayPixel) { return profileAt(displayPixel); });
    else
        m_pipeline.setProfiles({});
    describe();
}

void ColorManagement::describe()
{
    const bool converts = m_options.isOn(Option::ConvertPicks);
    // The cases are tried in order: no profile, a profile that failed to load, the option off,
    // then converting.
    for (MonitorProfile& monitor : m_monitors) {
        if (!monitor.hasProfile) {
            monitor.note = monitor.outsideNote = tr("No display profile");
            continue;
        }
        if (!monitor.loaded.profile) {
            monitor.note = monitor.outsideNote = tr("Display profile not usable — picks are display values");
            continue;
        }
        // A profile with an empty name is shown under the monitor's name instead.
        const QString name = monitor.loaded.profile->name().empty()
            ? monitor.monitorName
            : QString::fromStdString(monitor.loaded.profile->name());
        if (!converts) {
            monitor.note = monitor.outsideNote = tr("Display profile: %1 — picks are display values").arg(name);
            continue;
        }
        monitor.note = tr("Display profile: %1 — picks converted to sRGB").arg(name);
        monitor.outsideNote = tr("Display profile: %1 — picks converted to sRGB; this color lies outside sRGB and "
                                 "is shown as the nearest sRGB color")
                                  .arg(name);
    }
}

void ColorManagement::reload()
{
    // The new list is built aside and moved into m_monitors whole, so lookups never see a
    // half-built list.
    std::vector<MonitorProfile> monitors;
    for (const platform::DisplayProfiles::Monitor& monitor : m_profiles.monitors()) {
        MonitorProfile entry;
        entry.area = monitor.area;
        entry.monitorName = monitor.name;
        entry.hasProfile = !monitor.icc.isEmpty();
        if (entry.hasProfile) {
            entry.loaded = m_cache.get(std::span(reinterpret_cast<const std::uint8_t*>(monitor.icc.constData()),
                static_cast<std::size_t>(monitor.icc.size())));
            // A failed load leaves the profile null with the reason in problem, so the monitor
            // counts as having a profile that is not usable.
            if (!entry.loaded.profile)
                qCWarning(lcColorManagement, "the profile of monitor %s (%lld bytes, from %s) is not used: %s",
                    qUtf8Printable(monitor.name), static_cast<long long>(monitor.icc.size()),
                    qUtf8Printable(monitor.origin), ProblemText(entry.loaded.problem));
            else
                qCDebug(lcColorManagement, "monitor %s shows through the profile \"%s\" from %s",
                    qUtf8Printable(monitor.name), entry.loaded.profile->name().c_str(), qUtf8Printable(monitor.origin));
        }
        monitors.push_back(std::move(entry));
    }
    m_monitors = std::move(monitors);
    describe();
}

const ColorManagement::MonitorProfile* ColorManagement::monitorAt(QPoint displayPixel) const
{
    // The first area that holds the pixel wins; a pixel on no monitor gives null.
    for (const MonitorProfile& monitor : m_monitors)
        if (monitor.area.contains(displayPixel))
            return &monitor;
    return nullptr;
}

const core::DisplayProfile* ColorManagement::profileAt(QPoint displayPixel) const
{
    const MonitorProfile* monitor = monitorAt(displayPixel);
    return monitor ? monitor->loaded.profile.get() : nullptr;
}

QString ColorManagement::noteAt(QPoint displayPixel, bool outsideSrgb) const
{
    const MonitorProfile* monitor = monitorAt(displayPixel);
    // A pixel on no monitor gets the same note as a monitor without a profile.
    if (!monitor)
        return tr("No display profile");
    return outsideSrgb ? monitor->outsideNote : monitor->note;
}

} // namespace tw
