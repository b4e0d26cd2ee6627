#include "sampling/ScreenSampler.h"

#include "core/Desktop.h"
#include "core/ZoomGeometry.h"
#include "model/Options.h"
#include "model/WorkingColors.h"
#include "platform/Screen.h"
#include "sampling/FrozenPick.h"
#include "sampling/MiniPicker.h"
#include "sampling/Snapshot.h"
#include "sampling/TargetDrag.h"
#include "sampling/TargetPicture.h"
#include "sampling/ZoomFrame.h"
#include "sampling/ZoomView.h"
#include "widgets/OptionItems.h"
#include "widgets/Prompts.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

namespace tw {

namespace {

    constexpr int kViewSize = 176;
    // One notch of a mouse wheel; finer wheels and touchpads add up to it.
    constexpr int kWheelNotch = 120;

    // The texts of the hidden keys; plain message boxes without an icon.
    constexpr const char* kSelOff = QT_TRANSLATE_NOOP("ScreenSampler", "Ctrl+J: the hidden switch is now off.");
    constexpr const char* kSelOn = QT_TRANSLATE_NOOP("ScreenSampler", "Ctrl+J: the hidden switch is now on.");
    constexpr const char* kTabSecret
        = QT_TRANSLATE_NOOP("ScreenSampler", "You found the hidden Ctrl+Shift+Alt+Tab message. Happy color picking!");
    constexpr const char* kScrollLockSecret = QT_TRANSLATE_NOOP(
        "ScreenSampler", "You found the hidden Ctrl+Shift+Alt+Scroll Lock message. Happy color picking!");

    ColorSlot SlotOf(Qt::MouseButton button)
    {
        return button == Qt::RightButton ? ColorSlot::Two : ColorSlot::One;
    }

} // namespace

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
        return QRect(source.x, source.y, source.width, source.height) | QRect(point, QSize(1, 1));
    });
    cmdMini = new QPushButton(tr("Mini Color Picker"), &window);
    cmdMini->setObjectName(QStringLiteral("cmdMini"));

    connect(m_drag, &TargetDrag::started, this, &ScreenSampler::onDragStarted);
    connect(m_drag, &TargetDrag::moved, this, [this](Qt::MouseButtons, QPoint point) {
        showPoint(point);
        RenderZoom();
    });
    connect(m_drag, &TargetDrag::ended, this, &ScreenSampler::onDragEnded);
    m_drag->setPressTakeOver([this](Qt::MouseButton button) { return takeOverPress(button, false); });
    followHeldPress(*Picture1);
    // Every move over the target, with or without a drag: with both buttons held the drag serves Color #1;
    // once only the right one is left, Color #2.
    connect(Picture1, &TargetPicture::moved, this, [this](Qt::MouseButtons buttons) {
        m_targetColor2 = buttons == Qt::RightButton;
        m_colors.setCurrent(m_targetColor2 ? ColorSlot::Two : ColorSlot::One);
    });

    // The scroll bars show the point; moving one by hand moves the point.
    connect(fraZoom->vsbZoomY, &QScrollBar::valueChanged, this, [this](int y) {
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
    fraZoom->chkCross->setChecked(m_options.isOn(Option::Crosshair));
    connect(fraZoom->cboZoom, &QComboBox::currentIndexChanged, this,
        [this](int index) { m_options.set(Option::Zoom, index); });
    connect(fraZoom->chkGrid, &QCheckBox::toggled, this, [this](bool on) { m_options.setOn(Option::Grid, on); });
    connect(fraZoom->chkCross, &QCheckBox::toggled, this, [this](bool on) { m_options.setOn(Option::Crosshair, on); });
    m_pipeline.setAverage(m_options.value(Option::Average));
    connect(&m_options, &Options::changed, this, &ScreenSampler::followOption);
    connect(fraZoom->cmdClear, &QPushButton::clicked, this, &ScreenSampler::cmdClear_Click);
    connect(fraZoom->picZoom, &ZoomView::pressed, this, &ScreenSampler::picZoom_MouseDown);
    connect(cmdMini, &QPushButton::clicked, this, &ScreenSampler::cmdMini_Click);

    // The zoom keys and Ctrl+J act wherever the focus is in the main window, unless the focused control
    // takes the key itself (a code field takes "-" as text).
    window.installEventFilter(this);
}

ScreenSampler::~ScreenSampler()
{
    delete m_frozen;
    // The mini picker is a window of its own; it goes with the main window.
    delete m_mini;
}

void ScreenSampler::followOption(Option option, int value)
{
    switch (option) {
    case Option::Zoom: {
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
    case Option::Average:
        m_pipeline.setAverage(value);
        if (m_frozen)
            m_frozen->averageChanged();
        // The magnifier outlines the new square round the point it shows.
        if (m_drag && m_drag->snapshot())
            redraw();
        break;
    default:
        break;
    }
}

void ScreenSampler::attachMenu(QAction* freeze, const std::array<QAction*, 4>& average)
{
    BindCheckItem(freeze, m_options, Option::Freeze, this);
    BindChoiceItems(average, core::kAverageSizes, m_options, Option::Average, this);
}

int ScreenSampler::zoomPercent() const
{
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

bool ScreenSampler::freezeScreen() const
{
    return m_options.isOn(Option::Freeze);
}

int ScreenSampler::average() const
{
    return m_pipeline.average();
}

void ScreenSampler::setUpMagnifier()
{
    m_wheelReady = true;
    cboZoom_Click();
}

void ScreenSampler::Picture1_MouseDown(Qt::MouseButton button)
{
    m_drag->press(button);
}

void ScreenSampler::Picture1_MouseMove(Qt::MouseButtons buttons, QPoint devicePixel)
{
    m_drag->move(buttons, devicePixel);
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
    snapshot->readRest();
    const Snapshot::Part whole = snapshot->part(QRect(QPoint(), snapshot->size()));
    return whole.picture;
}

void ScreenSampler::onDragStarted(Qt::MouseButton button)
{
    m_targetColor2 = button == Qt::RightButton;
    m_colors.setCurrent(m_targetColor2 ? ColorSlot::Two : ColorSlot::One);
    if (button == Qt::LeftButton || button == Qt::RightButton) {
        m_wheelActive = true;
        m_wheelRemainder = 0;
        qApp->installEventFilter(this);
    }
    fraZoom->vsbZoomY->setEnabled(true);
    fraZoom->hsbZoomX->setEnabled(true);
    cboZoom_Click();
}

void ScreenSampler::onDragEnded(Qt::MouseButton button)
{
    if (m_wheelActive) {
        m_wheelActive = false;
        qApp->removeEventFilter(this);
    }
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
    if (m_drag->dragging())
        takeLiveColor();
}

core::ZoomGeometry ScreenSampler::viewGeometry(QPoint point, QSize screen) const
{
    const int side = fraZoom->picZoom->viewSize();
    const double z = core::ZoomFactor(zoomPercent(), gridChecked());
    return core::ComputeZoomGeometry({ side, side, z, point.x(), point.y(), screen.width(), screen.height() });
}

void ScreenSampler::redraw()
{
    const int percent = zoomPercent();
    const core::ZoomGeometry geometry = viewGeometry(m_point, m_drag->screenSize());
    const ZoomOverlay overlay { core::GridShown(percent, gridChecked()), m_options.isOn(Option::Crosshair), average() };
    Snapshot* snapshot = m_drag->snapshot();
    if (!snapshot) {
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
    const std::optional<core::ColorValue> value = snapshot ? m_pipeline.pick(*snapshot, point) : std::nullopt;
    if (!value)
        return;
    // The snapshot's own pixels (the mean of the square the user chose), at every zoom level: a reduced view
    // no longer shows every pixel. The release records the colour; the moves before it do not.
    m_colors.take(m_targetColor2 ? ColorSlot::Two : ColorSlot::One, *value, WithoutRecord());
}

void ScreenSampler::cboZoom_Click()
{
    const double z = core::ZoomFactor(zoomPercent(), gridChecked());
    const int side = fraZoom->picZoom->viewSize();
    const QSize screen = m_drag->screenSize();
    const std::pair<QScrollBar*, int> bars[]
        = { { fraZoom->vsbZoomY, screen.height() }, { fraZoom->hsbZoomX, screen.width() } };
    for (const auto& [bar, screenSize] : bars) {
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
    fraZoom->vsbZoomY->setEnabled(false);
    fraZoom->hsbZoomX->setEnabled(false);
    redraw();
}

void ScreenSampler::picZoom_MouseDown(Qt::MouseButton button, QPoint viewPixel)
{
    const core::ColorValue value = fraZoom->picZoom->colorAt(viewPixel);
    if (button == Qt::LeftButton) {
        m_targetColor2 = false;
        m_colors.take(ColorSlot::One, value);
    } else if (button == Qt::RightButton) {
        m_targetColor2 = true;
        m_colors.take(ColorSlot::Two, value);
    }
}

void ScreenSampler::stepZoom(int step)
{
    // A step beyond either end of the list is refused by the options.
    m_options.set(Option::Zoom, m_options.value(Option::Zoom) + step);
}

void ScreenSampler::cmdMini_Click()
{
    if (!m_mini) {
        m_mini = new MiniPicker(
            m_colors, m_pipeline, { m_services.screen, m_services.prompter, m_services.clipboard }, m_window);
        m_mini->setPressTakeOver([this](Qt::MouseButton button) { return takeOverPress(button, true); });
        followHeldPress(*m_mini->Picture1);
    }
    // A window without a parent would open on the primary monitor: it opens over the main window, on the
    // main window's monitor, wholly inside that monitor's free area.
    if (QScreen* screen = m_window.screen()) {
        m_mini->setScreen(screen);
        m_mini->adjustSize();
        QRect placed(QPoint(), m_mini->frameGeometry().size());
        placed.moveCenter(m_window.frameGeometry().center());
        const QRect free = screen->availableGeometry();
        placed.moveLeft(std::clamp(placed.left(), free.left(), std::max(free.left(), free.right() - placed.width())));
        placed.moveTop(std::clamp(placed.top(), free.top(), std::max(free.top(), free.bottom() - placed.height())));
        m_mini->move(placed.topLeft());
    }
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
    return m_frozen;
}

void ScreenSampler::followHeldPress(TargetPicture& target)
{
    // The target keeps the mouse while the button that started the frozen pick is held on it.
    connect(&target, &TargetPicture::moved, this, [this](Qt::MouseButtons buttons) {
        if (m_frozen && m_frozenHeld && buttons != Qt::NoButton)
            m_frozen->followPointer(m_services.screen.cursorPosition());
    });
    connect(&target, &TargetPicture::released, this, [this](Qt::MouseButton button) {
        if (m_frozen && m_frozenHeld) {
            m_frozenHeld = false;
            m_frozen->pickWith(button);
        }
    });
}

QWidget* ScreenSampler::pickWindow() const
{
    if (m_forMini && m_mini)
        return m_mini;
    return &m_window;
}

bool ScreenSampler::takeOverPress(Qt::MouseButton button, bool forMini)
{
    const bool portal = m_services.screen.needsDesktopPortal();
    if (!freezeScreen() && !portal)
        return false;
    // A second press while a pick waits for its picture or runs changes nothing.
    if (m_frozen || m_portalBusy)
        return true;
    if (button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton)
        return true;
    m_forMini = forMini;
    if (!forMini) {
        m_targetColor2 = button == Qt::RightButton;
        m_colors.setCurrent(SlotOf(button));
    }
    if (!portal) {
        std::optional<QImage> snapshot = TakeSnapshot(m_services.screen);
        if (!snapshot) {
            Tell(m_services.prompter, pickWindow(), ScreenUnreadableMessage());
            return true;
        }
        showFrozen(std::move(*snapshot), button, true, m_services.screen.cursorPosition());
        return true;
    }
    m_portalBusy = true;
    const QPointer<ScreenSampler> self(this);
    m_services.portal.takeScreenshot([self, button](const platform::ScreenshotPortal::Result& result) {
        if (self)
            self->onPortalAnswer(result, button, false);
    });
    return true;
}

void ScreenSampler::onPortalAnswer(
    const platform::ScreenshotPortal::Result& result, Qt::MouseButton button, bool colorOnly)
{
    using Outcome = platform::ScreenshotPortal::Outcome;
    if (result.outcome == Outcome::Taken && result.color) {
        m_portalBusy = false;
        if (m_forMini && m_mini) {
            m_mini->takePick(*result.color, button);
            return;
        }
        m_colors.take(SlotOf(button), *result.color, button == Qt::MiddleButton ? WithoutRecord() : TakeOptions {});
        return;
    }
    if (result.outcome == Outcome::Taken && !result.image.isNull() && !colorOnly) {
        m_portalBusy = false;
        showFrozen(result.image, button, false, std::nullopt);
        return;
    }
    // A desktop whose portal picks colours but takes no screenshots still gives a single pick.
    if (!colorOnly && (result.outcome == Outcome::Failed || result.outcome == Outcome::Missing)) {
        const QPointer<ScreenSampler> self(this);
        m_services.portal.pickColor([self, button, first = result](const platform::ScreenshotPortal::Result& answer) {
            if (!self)
                return;
            // The message names what went wrong with the screenshot, unless the user refused the pick.
            if (answer.outcome == platform::ScreenshotPortal::Outcome::Taken
                || answer.outcome == platform::ScreenshotPortal::Outcome::Refused)
                self->onPortalAnswer(answer, button, true);
            else
                self->onPortalAnswer(first, button, true);
        });
        return;
    }
    m_portalBusy = false;
    Tell(m_services.prompter, pickWindow(), PortalMessage(result));
}

void ScreenSampler::showFrozen(QImage picture, Qt::MouseButton button, bool held, std::optional<QPoint> start)
{
    m_frozenHeld = held;
    m_frozen = new FrozenPick(std::move(picture), m_pipeline, &m_services.screen);
    m_frozen->setZoomPercent(zoomPercent());
    connect(m_frozen, &FrozenPick::zoomStepped, this, [this](int step) {
        stepZoom(step);
        if (m_frozen)
            m_frozen->setZoomPercent(zoomPercent());
    });
    if (m_forMini && m_mini) {
        // The mini picker's view takes the pick; the working colours wait for its "Done".
        connect(m_frozen, &FrozenPick::picked, this, [this](core::ColorValue color, Qt::MouseButton with) {
            if (m_mini && m_frozen)
                m_mini->takePick(m_frozen->picture(), m_frozen->point(), color, with);
            endFrozen();
        });
        connect(m_frozen, &FrozenPick::cancelled, this, &ScreenSampler::endFrozen);
        m_frozen->start(start.value_or(m_frozen->pointerPixel()), button);
        return;
    }
    m_before[0] = m_colors.color(ColorSlot::One);
    m_before[1] = m_colors.color(ColorSlot::Two);
    // The main window's magnifier shows the same picture, and keeps it after the pick as after a drag.
    m_drag->setSnapshot(m_frozen->picture());
    fraZoom->vsbZoomY->setEnabled(true);
    fraZoom->hsbZoomX->setEnabled(true);
    cboZoom_Click();

    connect(m_frozen, &FrozenPick::moved, this, [this, button](QPoint point, core::ColorValue color) {
        showPoint(point);
        redraw();
        m_colors.take(SlotOf(button), color, WithoutRecord());
    });
    connect(m_frozen, &FrozenPick::picked, this, [this](core::ColorValue color, Qt::MouseButton with) {
        // Left or right picks and records that colour; the middle button only looks, as in a drag.
        if (with == Qt::LeftButton || with == Qt::RightButton) {
            m_targetColor2 = with == Qt::RightButton;
            m_colors.take(SlotOf(with), color);
        }
        endFrozen();
    });
    connect(m_frozen, &FrozenPick::cancelled, this, [this] {
        m_colors.take(ColorSlot::Two, m_before[1], WithoutRecord());
        m_colors.take(ColorSlot::One, m_before[0], WithoutRecord());
        m_colors.setCurrent(m_targetColor2 ? ColorSlot::Two : ColorSlot::One);
        endFrozen();
    });
    const QPoint point = start.value_or(m_frozen->pointerPixel());
    m_frozen->start(point, button);
}

void ScreenSampler::endFrozen()
{
    m_frozenHeld = false;
    if (m_frozen)
        m_frozen->deleteLater();
    m_frozen = nullptr;
}

bool ScreenSampler::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && m_wheelActive) {
        handleWheel(*static_cast<QWheelEvent*>(event));
        event->accept();
        return true;
    }
    if (watched == &m_window && event->type() == QEvent::KeyPress)
        return handleKey(*static_cast<QKeyEvent*>(event));
    return QObject::eventFilter(watched, event);
}

void ScreenSampler::handleWheel(const QWheelEvent& event)
{
    if (!m_wheelReady)
        return;
    // Away from the user zooms in, towards the user zooms out, one list step per notch.
    m_wheelRemainder += event.angleDelta().y();
    while (m_wheelRemainder >= kWheelNotch) {
        m_wheelRemainder -= kWheelNotch;
        stepZoom(+1);
    }
    while (m_wheelRemainder <= -kWheelNotch) {
        m_wheelRemainder += kWheelNotch;
        stepZoom(-1);
    }
}

bool ScreenSampler::handleKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers
        = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // During a drag the arrows move the pointer by one device pixel (ten with Shift); the move that follows
    // samples there as a move of the mouse would.
    if (m_drag->dragging()) {
        const int step = (modifiers & Qt::ShiftModifier) ? 10 : 1;
        const std::pair<int, QPoint> arrows[] = { { Qt::Key_Left, QPoint(-step, 0) },
            { Qt::Key_Right, QPoint(step, 0) }, { Qt::Key_Up, QPoint(0, -step) }, { Qt::Key_Down, QPoint(0, step) } };
        for (const auto& [key, move] : arrows) {
            if (event.key() == key) {
                m_services.screen.placePointer(m_drag->point() + move);
                return true;
            }
        }
    }
    switch (event.key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        stepZoom(+1);
        return true;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        stepZoom(-1);
        return true;
    case Qt::Key_J:
        if (modifiers != Qt::ControlModifier)
            return false;
        toggleSel();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (modifiers != all)
            return false;
        tell(kTabSecret);
        return true;
    case Qt::Key_ScrollLock:
        if (modifiers != all)
            return false;
        tell(kScrollLockSecret);
        return true;
    default:
        return false;
    }
}

void ScreenSampler::tell(const char* text)
{
    Tell(m_services.prompter, &m_window, tr(text), core::MessageIcon::None);
}

void ScreenSampler::toggleSel()
{
    const bool on = !sel();
    tell(on ? kSelOn : kSelOff);
    m_options.setOn(Option::SelectAllOnClick, on);
}

} // namespace tw
