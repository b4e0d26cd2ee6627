#include "web/WebSection.h"

#include "model/Options.h"
#include "web/ContrastPanel.h"
#include "web/CssRows.h"
#include "web/TemplateRows.h"
#include "web/VisionPanel.h"
#include "widgets/Buttons.h"
#include "widgets/OptionItems.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace tw {

static_assert(kCssRowCount == kCssRowOptions, "one option per CSS row");

WebSection::WebSection(WorkingColors& colors, Options& options, Services services, Menu menu, QWidget& window)
    : QObject(&window)
    , m_colors(colors)
    , m_options(options)
    , m_services(services)
    , m_menu(menu)
{
    setObjectName(QStringLiteral("webSection"));
    m_toggle = new QCheckBox(tr("Contrast && CSS"), &window);
    m_toggle->setObjectName(QStringLiteral("chkWeb"));
    m_toggle->setToolTip(tr("Show the contrast of the two colors, their CSS notations and your templates"));
    m_section = new QWidget(&window);
    m_section->setObjectName(QStringLiteral("fraWeb"));
    m_section->hide();
    m_toggle->setChecked(m_options.isOn(Option::WebSection));
    // The box hands the user's choice to the options; the box and the section follow them.
    connect(m_toggle, &QCheckBox::toggled, this, [this](bool on) { m_options.setOn(Option::WebSection, on); });

    // The CSS rows' items of the visible-rows menu; "Show All" and "Show None" take them too.
    EnableCommand(menu.showAllRows, this, [this] { showAllRows(true); });
    EnableCommand(menu.showNoRows, this, [this] { showAllRows(false); });
    for (int row = 0; row < kCssRowCount; ++row)
        BindCheckItem(menu.cssRows[static_cast<std::size_t>(row)], m_options, CssRowOption(row), this);
    connect(&m_options, &Options::changed, this, [this](Option option, int value) {
        if (option == Option::WebSection) {
            m_toggle->setChecked(value != 0);
            layOut();
        } else if (option >= Option::CssRow0 && option <= Option::CssRow9 && m_css) {
            m_css->layOut();
        }
    });
    // Editing the templates from the menu shows the rows they make.
    EnableCommand(menu.editTemplates, this, [this] {
        m_options.setOn(Option::WebSection, true);
        build();
        m_templates->edit();
    });
    layOut();
}

void WebSection::build()
{
    if (m_contrast)
        return;
    auto* column = new QVBoxLayout(m_section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_contrast = new ContrastPanel(m_colors, m_section);
    m_css = new CssRows(m_colors, m_options, m_services, m_section);
    m_templates = new TemplateRows(m_colors, m_services, m_section);
    column->addWidget(m_contrast);
    column->addWidget(new VisionPanel(m_colors, m_section));
    column->addWidget(m_css);
    column->addWidget(m_templates);
}

void WebSection::setAllowed(bool allowed)
{
    m_allowed = allowed;
    layOut();
}

void WebSection::layOut()
{
    m_toggle->setVisible(m_allowed);
    const bool shown = m_allowed && m_options.isOn(Option::WebSection);
    // Built the first time it is shown: a window that never shows it pays nothing for it at start.
    if (shown)
        build();
    m_section->setVisible(shown);
}

void WebSection::showAllRows(bool shown)
{
    for (int row = 0; row < kCssRowCount; ++row)
        m_options.setOn(CssRowOption(row), shown);
}

} // namespace tw
