/*
 * Builds the magnifier's group box: the view with a vertical scroll bar to its right and a
 * horizontal one below it, then a grid of options (crosshair, grid, zoom list, Clear, and the
 * profile and simulation notes). The constructor creates every control and calls
 * placeOptions(false), so the frame starts in the full layout. setCompact later changes the view's
 * size, turns the outer box from top-to-bottom to left-to-right, and moves the same widgets into a
 * single column. zoomPercent turns the list's current index back into a percent from
 * core::kZoomPercents.
 */
#include "sampling/ZoomFrame.h"

#include "core/ZoomGeometry.h"
#include "sampling/ZoomView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace tw {

ZoomFrame::ZoomFrame(int viewSize, QWidget* parent)
    : QGroupBox(tr("External Color Zoom"), parent)
    , m_viewSize(viewSize)
{
    setObjectName(QStringLiteral("fraZoom"));

    picZoom = new ZoomView(viewSize, this);
    picZoom->setAccessibleName(tr("Magnified view of the screen"));
    vsbZoomY = new QScrollBar(Qt::Vertical, this);
    vsbZoomY->setObjectName(QStringLiteral("vsbZoomY"));
    vsbZoomY->setAccessibleName(tr("Magnified point, down"));
    hsbZoomX = new QScrollBar(Qt::Horizontal, this);
    hsbZoomX->setObjectName(QStringLiteral("hsbZoomX"));
    hsbZoomX->setAccessibleName(tr("Magnified point, across"));
    // The scroll bars hold the sampled point; there is none until the first snapshot.
    for (QScrollBar* bar : { vsbZoomY, hsbZoomX }) {
        // A range of 0..0 pins each bar's value to 0, and disabling it leaves nothing to drag
        // until a range is set.
        bar->setRange(0, 0);
        bar->setEnabled(false);
    }

    chkCross = new QCheckBox(tr("Crosshair"), this);
    chkCross->setObjectName(QStringLiteral("chkCross"));
    chkCross->setToolTip(tr("Display crosshair"));
    // The crosshair starts on; the grid is left at QCheckBox's default, unchecked.
    chkCross->setChecked(true);
    chkGrid = new QCheckBox(tr("Grid"), this);
    chkGrid->setObjectName(QStringLiteral("chkGrid"));
    chkGrid->setToolTip(tr("Display pixel grid at 400% or higher zoom levels"));

    lblZoom = new QLabel(tr("Zoom (%):"), this);
    lblZoom->setObjectName(QStringLiteral("lblZoom"));
    cboZoom = new QComboBox(this);
    cboZoom->setObjectName(QStringLiteral("cboZoom"));
    cboZoom->setAccessibleName(tr("Zoom (%)"));
    // Entries go in the order of core::kZoomPercents, so zoomPercent can map an index straight
    // back to its percent; each entry's text is the bare number.
    for (const int percent : core::kZoomPercents)
        cboZoom->addItem(QString::number(percent));
    cboZoom->setCurrentIndex(core::kDefaultZoomIndex);
    lblZoom->setBuddy(cboZoom);

    // Which display profile the picks at the magnifier's point go through, so the user knows which number they get.
    lblProfile = new QLabel(this);
    lblProfile->setObjectName(QStringLiteral("lblProfile"));
    lblProfile->setWordWrap(true);
    // Plain text, so a profile name is shown exactly as it reads, never as markup.
    lblProfile->setTextFormat(Qt::PlainText);
    QFont small = lblProfile->font();
    // 85% of the label's font size; lblSimulated below shares this font.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    lblProfile->setFont(small);

    lblSimulated = new QLabel(this);
    lblSimulated->setObjectName(QStringLiteral("lblSimulated"));
    lblSimulated->setWordWrap(true);
    lblSimulated->setFont(small);
    // Hidden until a simulation is shown.
    lblSimulated->hide();

    // Clear sits in its own zero-margin widget, so placeOptions can move it as one cell and align
    // it left or right.
    picClear = new QWidget(this);
    picClear->setObjectName(QStringLiteral("picClear"));
    auto* clearLayout = new QHBoxLayout(picClear);
    clearLayout->setContentsMargins(0, 0, 0, 0);
    cmdClear = new QPushButton(tr("Clear"), picClear);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    cmdClear->setToolTip(tr("Clear External Color Zoom Window"));
    clearLayout->addWidget(cmdClear);

    // The view with its scroll bars right of and below it, the options underneath.
    auto* view = new QGridLayout;
    // No spacing, so the scroll bars touch the view's edges.
    view->setSpacing(0);
    view->addWidget(picZoom, 0, 0);
    view->addWidget(vsbZoomY, 0, 1);
    view->addWidget(hsbZoomX, 1, 0);
    m_options = new QGridLayout;
    m_options->setHorizontalSpacing(6);
    m_options->setVerticalSpacing(2);
    // Called before m_frame exists; placeOptions only touches m_options.
    placeOptions(false);
    m_frame = new QVBoxLayout(this);
    m_frame->setContentsMargins(8, 6, 8, 6);
    m_frame->setSpacing(6);
    m_frame->addLayout(view, 0);
    // The options get stretch 1 and the view stretch 0, so any spare room goes to the options and
    // the view keeps its fixed size.
    m_frame->addLayout(m_options, 1);
    // The group box cannot be made smaller than its layout needs, including after setCompact
    // changes that need.
    m_frame->setSizeConstraint(QLayout::SetMinimumSize);
}

void ZoomFrame::setCompact(bool compact)
{
    // setViewSize drops the view's picture, so the view shows background until the caller renders
    // again.
    picZoom->setViewSize(compact ? kCompactViewSize : m_viewSize);
    // Left-to-right puts the options beside the view instead of under it.
    m_frame->setDirection(compact ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    placeOptions(compact);
}

void ZoomFrame::placeOptions(bool compact)
{
    // Every widget is taken out of the grid first, so each layout places all of them afresh from
    // an empty grid.
    for (QWidget* option : { static_cast<QWidget*>(chkCross), static_cast<QWidget*>(chkGrid),
             static_cast<QWidget*>(lblZoom), static_cast<QWidget*>(cboZoom), picClear,
             static_cast<QWidget*>(lblProfile), static_cast<QWidget*>(lblSimulated) })
        m_options->removeWidget(option);
    if (compact) {
        // One column beside the view: Crosshair, Grid, the zoom list under its label, Clear.
        m_options->addWidget(chkCross, 0, 0);
        m_options->addWidget(chkGrid, 1, 0);
        m_options->addWidget(lblZoom, 2, 0);
        m_options->addWidget(cboZoom, 3, 0);
        m_options->addWidget(picClear, 4, 0, Qt::AlignLeft);
        m_options->addWidget(lblProfile, 5, 0);
        m_options->addWidget(lblSimulated, 6, 0);
        // Compact: the single column takes no stretch, and an empty row 7 takes all spare height,
        // pushing the column to the top.
        m_options->setColumnStretch(0, 0);
        m_options->setRowStretch(7, 1);
        return;
    }
    // Under the view: Crosshair and Clear, then Grid and the zoom list with its label.
    m_options->addWidget(chkCross, 0, 0);
    // Clear spans columns 1 and 2 and is aligned right, above the label and the list.
    m_options->addWidget(picClear, 0, 1, 1, 2, Qt::AlignRight);
    m_options->addWidget(chkGrid, 1, 0);
    m_options->addWidget(lblZoom, 1, 1, Qt::AlignRight);
    m_options->addWidget(cboZoom, 1, 2);
    // The notes span all three columns so that they can wrap across the full width.
    m_options->addWidget(lblProfile, 2, 0, 1, 3);
    m_options->addWidget(lblSimulated, 3, 0, 1, 3);
    // These undo compact's stretches: column 0 takes the spare width, keeping Clear and the list
    // at the right, and row 7 no longer stretches.
    m_options->setColumnStretch(0, 1);
    m_options->setRowStretch(7, 0);
}

int ZoomFrame::zoomPercent() const
{
    // currentIndex is -1 when the list has no current entry; that, or any index beyond the table,
    // gives the default entry's percent.
    const int index = cboZoom->currentIndex();
    if (index < 0 || index >= static_cast<int>(core::kZoomPercents.size()))
        return core::kZoomPercents[core::kDefaultZoomIndex];
    return core::kZoomPercents[static_cast<std::size_t>(index)];
}

} // namespace tw
