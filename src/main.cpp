// Composition root: builds the real services and hands them to the main window.
#include "core/CommandLine.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/StartUp.h"
#include "model/Options.h"
#include "platform/qt/DBusScreenshotPortal.h"
#include "platform/qt/FreedMemory.h"
#include "platform/qt/IniSettingsStore.h"
#include "platform/qt/LocalSocketInstance.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtServices.h"
#include "platform/qt/UnixSignalNotifier.h"
#include "sampling/ColorManagement.h"
#include "sampling/FrozenPick.h"
#include "sampling/PickPipeline.h"
#include "sampling/Snapshot.h"
#include "web/TemplateList.h"
#include "widgets/IndicatorStyle.h"
#include "widgets/OptionsBinder.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QSettings>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kProgram = "tintwise-color-picker";

// Writes to a file descriptor. The standard std::cout and std::cerr are not used: the <iostream> that
// declares them sets them up, with the C++ locale, at every start, which costs a few hundred KiB of memory
// for the few starts that write to a terminal.
class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int descriptor)
        : m_descriptor(descriptor)
    {
        setp(m_buffer, m_buffer + sizeof m_buffer);
    }
    ~DescriptorBuffer() override { (void)sync(); }
    DescriptorBuffer(const DescriptorBuffer&) = delete;
    DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

protected:
    int_type overflow(int_type c) override
    {
        if (sync() != 0)
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override
    {
        const char* data = pbase();
        auto left = static_cast<size_t>(pptr() - pbase());
        // What cannot be written is dropped, so that a closed terminal cannot hold the program up.
        setp(m_buffer, m_buffer + sizeof m_buffer);
        while (left > 0) {
            const ssize_t written = ::write(m_descriptor, data, left);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return -1;
            data += written;
            left -= static_cast<size_t>(written);
        }
        return 0;
    }

private:
    int m_descriptor;
    char m_buffer[4096];
};

// A message of the colour model in the user's language where a translation is loaded, as the window shows it.
std::string Translated(const tw::core::Message& message)
{
    return tw::MessageText(message).toStdString();
}

// --pick: one pick from a still picture of the screen, printed as --convert prints a code. Where the desktop
// lets no program read the screen, its portal takes the picture (or, failing that, picks the colour itself).
int PickOnce(const tw::core::CommandLine& commandLine, const std::vector<tw::core::ColorTemplate>& templates,
    tw::platform::UnixSignalNotifier& terminations)
{
    const std::string& format = commandLine.format;
    tw::platform::QtScreen screen;
    tw::platform::DBusScreenshotPortal portal;
    const std::unique_ptr<tw::platform::DisplayProfiles> displayProfiles = tw::platform::MakeDisplayProfiles();
    DescriptorBuffer outBuffer(STDOUT_FILENO);
    DescriptorBuffer errBuffer(STDERR_FILENO);
    std::ostream out(&outBuffer);
    std::ostream err(&errBuffer);
    int status = static_cast<int>(tw::core::ExitStatus::NothingPicked);
    // The pick averages the square the user chose in the window's options, as every pick of the window does.
    // The pick converts through the monitor's profile as the window's picks do, unless the window was set to display
    // values or --display-values asks for them.
    tw::PickPipeline pipeline;
    const tw::platform::IniSettingsStore settings(tw::platform::IniSettingsStore::defaultFilePath());
    pipeline.setAverage(tw::OptionsBinder::Read(tw::RowOf(tw::Option::Average), settings));
    tw::Options options;
    options.setOn(tw::Option::ConvertPicks,
        !commandLine.displayValues && tw::OptionsBinder::Read(tw::RowOf(tw::Option::ConvertPicks), settings) != 0);
    const tw::ColorManagement colorManagement(options, *displayProfiles, pipeline, nullptr);
    std::unique_ptr<tw::FrozenPick> pick;
    const auto print = [&](const tw::Picked& picked) {
        tw::core::PrintColor(picked.color, format, templates, out, picked.unmapped);
        status = static_cast<int>(tw::core::AnswerWritten(out, err, kProgram, Translated)
                ? tw::core::ExitStatus::Done
                : tw::core::ExitStatus::NotWritten);
        QCoreApplication::exit(0);
    };
    // The window's own messages, after the program's name as every message on standard error.
    const auto tell = [&](const tw::Notice& notice) {
        err << kProgram << ": " << notice.text.toStdString() << "\n";
        err.flush();
    };
    const auto show = [&](QImage picture) {
        pick = std::make_unique<tw::FrozenPick>(std::move(picture), pipeline, &screen);
        QObject::connect(
            pick.get(), &tw::FrozenPick::picked, [&](const tw::Picked& picked, Qt::MouseButton) { print(picked); });
        QObject::connect(pick.get(), &tw::FrozenPick::cancelled, [] { QCoreApplication::exit(0); });
        pick->start(pick->pointerPixel());
    };
    const auto fail = [&](const tw::platform::ScreenshotPortal::Result& result) {
        tell(tw::PortalMessage(result));
        QCoreApplication::exit(0);
    };
    using Outcome = tw::platform::ScreenshotPortal::Outcome;
    if (!screen.needsDesktopPortal()) {
        std::optional<QImage> snapshot = tw::TakeSnapshot(screen);
        if (!snapshot) {
            tell(tw::ScreenUnreadableMessage());
            return status;
        }
        show(std::move(*snapshot));
    } else {
        portal.takeScreenshot([&](const tw::platform::ScreenshotPortal::Result& result) {
            if (result.outcome == Outcome::Taken && !result.image.isNull()) {
                show(result.image);
            } else if (result.outcome == Outcome::Failed || result.outcome == Outcome::Missing) {
                portal.pickColor([&, first = result](const tw::platform::ScreenshotPortal::Result& answer) {
                    if (answer.outcome == Outcome::Taken && answer.color)
                        print(tw::Picked { *answer.color, std::nullopt });
                    else
                        fail(answer.outcome == Outcome::Refused ? answer : first);
                });
            } else {
                fail(result);
            }
        });
    }
    // A termination request ends the pick as Esc does.
    QObject::connect(
        &terminations, &tw::platform::UnixSignalNotifier::terminationRequested, [] { QCoreApplication::exit(0); });
    QApplication::exec();
    out.flush();
    err.flush();
    // The answer is out and nothing is left to save: the process ends here, without the toolkit's teardown,
    // which on a Wayland display has been seen to hang now and then while it closes its connection.
    std::_Exit(status);
}

int g_noDisplayStatus = 1;
QtMessageHandler g_toolkitHandler = nullptr;

// Messages while the application is made: a fatal one means no window system could be reached; the others
// go their usual way.
void EndWithoutDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        if (g_toolkitHandler)
            g_toolkitHandler(type, context, text);
        return;
    }
    std::fprintf(stderr, "%s\n%s: %s\n", qPrintable(text), kProgram,
        qPrintable(QCoreApplication::translate("main",
            "no display to show the window on: start the program in a desktop session, or set DISPLAY or "
            "WAYLAND_DISPLAY")));
    std::fflush(stderr);
    std::_Exit(g_noDisplayStatus);
}

} // namespace

int main(int argc, char* argv[])
{
    // The whole command line is read before any window system is touched: --help, --version, --convert and
    // every misuse answer without a display.
    const tw::core::CommandLine commandLine
        = tw::core::ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    // A --format may name one of the templates the user keeps in the settings; only then is the file read.
    std::vector<tw::core::ColorTemplate> templates = tw::core::PredefinedTemplates();
    if (!commandLine.format.empty())
        templates
            = tw::ReadTemplates(tw::platform::IniSettingsStore(tw::platform::IniSettingsStore::defaultFilePath()));
    if (commandLine.action != tw::core::CommandLine::Action::Run) {
        DescriptorBuffer outBuffer(STDOUT_FILENO);
        DescriptorBuffer errBuffer(STDERR_FILENO);
        std::ostream out(&outBuffer);
        std::ostream err(&errBuffer);
        // As std::cerr: each message at once, after what went to out before it.
        err.tie(&out);
        err.setf(std::ios_base::unitbuf);
        if (const auto status
            = tw::core::AnswerWithoutWindow(commandLine, kProgram, PROJECT_VERSION, out, err, templates, Translated))
            return static_cast<int>(*status);
    }

    // The window system sees the program's name and its own options only, so that it can never take FILE for
    // one of them. It keeps the count and the strings for as long as it runs.
    std::vector<std::string> toolkitStrings { argc > 0 ? argv[0] : kProgram };
    toolkitStrings.insert(
        toolkitStrings.end(), commandLine.toolkitArguments.begin(), commandLine.toolkitArguments.end());
    std::vector<char*> toolkitArgv;
    for (std::string& argument : toolkitStrings)
        toolkitArgv.push_back(argument.data());
    toolkitArgv.push_back(nullptr);
    int toolkitArgc = static_cast<int>(toolkitStrings.size());

    tw::MarkStartUp("main");
    // Without a display to connect to, the toolkit ends the process with an abort (and a core dump) while the
    // application is made: it ends here instead, with the toolkit's own words, a plain one of the program's and
    // the status a script expects (nothing picked for --pick, a misuse otherwise).
    g_noDisplayStatus = static_cast<int>(commandLine.action == tw::core::CommandLine::Action::Pick
            ? tw::core::ExitStatus::NothingPicked
            : tw::core::ExitStatus::Misuse);
    g_toolkitHandler = qInstallMessageHandler(EndWithoutDisplay);
    QApplication app(toolkitArgc, toolkitArgv.data());
    qInstallMessageHandler(g_toolkitHandler);
    tw::MarkStartUp("application");
    QApplication::setApplicationName(QStringLiteral("tintwise-color-picker"));
    QApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    // The program ends through the main window's shutdown, never because a dialog was the last window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    tw::platform::UnixSignalNotifier terminations;

    if (commandLine.action == tw::core::CommandLine::Action::Pick)
        return PickOnce(commandLine, templates, terminations);

    // What the toolkit itself remembers for the program (the file dialogs' recent folders) is kept beside its
    // settings instead of in a file all Qt programs share, so that it goes with them when the program is removed.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
        QFileInfo(tw::platform::IniSettingsStore::defaultFilePath()).absolutePath());
    // Check boxes stay visible on a dark scheme or a dark desktop palette.
    QApplication::setStyle(new tw::IndicatorStyle);
    tw::platform::QtServices os;

    // Ended by the system (kill, Ctrl+C in a terminal, a closed terminal, the session ending), at any moment from
    // here on: nobody may be left to answer a box, so messages go to standard error from then on; the window,
    // once it exists, takes the same orderly shutdown as when it is closed (the settings saved, "Cap" emptied);
    // and every event loop ends, which closes a box or dialog that is up, also one shown before the program's
    // own loop runs. A request that comes while no loop runs waits in the notifier until one does.
    bool ending = false;
    tw::MainWindow* running = nullptr;
    // The display gone (the X server or the compositor ended, as at a logout without a session manager): the
    // toolkit ends the process at once with exit(), from inside its event loop. What the shutdown saves is saved
    // on the way out, without the display and without a box. The window lives on main's stack, which exit() does
    // not unwind; the pointer is cleared before main returns.
    static tw::MainWindow* lostDisplayWindow = nullptr;
    static tw::platform::QtPrompter* lostDisplayPrompter = nullptr;
    lostDisplayPrompter = &os.prompter;
    struct LostDisplayGuard {
        ~LostDisplayGuard() { lostDisplayWindow = nullptr; }
    };
    std::atexit([] {
        if (!lostDisplayWindow)
            return;
        lostDisplayPrompter->answerWithoutBoxes();
        lostDisplayWindow->saveForLostDisplay();
    });
    QObject::connect(
        &terminations, &tw::platform::UnixSignalNotifier::terminationRequested, [&](tw::platform::TerminationReason) {
            ending = true;
            os.prompter.answerWithoutBoxes();
            if (running)
                running->shutdown();
            QCoreApplication::exit(0);
        });

    // Single instance: a second start hands its command line to the running copy and ends.
    const QString path = tw::CommandLinePath(QByteArray::fromStdString(commandLine.path), os.prompter);
    if (ending)
        return static_cast<int>(tw::core::ExitStatus::Done);
    tw::MarkStartUp("services");
    tw::platform::LocalSocketInstance instance;
    switch (tw::ClaimOrHandOver(os.settings, os.prompter, instance, path)) {
    case tw::StartDecision::RunHere:
        break;
    case tw::StartDecision::HandedOver:
        return static_cast<int>(tw::core::ExitStatus::Done);
    case tw::StartDecision::HandOverFailed:
        return static_cast<int>(tw::core::ExitStatus::NotHandedOver);
    }

    tw::MarkStartUp("single instance claimed");
    tw::MainWindow window({ os.prompter, os.systemColors, os.settings, os.clipboard, os.screen, os.fileDialogs, os.tray,
        os.colorDialog, os.associations, os.shell, os.portal, *os.displayProfiles });
    running = &window;
    lostDisplayWindow = &window;
    const LostDisplayGuard lostDisplayGuard;
    tw::MarkStartUp("main window built");
    window.setCommandLine(path);
    window.continueFormLoad();
    // Ended while the file named on the command line was being reported: the shutdown is done.
    if (ending)
        return static_cast<int>(tw::core::ExitStatus::Done);
    tw::MarkStartUp("settings restored");
    window.show();
    tw::MarkStartUp("shown");
    instance.setReceiver([&window](const QString& handedOver) { window.receiveHandOver(handedOver); });
    QObject::connect(&window, &tw::MainWindow::startUpFinished, &window, [] { tw::platform::ReleaseFreedMemory(); });
    const int status = QApplication::exec();
    running = nullptr;
    return status;
}
