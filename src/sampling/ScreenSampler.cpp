/*
 * Drives picking in the main window: it owns the PickPipeline that every pick of the window goes
 * through, a TargetDrag on the target that takes a snapshot and reports started, moved and ended,
 * the ZoomFrame magnifier, MagnifierKeys and a StillPickSession for picks from still pictures.
 * m_point is the state they share: drag moves, scroll bars and still picks set it, and redraw and
 * takeLiveColor read it. Zoom, grid, crosshair, simulation and average live in Options: the
 * controls write to them, and followOption pushes each change back into the controls with their
 * signals blocked. The mini picker is made on first use and shares the same pipeline.
 */
#include "sampling/ScreenSampler.h"

#include "core/Desktop.h"
#include "core/ZoomGeometry.h"
#include "model/Options.h"
#include "model/WorkingColors.h"
#include "platform/Screen.h"
#include "sampling/ColorManagement.h"
#include "sampling/MagnifierKeys.h"
#include "sampling/MiniPicker.h"
#include "sampling/Snapshot.h"
#include "sampling/StillPickSession.h"
#include "sampling/TargetDrag.h"
#include "sampling/TargetPicture.h"
#include "sampling/ZoomFrame.h"
#include "sampling/ZoomView.h"
#include "widgets/OptionItems.h"
#include "widgets/Prompts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

namespace tw {

namespace {

    // Passed to the ZoomFrame as the size of its view.
    constexpr int kViewSize = 176;

} // namespace

// Parented to the window, so Qt deletes the sampler with it; the widgets made here are children of
// the window too.
ScreenSampler::ScreenSampler(WorkingColors& colors, Options& options, Services services, QWidget& window)
    : QObject(&window)
    , m_colors(colors)
    , m_options(options)
    , m_services(services)
    , m_window(window)
{
    setObjectName(QStringLiteral("screenSampler"));

    Picture1 = new TargetPicture(&window);
    Picture1->setAccessibleName(tr("Target: drag it over the screen to pick a color"));
    m_drag = new TargetDrag(*Picture1, services.screen, services.prompter, window);
    fraZoom = new ZoomFrame(kViewSize, &window);
    // A press draws the view around the magnifier's point first.
    m_drag->setFirstPart([this](QSize screen) {
        const QPoint point = m_point;
        const core::PixelRect source = viewGeometry(point, screen).source;
        // The view's source rectangle united with the 1 x 1 point, so the sampled pixel is in the
        // first part even where the source does not cover it.
        return QRect(source.x, source.y, source.width, source.height) | QRect(point, QSize(1, 1));
    });
    cmdMini = new QPushButton(tr("Mini Color Picker"), &window);
    cmdMini->setObjectName(QStringLiteral("cmdMini"));

    connect(m_drag, &TargetDrag::started, this, &ScreenSampler::onDragStarted);
    // Each move sets the point first, then RenderZoom, which takes a colour only while dragging.
    connect(m_drag, &TargetDrag::moved, this, [this](Qt::MouseButtons, QPoint point) {
        showPoint(point);
        RenderZoom();
    });
    connect(m_drag, &TargetDrag::ended, this, &ScreenSampler::onDragEnded);
    m_keys = new MagnifierKeys(m_options, *m_drag, services.screen, services.prompter, window);
    // The first callback shows a still picture in the magnifier as a drag's snapshot; the second
    // moves the point to the still pick and redraws without taking a colour.
    m_still = new StillPickSession(m_colors, m_options, m_pipeline,
        { services.screen, services.prompter, services.portal }, window,
        { [this](const QImage& picture) {
             // The main window's magnifier shows the same picture, and keeps it after the pick as after a drag.
             m_drag->setSnapshot(picture);
             fraZoom->vsbZoomY->setEnabled(true);
             fraZoom->hsbZoomX->setEnabled(true);
             cboZoom_Click();
         },
            [this](QPoint point) {
                showPoint(point);
                redraw();
            } });
    connect(
        m_still, &StillPickSession::serving, this, [this](ColorSlot slot) { m_targetColor2 = slot == ColorSlot::Two; });
    // Each press on the target asks the still session first; null stands where the mini picker
    // passes itself.
    m_drag->setPressTakeOver([this](Qt::MouseButton button) { return m_still->takeOverPress(button, nullptr); });
    m_still->followHeldPress(*Picture1);
    // Every move over the target, with or without a drag: with both buttons held the drag serves Color #1;
    // once only the right one is left, Color #2.
    connect(Picture1, &TargetPicture::moved, this, [this](Qt::MouseButtons buttons) {
        m_targetColor2 = buttons == Qt::RightButton;
        m_colors.setCurrent(m_targetColor2 ? ColorSlot::Two : ColorSlot::One);
    });

    // The scroll bars show the point; moving one by hand moves the point.
    connect(fraZoom->vsbZoomY, &QScrollBar::valueChanged, this, [this](int y) {
        // A bar moved during a drag also takes the colour at the new point, through RenderZoom.
        m_point.setY(y);
        RenderZoom();
    });
    connect(fraZoom->hsbZoomX, &QScrollBar::valueChanged, this, [this](int x) {
        m_point.setX(x);
        RenderZoom();
    });
    // The zoom list and the two boxes hand the user's choice to the options; they and the view follow them.
    fraZoom->cboZoom->setCurrentIndex(m_options.value(Option::Zoom));
    fraZoom->chkGrid->setChecked(m_options.isOn(Option::Grid));
    showSimulation(m_options.value(Option::Simulate));
    fraZoom->chkCross->setChecked(m_options.isOn(Option::Crosshair));
    connect(fraZoom->cboZoom, &QComboBox::currentIndexChanged, this,
        [this](int index) { m_options.set(Option::Zoom, index); });
    connect(fraZoom->chkGrid, &QCheckBox::toggled, this, [this](bool on) { m_options.setOn(Option::Grid, on); });
    connect(fraZoom->chkCross, &QCheckBox::toggled, this, [this](bool on) { m_options.setOn(Option::Crosshair, on); });
    m_pipeline.setAverage(m_options.value(Option::Average));
    m_colorManagement = new ColorManagement(m_options, services.displayProfiles, m_pipeline, this);
    connect(m_colorManagement, &ColorManagement::changed, this, &ScreenSampler::showProfileNote);
    // The note also depends on whether the current slot holds an unmapped colour, so every colour
    // change refreshes it.
    connect(&m_colors, &WorkingColors::changed, this, &ScreenSampler::showProfileNote);
    connect(&m_options, &Options::changed, this, &ScreenSampler::followOption);
    connect(fraZoom->cmdClear, &QPushButton::clicked, this, &ScreenSampler::cmdClear_Click);
    connect(fraZoom->picZoom, &ZoomView::pressed, this, &ScreenSampler::picZoom_MouseDown);
    connect(cmdMini, &QPushButton::clicked, this, &ScreenSampler::cmdMini_Click);
}

// m_mini is a QPointer: once the mini picker has deleted itself on closing it is null here, and
// the delete does nothing.
ScreenSampler::~ScreenSampler()
{
    // The mini picker is a window of its own; it goes with the main window.
    delete m_mini;
}

void ScreenSampler::followOption(Option option, int value)
{
    switch (option) {
    case Option::Zoom: {
        // The blocker keeps setCurrentIndex from writing the same value back to the options;
        // cboZoom_Click then fits the scroll bars to the new zoom.
        const QSignalBlocker quiet(fraZoom->cboZoom);
        fraZoom->cboZoom->setCurrentIndex(value);
        cboZoom_Click();
        break;
    }
    case Option::Grid: {
        const QSignalBlocker quiet(fraZoom->chkGrid);
        fraZoom->chkGrid->setChecked(value != 0);
        redraw();
        break;
    }
    case Option::Crosshair: {
        const QSignalBlocker quiet(fraZoom->chkCross);
        fraZoom->chkCross->setChecked(value != 0);
        redraw();
        break;
    }
    case Option::Compact:
        // Compact changes the frame's layout, so the view is drawn again at its new size.
        fraZoom->setCompact(value != 0);
        redraw();
        break;
    case Option::Simulate:
        showSimulation(value);
        redraw();
        break;
    case Option::Average:
        m_pipeline.setAverage(value);
        // The still session is told as well, so a still pick under way uses the new square.
        m_still->averageChanged();
        // The magnifier outlines the new square round the point it shows.
        if (m_drag && m_drag->snapshot())
            redraw();
        break;
    default:
        break;
    }
}

void ScreenSampler::attachMenu(QAction* freeze, const std::array<QAction*, 4>& average,
    const std::array<QAction*, 2>& colorManagement, const std::array<QAction*, 5>& simulate)
{
    // Each menu item stands for one option value: the simulation items 0 to 4, the average items
    // the sizes of core::kAverageSizes, and for colour management the first item 1 (convert) and
    // the second 0 (display values).
    BindChoiceItems(simulate, std::array { 0, 1, 2, 3, 4 }, m_options, Option::Simulate, this);
    BindCheckItem(freeze, m_options, Option::Freeze, this);
    BindChoiceItems(average, core::kAverageSizes, m_options, Option::Average, this);
    BindChoiceItems(colorManagement, std::array { 1, 0 }, m_options, Option::ConvertPicks, this);
}

void ScreenSampler::showSimulation(int vision)
{
    static constexpr std::array<const char*, 4> kSeen {
        QT_TRANSLATE_NOOP("tw::ScreenSampler", "Seen with protanopia \u2014 picks are not simulated"),
        QT_TRANSLATE_NOOP("tw::ScreenSampler", "Seen with deuteranopia \u2014 picks are not simulated"),
        QT_TRANSLATE_NOOP("tw::ScreenSampler", "Seen with tritanopia \u2014 picks are not simulated"),
        QT_TRANSLATE_NOOP("tw::ScreenSampler", "Seen with achromatopsia \u2014 picks are not simulated"),
    };
    // Only 1..4 simulate; 0 or any other value shows the screen unchanged. For example vision 2
    // takes kColorVisions[1] and the deuteranopia line.
    const bool simulated = vision >= 1 && vision <= static_cast<int>(kSeen.size());
    fraZoom->picZoom->setSimulation(
        simulated ? std::optional(core::kColorVisions[static_cast<std::size_t>(vision - 1)]) : std::nullopt);
    fraZoom->lblSimulated->setText(simulated ? tr(kSeen[static_cast<std::size_t>(vision - 1)]) : QString());
    fraZoom->lblSimulated->setVisible(simulated);
}

void ScreenSampler::showProfileNote()
{
    const ColorSlot slot = m_targetColor2 ? ColorSlot::Two : ColorSlot::One;
    // The note is for the display pixel of the magnifier's point and the slot the target serves.
    fraZoom->lblProfile->setText(m_colorManagement->noteAt(displayPixel(), m_colors.unmapped(slot).has_value()));
}

QPoint ScreenSampler::displayPixel() const
{
    const Snapshot* snapshot = m_drag->snapshot();
    // Without a snapshot the point is counted from the top-left of the snapshot area: an area
    // starting at (-1920, 0) turns point (10, 5) into (-1910, 5).
    return snapshot ? snapshot->displayPixel(m_point) : m_services.screen.snapshotArea().topLeft() + m_point;
}

int ScreenSampler::zoomPercent() const
{
    // The zoom option is an index into core::kZoomPercents.
    return core::kZoomPercents[static_cast<std::size_t>(m_options.value(Option::Zoom))];
}

bool ScreenSampler::gridChecked() const
{
    return m_options.isOn(Option::Grid);
}

bool ScreenSampler::sel() const
{
    return m_options.isOn(Option::SelectAllOnClick);
}

int ScreenSampler::average() const
{
    return m_pipeline.average();
}

void ScreenSampler::setUpMagnifier()
{
    // The wheel is readied first, then the scroll-bar ranges and a first view, then the profile
    // note for that point.
    m_keys->setWheelReady();
    cboZoom_Click();
    showProfileNote();
}

void ScreenSampler::Picture1_MouseDown(Qt::MouseButton button)
{
    m_drag->press(button);
}

void ScreenSampler::Picture1_MouseMove(Qt::MouseButtons buttons, QPoint devicePixel)
{
    m_drag->move(buttons, devicePixel);
    // The same rule as the target's moved signal: only the right button alone means Color #2.
    m_targetColor2 = buttons == Qt::RightButton;
    m_colors.setCurrent(m_targetColor2 ? ColorSlot::Two : ColorSlot::One);
}

void ScreenSampler::Picture1_MouseUp(Qt::MouseButton button)
{
    m_drag->release(button);
}

bool ScreenSampler::blnDragging() const
{
    return m_drag->dragging();
}

bool ScreenSampler::blnIgnoreUp() const
{
    return m_drag->ignoreUp();
}

std::optional<QImage> ScreenSampler::picDesk() const
{
    Snapshot* snapshot = m_drag->snapshot();
    if (!snapshot)
        return std::nullopt;
    // The rest of the screen is read first, so the whole picture is not partial.
    snapshot->readRest();
    const Snapshot::Part whole = snapshot->part(QRect(QPoint(), snapshot->size()));
    return whole.picture;
}

void ScreenSampler::onDragStarted(Qt::MouseButton button)
{
    // The drag's button chooses the slot; the scroll bars come alive now that there is a snapshot,
    // and cboZoom_Click fits their ranges to its screen size.
    m_targetColor2 = button == Qt::RightButton;
    m_colors.setCurrent(m_targetColor2 ? ColorSlot::Two : ColorSlot::One);
    m_keys->dragStarted(button);
    fraZoom->vsbZoomY->setEnabled(true);
    fraZoom->hsbZoomX->setEnabled(true);
    cboZoom_Click();
}

void ScreenSampler::onDragEnded(Qt::MouseButton button)
{
    m_keys->dragEnded();
    // The colour already is the one of the drag's last move: it is recorded, and the screen is not read again.
    // A drag that never moved over a readable screen takes the colour as it is, so that it counts as chosen.
    if (button == Qt::LeftButton || button == Qt::RightButton) {
        const ColorSlot slot = m_targetColor2 ? ColorSlot::Two : ColorSlot::One;
        if (m_colors.isSet(slot))
            m_colors.record(slot);
        else
            m_colors.take(slot, m_colors.color(slot));
    }
}

void ScreenSampler::RenderZoom()
{
    redraw();
    // The view is drawn first, so it follows the point even where no colour can be taken there.
    if (m_drag->dragging())
        takeLiveColor();
}

core::ZoomGeometry ScreenSampler::viewGeometry(QPoint point, QSize screen) const
{
    const int side = fraZoom->picZoom->viewSize();
    // The factor depends on the grid as well as on the percentage.
    const double z = core::ZoomFactor(zoomPercent(), gridChecked());
    return core::ComputeZoomGeometry({ side, side, z, point.x(), point.y(), screen.width(), screen.height() });
}

void ScreenSampler::redraw()
{
    const int percent = zoomPercent();
    const core::ZoomGeometry geometry = viewGeometry(m_point, m_drag->screenSize());
    // The overlay: the grid where the zoom shows one and the box is checked, the crosshair option,
    // and the square a pick averages.
    const ZoomOverlay overlay { core::GridShown(percent, gridChecked()), m_options.isOn(Option::Crosshair), average() };
    Snapshot* snapshot = m_drag->snapshot();
    if (!snapshot) {
        // Without a snapshot the view is drawn empty with the same geometry.
        fraZoom->picZoom->render(nullptr, {}, geometry, overlay);
        return;
    }
    const core::PixelRect& source = geometry.source;
    const Snapshot::Part part = snapshot->part(QRect(source.x, source.y, source.width, source.height));
    fraZoom->picZoom->render(&part.picture, part.origin, geometry, overlay);
}

void ScreenSampler::takeLiveColor()
{
    const QPoint point = m_point;
    Snapshot* snapshot = m_drag->snapshot();
    // No snapshot, or no colour from the pipeline, leaves the slot's colour as it was.
    const std::optional<Picked> picked = snapshot ? m_pipeline.pick(*snapshot, point) : std::nullopt;
    if (!picked)
        return;
    // The snapshot's own pixels (the mean of the square the user chose), at every zoom level: a reduced view
    // no longer shows every pixel. The release records the colour; the moves before it do not.
    TakePicked(m_colors, m_targetColor2 ? ColorSlot::Two : ColorSlot::One, *picked, WithoutRecord());
}

void ScreenSampler::cboZoom_Click()
{
    const double z = core::ZoomFactor(zoomPercent(), gridChecked());
    const int side = fraZoom->picZoom->viewSize();
    const QSize screen = m_drag->screenSize();
    // The vertical bar spans the rows and the horizontal one the columns: a height of 1080 gives a
    // range of 0..1079, and an empty screen gives 0..0.
    const std::pair<QScrollBar*, int> bars[]
        = { { fraZoom->vsbZoomY, screen.height() }, { fraZoom->hsbZoomX, screen.width() } };
    for (const auto& [bar, screenSize] : bars) {
        // Blocked so that a range which clamps the bar's value does not move the point through
        // valueChanged.
        const QSignalBlocker quiet(bar);
        bar->setRange(0, std::max(0, screenSize - 1));
        bar->setPageStep(core::ZoomPageStep(side, z));
    }
    // The point stays on the screen, as the scroll bars do.
    showPoint({ std::clamp(m_point.x(), 0, std::max(0, screen.width() - 1)),
        std::clamp(m_point.y(), 0, std::max(0, screen.height() - 1)) });
    redraw();
}

void ScreenSampler::showPoint(QPoint point)
{
    m_point = point;
    // The scroll bars follow the point; their own signals are for the user's moves.
    const QSignalBlocker quietX(fraZoom->hsbZoomX);
    const QSignalBlocker quietY(fraZoom->vsbZoomY);
    fraZoom->hsbZoomX->setValue(point.x());
    fraZoom->vsbZoomY->setValue(point.y());
}

void ScreenSampler::cmdClear_Click()
{
    m_drag->forgetSnapshot();
    // With no snapshot there is nothing to scroll over, so the bars stay off until the next drag
    // or still pick.
    fraZoom->vsbZoomY->setEnabled(false);
    fraZoom->hsbZoomX->setEnabled(false);
    redraw();
}

void ScreenSampler::picZoom_MouseDown(Qt::MouseButton button, QPoint viewPixel)
{
    // Any other button takes nothing.
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    // The pixel shown, converted as the monitor at the magnifier's point shows it.
    m_targetColor2 = button == Qt::RightButton;
    // The device value shown in the view at the click goes through the pipeline for the
    // magnifier's display pixel.
    TakePicked(m_colors, m_targetColor2 ? ColorSlot::Two : ColorSlot::One,
        m_pipeline.convert(fraZoom->picZoom->colorAt(viewPixel), displayPixel()));
}

void ScreenSampler::stepZoom(int step)
{
    // A step beyond either end of the list is refused by the options.
    m_options.set(Option::Zoom, m_options.value(Option::Zoom) + step);
}

void ScreenSampler::cmdMini_Click()
{
    // Made on the first click only; once the mini picker has closed and deleted itself, the
    // QPointer is null and the next click makes a new one.
    if (!m_mini) {
        m_mini = new MiniPicker(
            m_colors, m_pipeline, { m_services.screen, m_services.prompter, m_services.clipboard }, m_window);
        // Each new mini picker is wired to the still session like the main target, passing itself
        // instead of null.
        m_mini->setPressTakeOver([this](Qt::MouseButton button) { return m_still->takeOverPress(button, m_mini); });
        m_still->followHeldPress(*m_mini->Picture1);
    }
    // A window without a parent would open on the primary monitor: it opens over the main window, on the
    // main window's monitor, wholly inside that monitor's free area.
    if (QScreen* screen = m_window.screen()) {
        m_mini->setScreen(screen);
        m_mini->adjustSize();
        QRect placed(QPoint(), m_mini->frameGeometry().size());
        placed.moveCenter(m_window.frameGeometry().center());
        const QRect free = screen->availableGeometry();
        // The left edge is kept between free.left and free.right minus the width; the max keeps
        // that range valid when the picker is wider than the free area, which puts it at
        // free.left. With free 0..1919, width 300 and a centred left of 1800, it moves to 1619.
        placed.moveLeft(std::clamp(placed.left(), free.left(), std::max(free.left(), free.right() - placed.width())));
        placed.moveTop(std::clamp(placed.top(), free.top(), std::max(free.top(), free.bottom() - placed.height())));
        m_mini->move(placed.topLeft());
    }
    // The main window is hidden before the picker is shown, raised and activated.
    m_window.hide();
    m_mini->show();
    m_mini->raise();
    m_mini->activateWindow();
}

MiniPicker* ScreenSampler::miniPicker() const
{
    return m_mini;
}

FrozenPick* ScreenSampler::frozenPick() const
{
    // The still session owns the frozen surface; this only passes it on.
    return m_still->frozenPick();
}

} // namespace tw
