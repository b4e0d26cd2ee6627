#pragma once
#include "model/Options.h"

#include <QObject>

#include <array>

class QAction;
class QWidget;

namespace tw::platform {
class SystemColors;
}

namespace tw {

class Swatch;

// The window options of the "&Options" menu: "&Stick Color Boxes Together", "Always on &Top", "&Compact Mode",
// the five transparency levels and the six colour schemes. The menu items hand the user's choice to the options
// model; the check marks and the window follow the model, so an option set from anywhere (the settings read at
// start-up, a hidden key) takes effect at once.
class WindowOptions : public QObject {
    Q_OBJECT
public:
    struct Menu {
        QAction* mnuStick;
        QAction* mnuTop;
        QAction* mnuHide;
        std::array<QAction*, 5> mnuTP;
        std::array<QAction*, 6> mnuScheme;
    };
    // The swatches and the line between them, which "Stick" lays out.
    struct Swatches {
        Swatch* picHover;
        Swatch* picSelected;
        QWidget* Line1;
    };
    WindowOptions(
        Options& options, Menu menu, Swatches swatches, platform::SystemColors& systemColors, QWidget& window);

    bool stuck() const;
    bool onTop() const;
    bool compact() const;
    // The checked transparency level, 0 (very high) .. 4 (none).
    int transparency() const;
    // intScheme: the index of the scheme in use.
    int scheme() const;

    // Toggles always-on-top and applies it.
    void Topper();
    void LayoutColorBoxes();
    void ApplyTransparency();
    void setScheme(int index);
    // Paints another window of the program in the scheme in use.
    void paintInScheme(QWidget& window) const;

Q_SIGNALS:
    void compactChanged(bool compact);
    void onTopChanged(bool onTop);
    void schemeChanged(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reassertOnTop();
    void applyOnTop();
    void follow(Option option);

    Options& m_options;
    Menu m_menu;
    Swatches m_swatches;
    platform::SystemColors& m_systemColors;
    QWidget& m_window;
};

} // namespace tw
