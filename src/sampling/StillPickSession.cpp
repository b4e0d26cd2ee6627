#include "sampling/StillPickSession.h"

#include "core/ZoomGeometry.h"
#include "model/Options.h"
#include "platform/Screen.h"
#include "sampling/FrozenPick.h"
#include "sampling/MiniPicker.h"
#include "sampling/PickPipeline.h"
#include "sampling/Snapshot.h"
#include "sampling/TargetPicture.h"
#include "widgets/Prompts.h"

#include <QCursor>

namespace tw {

namespace {

    ColorSlot SlotOf(Qt::MouseButton button)
    {
        return button == Qt::RightButton ? ColorSlot::Two : ColorSlot::One;
    }

    // A point of a widget in the device pixels its window draws with.
    QPoint InDevicePixels(const QWidget& widget, QPoint local)
    {
        const qreal ratio = widget.devicePixelRatioF();
        return { qRound(local.x() * ratio), qRound(local.y() * ratio) };
    }

    // Where the target's top-left corner lies in a picture of the desktop, found by the piece of its window
    // round it; the pointer, which the desktop may draw into its pictures, stands at pressedAt and is left out.
    std::optional<QPoint> FindTarget(const QImage& picture, QWidget& target, QPoint pressedAt)
    {
        // Far enough round the target to hold text and edges of the window, which only this place has; pointers
        // are at most 64 pixels in size.
        constexpr int kAround = 64;
        QWidget& window = *target.window();
        const QRect inWindow(target.mapTo(&window, QPoint()), target.size());
        const QRect piece = inWindow.adjusted(-kAround, -kAround, kAround, kAround) & window.rect();
        const QImage pixels = window.grab(piece).toImage();
        const QPoint pointer = target.mapTo(&window, pressedAt) - piece.topLeft();
        const QRect ignored(InDevicePixels(window, pointer - QPoint(kAround, kAround)),
            InDevicePixels(window, pointer + QPoint(kAround, kAround)));
        const std::optional<QPoint> found = FindInPicture(picture, pixels, ignored);
        if (!found)
            return std::nullopt;
        return *found + InDevicePixels(window, inWindow.topLeft() - piece.topLeft());
    }

} // namespace

StillPickSession::StillPickSession(WorkingColors& colors, Options& options, PickPipeline& pipeline, Services services,
    QWidget& window, Magnifier magnifier)
    : QObject(&window)
    , m_colors(colors)
    , m_options(options)
    , m_pipeline(pipeline)
    , m_services(services)
    , m_window(window)
    , m_magnifier(std::move(magnifier))
{
    connect(&m_options, &Options::changed, this, &StillPickSession::followOption);
}

StillPickSession::~StillPickSession()
{
    delete m_frozen;
}

FrozenPick* StillPickSession::frozenPick() const
{
    return m_frozen;
}

int StillPickSession::zoomPercent() const
{
    return core::kZoomPercents[static_cast<std::size_t>(m_options.value(Option::Zoom))];
}

void StillPickSession::followOption(Option option, int)
{
    if (m_frozen && option == Option::Zoom)
        m_frozen->setZoomPercent(zoomPercent());
}

void StillPickSession::averageChanged()
{
    if (m_frozen)
        m_frozen->averageChanged();
}

void StillPickSession::followHeldPress(TargetPicture& target)
{
    // The target keeps the mouse while the button that started the frozen pick is held on it.
    connect(&target, &TargetPicture::pressed, this, [this, &target](Qt::MouseButton) {
        m_pressed = &target;
        m_pressedAt = target.mapFromGlobal(QCursor::pos());
        m_pressHeld = true;
    });
    connect(&target, &TargetPicture::moved, this, [this, &target](Qt::MouseButtons buttons) {
        if (!m_frozen || !m_held || buttons == Qt::NoButton)
            return;
        if (m_targetInPicture && m_pressed == &target)
            m_frozen->followPointer(*m_targetInPicture + InDevicePixels(target, target.mapFromGlobal(QCursor::pos())));
        else
            m_frozen->followPointer(m_services.screen.cursorPosition());
    });
    connect(&target, &TargetPicture::released, this, [this](Qt::MouseButton button) {
        m_pressHeld = false;
        if (m_frozen && m_held) {
            m_held = false;
            m_frozen->pickWith(button);
        }
    });
}

QWidget* StillPickSession::pickWindow() const
{
    if (m_mini)
        return m_mini;
    return &m_window;
}

bool StillPickSession::takeOverPress(Qt::MouseButton button, MiniPicker* mini)
{
    const bool portal = m_services.screen.needsDesktopPortal();
    if (!m_options.isOn(Option::Freeze) && !portal)
        return false;
    // A second press while a pick waits for its picture or runs changes nothing.
    if (m_frozen || m_portalBusy)
        return true;
    if (button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton)
        return true;
    m_mini = mini;
    if (!mini) {
        m_slot = SlotOf(button);
        m_colors.setCurrent(m_slot);
        Q_EMIT serving(m_slot);
    }
    if (!portal) {
        std::optional<QImage> snapshot = TakeSnapshot(m_services.screen);
        if (!snapshot) {
            Tell(m_services.prompter, pickWindow(), ScreenUnreadableMessage());
            return true;
        }
        show(std::move(*snapshot), button, true, m_services.screen.cursorPosition());
        return true;
    }
    m_portalBusy = true;
    const QPointer<StillPickSession> self(this);
    m_services.portal.takeScreenshot([self, button](const platform::ScreenshotPortal::Result& result) {
        if (self)
            self->onPortalAnswer(result, button, false);
    });
    return true;
}

void StillPickSession::onPortalAnswer(
    const platform::ScreenshotPortal::Result& result, Qt::MouseButton button, bool colorOnly)
{
    using Outcome = platform::ScreenshotPortal::Outcome;
    if (result.outcome == Outcome::Taken && result.color) {
        m_portalBusy = false;
        if (m_mini) {
            m_mini->takePick(Picked { *result.color, std::nullopt }, button);
            return;
        }
        m_colors.take(SlotOf(button), *result.color, button == Qt::MiddleButton ? WithoutRecord() : TakeOptions {});
        return;
    }
    if (result.outcome == Outcome::Taken && !result.image.isNull() && !colorOnly) {
        m_portalBusy = false;
        // The press may still be held: the drag the target teaches. Its window alone hears the pointer until the
        // button is released, and where a desktop takes the pictures itself it tells no program where its windows
        // are. The target finds itself in the picture instead; from there the window's pointer positions are
        // places in the picture, and the drag and its release carry the pick as they do on a picture the program
        // took itself. A target not found there (a desktop that scales windows) leaves the pick to a click on
        // the still picture.
        if (m_pressHeld && m_pressed && m_pressed->isVisible()) {
            m_targetInPicture = FindTarget(result.image, *m_pressed, m_pressedAt);
            if (m_targetInPicture) {
                show(result.image, button, true, *m_targetInPicture + InDevicePixels(*m_pressed, m_pressedAt));
                return;
            }
        }
        show(result.image, button, false, std::nullopt);
        return;
    }
    // A desktop whose portal picks colours but takes no screenshots still gives a single pick.
    if (!colorOnly && (result.outcome == Outcome::Failed || result.outcome == Outcome::Missing)) {
        const QPointer<StillPickSession> self(this);
        m_services.portal.pickColor([self, button, first = result](const platform::ScreenshotPortal::Result& answer) {
            if (!self)
                return;
            // The message names what went wrong with the screenshot, unless the user refused the pick.
            if (answer.outcome == Outcome::Taken || answer.outcome == Outcome::Refused)
                self->onPortalAnswer(answer, button, true);
            else
                self->onPortalAnswer(first, button, true);
        });
        return;
    }
    m_portalBusy = false;
    Tell(m_services.prompter, pickWindow(), PortalMessage(result));
}

void StillPickSession::show(QImage picture, Qt::MouseButton button, bool held, std::optional<QPoint> start)
{
    m_held = held;
    m_frozen = new FrozenPick(std::move(picture), m_pipeline, &m_services.screen);
    m_frozen->setZoomPercent(zoomPercent());
    // A step beyond either end of the zoom list is refused by the options.
    connect(m_frozen, &FrozenPick::zoomStepped, this,
        [this](int step) { m_options.set(Option::Zoom, m_options.value(Option::Zoom) + step); });
    if (m_mini) {
        // The mini picker's view takes the pick; the working colours wait for its "Done".
        connect(m_frozen, &FrozenPick::picked, this, [this](const Picked& picked, Qt::MouseButton with) {
            if (m_mini && m_frozen)
                m_mini->takePick(m_frozen->picture(), m_frozen->point(), picked, with);
            end();
        });
        connect(m_frozen, &FrozenPick::cancelled, this, &StillPickSession::end);
        m_frozen->start(start.value_or(m_frozen->pointerPixel()), button);
        return;
    }
    m_before[0] = m_colors.color(ColorSlot::One);
    m_before[1] = m_colors.color(ColorSlot::Two);
    m_magnifier.showPicture(m_frozen->picture());

    connect(m_frozen, &FrozenPick::moved, this, [this, button](QPoint point, const Picked& picked) {
        m_magnifier.showPoint(point);
        TakePicked(m_colors, SlotOf(button), picked, WithoutRecord());
    });
    connect(m_frozen, &FrozenPick::picked, this, [this](const Picked& picked, Qt::MouseButton with) {
        // Left or right picks and records that colour; the middle button only looks, as in a drag.
        if (with == Qt::LeftButton || with == Qt::RightButton) {
            m_slot = SlotOf(with);
            TakePicked(m_colors, m_slot, picked);
            Q_EMIT serving(m_slot);
        }
        end();
    });
    connect(m_frozen, &FrozenPick::cancelled, this, [this] {
        m_colors.take(ColorSlot::Two, m_before[1], WithoutRecord());
        m_colors.take(ColorSlot::One, m_before[0], WithoutRecord());
        m_colors.setCurrent(m_slot);
        end();
    });
    m_frozen->start(start.value_or(m_frozen->pointerPixel()), button);
}

void StillPickSession::end()
{
    m_held = false;
    m_targetInPicture.reset();
    if (m_frozen)
        m_frozen->deleteLater();
    m_frozen = nullptr;
}

} // namespace tw
