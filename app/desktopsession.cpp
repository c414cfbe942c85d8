#include "app/desktopsession.h"

#include "app/product.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#if defined(Q_OS_UNIX)
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace nulajka {

namespace {

// The one line for a display that cannot be opened, after the program's name.
const char *const NoDisplayLine
    = "%s: nelze otevřít displej (%s). Hru spusťte v grafickém sezení (X11 nebo Wayland).\n";

// The platform the user chose: the -platform argument, which Qt takes over QT_QPA_PLATFORM.
std::optional<QByteArray> platformChosenByUser(int argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return QByteArray(argv[i + 1]);
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return qgetenv("QT_QPA_PLATFORM");
    return std::nullopt;
}

// The display the program was told to open, for the one line that says it cannot.
QByteArray displayNamed()
{
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return "WAYLAND_DISPLAY=" + qgetenv("WAYLAND_DISPLAY");
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        return "DISPLAY=" + qgetenv("DISPLAY");
    return "není nastavena proměnná DISPLAY ani WAYLAND_DISPLAY";
}

// Messages Qt writes while the application object is being created; passed on once the display
// is open, dropped when it cannot be opened.
struct HeldMessage
{
    QtMsgType type;
    QString text;
};
std::vector<HeldMessage> heldMessages;
std::mutex heldMessagesMutex;
QtMessageHandler previousHandler = nullptr;

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        const std::lock_guard lock(heldMessagesMutex);
        heldMessages.push_back({ type, text });
        return;
    }
    (void)context;
    std::fprintf(stderr, NoDisplayLine, product::Name, displayNamed().constData());
    std::fflush(stderr);
    // Qt cannot go on without a platform; nothing has been shown or written yet.
    // Platform workaround, listed in docs/workarounds.md.
    std::_Exit(1);
}

#if defined(Q_OS_UNIX)
int terminationPipe[2] = { -1, -1 };

void onTermination(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(terminationPipe[1], &byte, 1);
}
#endif

} // namespace

std::optional<QByteArray> chooseWindowSystem(int argc, char **argv)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (std::optional<QByteArray> chosen = platformChosenByUser(argc, argv))
        return chosen;
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // Also on a Wayland desktop X11 first: Xwayland keeps the placement and the modal windows
    // exact.
    const QByteArray platform = x11 ? "xcb" : wayland ? "wayland" : "";
    if (platform.isEmpty()) {
        std::fprintf(stderr, NoDisplayLine, product::Name, displayNamed().constData());
        return std::nullopt;
    }
    qputenv("QT_QPA_PLATFORM", platform);
    return platform;
#else
    (void)argc;
    (void)argv;
    return QByteArray();
#endif
}

DisplayGuard::DisplayGuard()
{
    previousHandler = qInstallMessageHandler(holdMessage);
}

DisplayGuard::~DisplayGuard()
{
    qInstallMessageHandler(previousHandler);
    const std::lock_guard lock(heldMessagesMutex);
    const QMessageLogContext context;
    for (const HeldMessage &message : heldMessages)
        (previousHandler ? previousHandler : qt_message_output)(
            message.type, context, message.text);
    heldMessages.clear();
}

void quitOnTermination()
{
#if defined(Q_OS_UNIX)
    if (terminationPipe[0] >= 0
        || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, terminationPipe) != 0)
        return;
    ::fcntl(terminationPipe[1], F_SETFL, O_NONBLOCK);
    auto *notifier = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char byte;
        [[maybe_unused]] const ssize_t read = ::read(terminationPipe[0], &byte, 1);
        QCoreApplication::exit(0);
    });
    struct sigaction action = {};
    action.sa_handler = onTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
#endif
}

} // namespace nulajka
