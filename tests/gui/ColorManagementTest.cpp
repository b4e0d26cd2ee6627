#include "core/DisplayProfile.h"
#include "platform/ColorConversion.h"
#include "sampling/FrozenPick.h"
#include "sampling/ScreenSampler.h"
#include "sampling/Snapshot.h"
#include "sampling/TargetPicture.h"
#include "sampling/ZoomFrame.h"
#include "tests/gui/MainWindowFixture.h"
#include "tests/gui/SamplingHelpers.h"

#include <QColorSpace>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

using namespace tw;
using namespace tw::test;
using Monitor = platform::DisplayProfiles::Monitor;

namespace {

const QString kProfiles = QStringLiteral("/usr/share/color/icc/colord/");

QByteArray ProfileBytes(const QString& name)
{
    QFile file(kProfiles + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the core conversion gives a device colour through a profile: the numbers themselves are checked against
// published figures in the core tests; here every path of the window must give the same.
Picked Through(const QString& name, core::ColorValue device)
{
    const QByteArray icc = ProfileBytes(name);
    const core::DisplayProfile::Loaded loaded = core::DisplayProfile::Load(
        std::span(reinterpret_cast<const std::uint8_t*>(icc.constData()), static_cast<std::size_t>(icc.size())));
    const core::Rgb rgb = core::SplitColor(device);
    const core::ConvertedColor converted = core::ConvertPixels(*loaded.profile, std::span(&rgb, 1));
    return { converted.color, converted.outsideSrgb ? std::optional(converted.srgb) : std::nullopt };
}

// The main window on a desktop of one colour, with the monitor's profile as the test sets it.
struct Managed {
    MainWindowFixture f;
    ScreenSampler* s = Look(f.window).sampler();
    QSize size = QGuiApplication::primaryScreen()->geometry().size();

    explicit Managed(core::ColorValue device = core::MakeColor(200, 120, 80))
    {
        QImage desktop(size, QImage::Format_RGB32);
        desktop.fill(platform::ToQColor(device));
        f.fakes.screen.image = desktop;
    }
    void profile(const QString& name)
    {
        Monitor monitor = FakeDisplayProfiles::MonitorWith(QRect(QPoint(), size), QString(), QStringLiteral("DP-1"));
        if (!name.isEmpty()) {
            monitor.icc = name.startsWith(QLatin1Char('<')) ? name.toLatin1() : ProfileBytes(name);
            monitor.origin = QStringLiteral("test");
        }
        f.fakes.displayProfiles.change({ monitor });
    }
    void drag()
    {
        f.fakes.screen.cursor = QPoint(40, 30);
        Press(s->Picture1, Qt::LeftButton);
        Move(s->Picture1, Qt::LeftButton);
        Release(s->Picture1, Qt::LeftButton);
    }
    core::ColorValue color() { return f.window.colors().color(ColorSlot::One); }
    QString note() const { return s->fraZoom->lblProfile->text(); }
};

} // namespace

class ColorManagementTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        if (!QFile::exists(kProfiles + QStringLiteral("AdobeRGB1998.icc")))
            QSKIP("colord-data's profiles are not installed (scripts/install-deps.sh installs them)");
    }

    // The frame names the profile of the monitor under the magnifier's point and what the picks give; a profile
    // that cannot be used gives display values and says so; the pick follows.
    void theFrameSaysWhatAPickGives_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<bool>("convert");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("converted");
        QTest::newRow("none") << QString() << true << "No display profile" << false;
        QTest::newRow("Adobe RGB") << "AdobeRGB1998.icc" << true
                                   << "Display profile: Compatible with Adobe RGB (1998) — picks converted to sRGB"
                                   << true;
        QTest::newRow("display values")
            << "AdobeRGB1998.icc" << false
            << "Display profile: Compatible with Adobe RGB (1998) — picks are display values" << false;
        QTest::newRow("garbage") << "<not a profile>" << true << "Display profile not usable — picks are display values"
                                 << false;
    }
    void theFrameSaysWhatAPickGives()
    {
        QFETCH(QString, profile);
        QFETCH(bool, convert);
        QFETCH(QString, note);
        QFETCH(bool, converted);
        Managed t;
        t.profile(profile);
        Look(t.f.window).action(convert ? "mnuCM0" : "mnuCM1")->trigger();
        t.drag();
        QCOMPARE(t.note(), note);
        const core::ColorValue device = core::MakeColor(200, 120, 80);
        QCOMPARE(t.color(), converted ? Through(QStringLiteral("AdobeRGB1998.icc"), device).color : device);
        QVERIFY(t.f.fakes.prompter.prompts.isEmpty());
    }

    // The choice is kept at once and the menu shows it (every option row is read back at start by one binder).
    void theChoiceIsSaved()
    {
        Managed t;
        QVERIFY(Look(t.f.window).action("mnuCM0")->isChecked());
        Look(t.f.window).action("mnuCM1")->trigger();
        QVERIFY(Look(t.f.window).action("mnuCM1")->isChecked());
        QCOMPARE(
            t.f.fakes.settings.read(QStringLiteral("Main"), QStringLiteral("convertpicks")), QStringLiteral("False"));
    }

    // The desktop's colour manager changes the profile: the next pick goes through the new one, and the frame says so.
    void aChangedProfileServesTheNextPick()
    {
        Managed t;
        const core::ColorValue device = core::MakeColor(200, 120, 80);
        t.profile(QStringLiteral("AdobeRGB1998.icc"));
        t.drag();
        QCOMPARE(t.color(), Through(QStringLiteral("AdobeRGB1998.icc"), device).color);
        t.profile(QStringLiteral("SwappedRedAndGreen.icc"));
        QVERIFY(t.note().contains(QStringLiteral("picks converted to sRGB")));
        t.drag();
        QCOMPARE(t.color(), Through(QStringLiteral("SwappedRedAndGreen.icc"), device).color);
        t.profile(QString());
        t.drag();
        QCOMPARE(t.color(), device);
    }

    // A pick outside sRGB becomes the nearest sRGB colour, keeps what it was, and the frame says so; a colour typed
    // afterwards is the user's own and has nothing to keep.
    void aColourOutsideSrgbKeepsWhatItWas()
    {
        const core::ColorValue green = core::MakeColor(0, 255, 0);
        Managed t(green);
        t.profile(QStringLiteral("AdobeRGB1998.icc"));
        t.drag();
        const Picked expected = Through(QStringLiteral("AdobeRGB1998.icc"), green);
        QVERIFY(expected.unmapped);
        QCOMPARE(t.color(), expected.color);
        QVERIFY(t.f.window.colors().unmapped(ColorSlot::One));
        QVERIFY(t.note().contains(QStringLiteral("outside sRGB")));
        t.f->setColor(QStringLiteral("255"), false);
        QVERIFY(!t.f.window.colors().unmapped(ColorSlot::One));
        QVERIFY(!t.note().contains(QStringLiteral("outside sRGB")));
    }

    // The magnifier's click takes the pixel it shows through the same profile as the drag.
    void theMagnifierClickIsConvertedToo()
    {
        Managed t;
        t.profile(QStringLiteral("AdobeRGB1998.icc"));
        t.drag();
        t.f->setColor(QStringLiteral("0"), false);
        t.s->picZoom_MouseDown(Qt::LeftButton, QPoint(88, 88));
        QCOMPARE(t.color(), Through(QStringLiteral("AdobeRGB1998.icc"), core::MakeColor(200, 120, 80)).color);
    }

    // A desktop's picture (a Wayland portal's) that carries the profile of its monitors is converted through it,
    // whatever the X server says; with Display Values it is taken as it is.
    void aPortalPictureConvertsThroughItsOwnProfile_data()
    {
        QTest::addColumn<bool>("convert");
        QTest::newRow("converted") << true;
        QTest::newRow("display values") << false;
    }
    void aPortalPictureConvertsThroughItsOwnProfile()
    {
        QFETCH(bool, convert);
        const core::ColorValue device = core::MakeColor(200, 120, 80);
        Managed t(device);
        Look(t.f.window).action(convert ? "mnuCM0" : "mnuCM1")->trigger();
        QImage picture = t.f.fakes.screen.image;
        picture.setColorSpace(QColorSpace::fromIccProfile(ProfileBytes(QStringLiteral("AdobeRGB1998.icc"))));
        QVERIFY(picture.colorSpace().isValid());
        t.f.fakes.screen.portalOnly = true;
        t.f.fakes.screen.image = QImage();
        Press(t.s->Picture1, Qt::LeftButton);
        Release(t.s->Picture1, Qt::LeftButton);
        platform::ScreenshotPortal::Result taken;
        taken.outcome = platform::ScreenshotPortal::Outcome::Taken;
        taken.image = picture;
        t.f.fakes.portal.answer(taken);
        FrozenPick* pick = t.s->frozenPick();
        QVERIFY(pick);
        QTest::keyClick(pick->windows().front(), Qt::Key_Return);
        QCOMPARE(t.color(), convert ? Through(QStringLiteral("AdobeRGB1998.icc"), device).color : device);
    }

    // The magnifier and the mini picker keep a portal's picture as their snapshot: a pick from it goes through the
    // picture's own profile as a pick from the picture does.
    void aSnapshotOfAPictureKeepsItsProfile()
    {
        const core::ColorValue device = core::MakeColor(200, 120, 80);
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(platform::ToQColor(device));
        picture.setColorSpace(QColorSpace::fromIccProfile(ProfileBytes(QStringLiteral("AdobeRGB1998.icc"))));
        PickPipeline pipeline;
        pipeline.setAverage(3);
        pipeline.setProfiles([](QPoint) { return nullptr; });
        Snapshot snapshot = Snapshot::Of(picture);
        const core::ColorValue expected = Through(QStringLiteral("AdobeRGB1998.icc"), device).color;
        QCOMPARE(pipeline.pick(snapshot, QPoint(5, 5))->color, expected);
        QCOMPARE(pipeline.pick(picture, QPoint(5, 5), QPoint(5, 5))->color, expected);
    }

    // A portal's picture need not be in the display's device pixels (here twice their size, as a desktop that
    // renders monitors at a higher scale hands it over): each of its pixels is converted through the profile of the
    // monitor it shows, found where the picture's part of that monitor lies on the display. The left half of the
    // display has a profile, the right half none.
    void aPortalPictureOfAnotherSizeConvertsWhereItsPixelsLie()
    {
        const core::ColorValue device = core::MakeColor(200, 120, 80);
        const QSize display = QGuiApplication::primaryScreen()->geometry().size()
            * QGuiApplication::primaryScreen()->devicePixelRatio();
        QImage picture(display * 2, QImage::Format_RGB32);
        picture.fill(platform::ToQColor(device));
        const QByteArray icc = ProfileBytes(QStringLiteral("AdobeRGB1998.icc"));
        const core::DisplayProfile::Loaded adobe = core::DisplayProfile::Load(
            std::span(reinterpret_cast<const std::uint8_t*>(icc.constData()), static_cast<std::size_t>(icc.size())));
        QVERIFY(adobe.profile);
        PickPipeline pipeline;
        pipeline.setProfiles([&](QPoint displayPixel) {
            return displayPixel.x() < display.width() / 2 ? adobe.profile.get() : nullptr;
        });
        const core::ColorValue converted = Through(QStringLiteral("AdobeRGB1998.icc"), device).color;
        FrozenPick frozen(picture, pipeline);
        Snapshot snapshot = Snapshot::Of(picture);
        const int y = display.height();
        for (const auto& [x, expected] :
            { std::pair { display.width() * 9 / 10, converted }, std::pair { display.width() * 3 / 2, device } }) {
            QCOMPARE(frozen.pickAt(QPoint(x, y)).color, expected);
            QCOMPARE(pipeline.pick(snapshot, QPoint(x, y))->color, expected);
        }
    }
};

QTEST_MAIN(ColorManagementTest)
#include "ColorManagementTest.moc"
