#pragma once
#include "core/ZoomGeometry.h"
#include "sampling/PickPipeline.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <array>
#include <optional>

class QAction;
class QPushButton;

namespace tw::platform {
class Clipboard;
class Prompter;
class Screen;
class ScreenshotPortal;
class DisplayProfiles;
} // namespace tw::platform

namespace tw {

class ColorManagement;
class FrozenPick;
class MagnifierKeys;
class Options;
enum class Option;
class MiniPicker;
class StillPickSession;
class TargetDrag;
class TargetPicture;
class WorkingColors;
class ZoomFrame;

// Screen sampling in the main window: the target Picture1, whose drag takes the colour under the mouse from
// a snapshot of the screen into Color #1 (left button) or Color #2 (right button) while the magnifier fraZoom
// follows, and the button that opens the mini picker. A press that picks from a still picture is handed to a
// StillPickSession, the magnifier's keys and wheel to MagnifierKeys.
class ScreenSampler : public QObject {
    Q_OBJECT
public:
    struct Services {
        platform::Screen& screen;
        platform::Prompter& prompter;
        platform::Clipboard& clipboard;
        platform::ScreenshotPortal& portal;
        platform::DisplayProfiles& displayProfiles;
    };
    // window: the main window, whose keys the zoom keys watch and which the mini picker stands in for.
    ScreenSampler(WorkingColors& colors, Options& options, Services services, QWidget& window);
    ~ScreenSampler() override;

    // The target and the magnifier with its mini picker button, for the window to place.
    TargetPicture* target() const { return Picture1; }
    ZoomFrame* zoomFrame() const { return fraZoom; }
    QPushButton* miniButton() const { return cmdMini; }

    // The menu items "Freeze Screen While Picking", the four "Average" sizes (1, 3, 5, 9 pixels square) and the
    // two choices of "Color Management" (convert to sRGB, display values).
    void attachMenu(QAction* freeze, const std::array<QAction*, 4>& average,
        const std::array<QAction*, 2>& colorManagement, const std::array<QAction*, 5>& simulate);

    // The magnifier at the end of start-up: scroll-bar ranges and a first (empty) view. The wheel zooms a drag
    // only from then on.
    void setUpMagnifier();

    // The target's mouse, as TargetDrag describes it.
    void Picture1_MouseDown(Qt::MouseButton button);
    void Picture1_MouseMove(Qt::MouseButtons buttons, QPoint devicePixel);
    void Picture1_MouseUp(Qt::MouseButton button);

    // Redraws the view from the snapshot at the scroll bars' point; during a drag the snapshot's pixel at
    // that point becomes the colour of the drag.
    void RenderZoom();
    // A new zoom level: scroll-bar ranges for it, then a redraw that keeps both colours.
    void cboZoom_Click();
    // Forgets the snapshot and shows the empty view.
    void cmdClear_Click();
    // A click in the view takes the colour shown under the mouse: left for Color #1, right for Color #2.
    void picZoom_MouseDown(Qt::MouseButton button, QPoint viewPixel);
    // One step along the zoom list (+1 in, -1 out); nothing beyond either end.
    void stepZoom(int step);
    // Hides the main window and shows the mini picker.
    void cmdMini_Click();

    // The persisted flag "sel", toggled with Ctrl+J; it changes nothing else.
    bool sel() const;
    // The open mini picker, or nothing.
    MiniPicker* miniPicker() const;
    // The frozen picking surface while a pick runs on it, or nothing.
    FrozenPick* frozenPick() const;
    // The side of the square a pick averages: 1, 3, 5 or 9.
    int average() const;

    TargetPicture* Picture1 = nullptr;
    ZoomFrame* fraZoom = nullptr;
    QPushButton* cmdMini = nullptr;

    bool blnDragging() const;
    bool blnIgnoreUp() const;
    bool blnTargetColor2() const { return m_targetColor2; }
    // The snapshot of the last press as a whole (the rest of the screen is read first when it was not yet).
    std::optional<QImage> picDesk() const;

private:
    void followOption(Option option, int value);
    // Moves the magnifier's point; the scroll bars show it.
    void showPoint(QPoint point);
    int zoomPercent() const;
    bool gridChecked() const;
    void onDragStarted(Qt::MouseButton button);
    void onDragEnded(Qt::MouseButton button);
    // RenderZoom without taking a colour: the redraws of the options and the zoom keep both colours.
    void redraw();
    // What the view shows around a point at the current zoom, for a screen of the given size.
    core::ZoomGeometry viewGeometry(QPoint point, QSize screen) const;
    void takeLiveColor();
    // The frame's line on the display profile of the magnifier's point.
    void showProfileNote();
    // The magnifier's point on the whole display.
    QPoint displayPixel() const;
    // The magnifier shows the screen as seen with a colour-vision deficiency (1 + its index in core::kColorVisions),
    // or as it is (0), and says so under the view.
    void showSimulation(int vision);

    WorkingColors& m_colors;
    Options& m_options;
    // Every pick of this window, whatever its source, takes its colour here.
    PickPipeline m_pipeline;
    ColorManagement* m_colorManagement = nullptr;
    // The screen pixel the magnifier shows and a drag samples, in device pixels of the snapshot.
    QPoint m_point;
    Services m_services;
    QWidget& m_window;
    TargetDrag* m_drag = nullptr;
    MagnifierKeys* m_keys = nullptr;
    StillPickSession* m_still = nullptr;
    QPointer<MiniPicker> m_mini;
    // The drag sets Color #2 (else Color #1).
    bool m_targetColor2 = false;
};

} // namespace tw
