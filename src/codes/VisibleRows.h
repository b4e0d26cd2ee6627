#pragma once
#include "widgets/CodeFrame.h"

#include <QObject>

#include <array>

class QAction;

namespace tw {

class Options;

// "&Visible Color Code Values" (mnuVCodes): the six rows of notations can be hidden. A hidden row leaves both
// frames, the rows below close up and the window gets shorter; with no row left both frames go. The rows follow
// the options CodeRow0..CodeRow5, which are saved at once.
class VisibleRows : public QObject {
    Q_OBJECT
public:
    struct Menu {
        QAction* showAll; // mnuVCode0
        QAction* showNone; // mnuVCode1
        // mnuVCode3 .. mnuVCode8, in the rows' order: RGB, HSL, C++, Delphi, HTML, VB.
        std::array<QAction*, kCodeRowCount> rows;
    };
    VisibleRows(Options& options, CodeFrame& frame1, CodeFrame& frame2, Menu menu, QWidget& window);

    // Whether Color #2's frame may show at all (compact mode hides it unless the slides are expanded).
    void setSecondFrameAllowed(bool allowed);
    bool rowShown(CodeRow row) const;
    // Lays the rows out from the options.
    void layOut();

private:
    void showAll(bool shown);

    Options& m_options;
    CodeFrame& m_frame1;
    CodeFrame& m_frame2;
    Menu m_menu;
    bool m_secondFrameAllowed = true;
};

} // namespace tw
