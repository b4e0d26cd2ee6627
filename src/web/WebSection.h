#pragma once
#include "web/CssRows.h"
#include "web/RowServices.h"

#include <QObject>

#include <array>

class QAction;
class QCheckBox;
class QWidget;

namespace tw {

class ContrastPanel;
class Options;
class TemplateRows;
class WorkingColors;

// The section below the code frames with the contrast of the two colours, their CSS notations and the user's
// templates. "Contrast && CSS" shows or hides it as "Expand" does the slides: the window grows by it. Hidden
// at first; the choice is the option WebSection. The section's widgets are made the first time it
// is shown. The CSS rows' items of the visible-rows menu are views of the options CssRow0..CssRow9.
class WebSection : public QObject {
    Q_OBJECT
public:
    struct Menu {
        QAction* showAllRows;
        QAction* showNoRows;
        std::array<QAction*, kCssRowCount> cssRows;
        QAction* editTemplates;
    };
    using Services = RowServices;
    WebSection(WorkingColors& colors, Options& options, Services services, Menu menu, QWidget& window);

    QCheckBox* toggle() const { return m_toggle; }
    QWidget* section() const { return m_section; }
    // Compact mode offers neither the check box nor the section; the choice stays for the full window.
    void setAllowed(bool allowed);

private:
    void build();
    void layOut();
    void showAllRows(bool shown);

    WorkingColors& m_colors;
    Options& m_options;
    Services m_services;
    Menu m_menu;

    QCheckBox* m_toggle = nullptr;
    QWidget* m_section = nullptr;
    ContrastPanel* m_contrast = nullptr;
    CssRows* m_css = nullptr;
    TemplateRows* m_templates = nullptr;
    bool m_allowed = true;
};

} // namespace tw
