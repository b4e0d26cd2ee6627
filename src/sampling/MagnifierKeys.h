#pragma once
#include <QObject>

class QKeyEvent;
class QWheelEvent;

namespace tw::platform {
class Prompter;
class Screen;
} // namespace tw::platform

namespace tw {

class Options;
class TargetDrag;

// The magnifier's keys and wheel, wherever the focus is in the main window (unless the focused control takes the
// key itself: a code field takes "-" as text): "+" and "=" zoom in, "-" and "_" zoom out, one step of the zoom
// list; during a left or right drag the wheel zooms, one step per notch, and the arrows move the pointer by one
// device pixel (ten with Shift). Ctrl+J turns the hidden switch "sel" on and off, and two hidden chords show their
// notes.
class MagnifierKeys : public QObject {
    Q_OBJECT
public:
    MagnifierKeys(
        Options& options, TargetDrag& drag, platform::Screen& screen, platform::Prompter& prompter, QWidget& window);

    // The wheel zooms a drag only once start-up is over.
    void setWheelReady() { m_wheelReady = true; }
    // A drag started or ended with button: a left or right drag takes the wheel for as long as it runs.
    void dragStarted(Qt::MouseButton button);
    void dragEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(const QKeyEvent& event);
    void handleWheel(const QWheelEvent& event);
    void stepZoom(int step);
    void toggleSel();
    void tell(const char* text);

    Options& m_options;
    TargetDrag& m_drag;
    platform::Screen& m_screen;
    platform::Prompter& m_prompter;
    QWidget& m_window;
    bool m_wheelReady = false;
    bool m_wheelActive = false;
    // Wheel steps smaller than a notch (fine wheels, touchpads) add up until they make one.
    int m_wheelRemainder = 0;
};

} // namespace tw
