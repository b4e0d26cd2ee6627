#pragma once
#include "model/WorkingColors.h"
#include "platform/ScreenshotPortal.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <optional>

namespace tw::platform {
class Prompter;
class Screen;
} // namespace tw::platform

namespace tw {

class FrozenPick;
class MiniPicker;
class Options;
enum class Option;
class PickPipeline;
class TargetPicture;

// A pick from a still picture of the desktop: on request ("Freeze Screen While Picking"), or where the desktop lets
// no program read the screen, so that its portal takes the picture (or, failing that, picks one colour itself). It
// starts with a press on the main target or on the mini picker's, runs on the frozen surface and hands the colour to
// the working colours, or to the mini picker's own view, which keeps it until its "Done".
class StillPickSession : public QObject {
    Q_OBJECT
public:
    struct Services {
        platform::Screen& screen;
        platform::Prompter& prompter;
        platform::ScreenshotPortal& portal;
    };
    // What the main window's magnifier does while a pick from the main target runs: it shows the still picture
    // (and keeps it afterwards, as after a drag) and follows the pick's point.
    struct Magnifier {
        std::function<void(const QImage&)> showPicture;
        std::function<void(QPoint)> showPoint;
    };
    StillPickSession(WorkingColors& colors, Options& options, PickPipeline& pipeline, Services services,
        QWidget& window, Magnifier magnifier);
    ~StillPickSession() override;

    // A press on a target: true when this session takes it (then no ordinary drag runs). mini: the mini picker
    // whose target was pressed, or nothing for the main target.
    bool takeOverPress(Qt::MouseButton button, MiniPicker* mini);
    // While the press that started a frozen pick is held on the target, its moves and its release carry the pick.
    void followHeldPress(TargetPicture& target);

    // The frozen surface while a pick runs on it, or nothing.
    FrozenPick* frozenPick() const;
    // The pipeline's average changed: the running pick outlines and takes the new square.
    void averageChanged();

Q_SIGNALS:
    // A pick from the main target serves the colour of slot: from its press on, and again for the button that
    // picked.
    void serving(ColorSlot slot);

private:
    void followOption(Option option, int value);
    void onPortalAnswer(const platform::ScreenshotPortal::Result& result, Qt::MouseButton button, bool colorOnly);
    void show(QImage picture, Qt::MouseButton button, bool held, std::optional<QPoint> start);
    void end();
    // The window the pick was started from, for messages.
    QWidget* pickWindow() const;
    int zoomPercent() const;

    WorkingColors& m_colors;
    Options& m_options;
    PickPipeline& m_pipeline;
    Services m_services;
    QWidget& m_window;
    Magnifier m_magnifier;
    QPointer<FrozenPick> m_frozen;
    // The mini picker the running pick (or the one asked of the portal) was started from, or nothing.
    QPointer<MiniPicker> m_mini;
    // The press that started the frozen pick is still held on the target.
    bool m_held = false;
    bool m_portalBusy = false;
    // The target pressed last and where on it: a press still held when the portal's picture arrives carries the
    // pick (see onPortalAnswer).
    QPointer<TargetPicture> m_pressed;
    QPoint m_pressedAt;
    bool m_pressHeld = false;
    // Where the pressed target lies in the still picture, while its held press carries the pick.
    std::optional<QPoint> m_targetInPicture;
    // The colour the pick from the main target serves, and the colours as they were when it began: Esc puts them
    // back.
    ColorSlot m_slot = ColorSlot::One;
    core::ColorValue m_before[2] { 0, 0 };
};

} // namespace tw
