#include "info/engineenvironment.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace nulajka {

namespace {

// Whether Qt will surely run on X11: the platform is xcb alone (with or without its options, but
// no list to fall back on), or none is chosen and only an X display is set.
bool runsOnX11(const QByteArray &platform, const UserVariable &user)
{
    if (platform.isEmpty())
        return !user("DISPLAY").value_or("").isEmpty()
            && user("WAYLAND_DISPLAY").value_or("").isEmpty();
    return !platform.contains(';') && platform.split(':').constFirst() == "xcb";
}

} // namespace

bool runsAsRoot()
{
#ifdef Q_OS_UNIX
    return geteuid() == 0;
#else
    return false;
#endif
}

QByteArray engineFlags(const QByteArray &userFlags, bool root)
{
    const QList<QByteArray> user = userFlags.simplified().split(' ');
    const auto userSet = [&](const QByteArray &name) {
        return std::any_of(user.begin(), user.end(),
            [&](const QByteArray &flag) { return flag == name || flag.startsWith(name + '='); });
    };
    QList<QByteArray> flags;
    // A help page needs no GPU, and the engine's GPU start-up fails now and then on machines
    // without one, which it reports on the console.
    flags.append("--disable-gpu");
    // The engine starts two zygotes, the processes its others are forked from: one for the
    // pages, one for its services that do without the pages' sandbox. Of those services the
    // help may need only audio (a page of the web that plays sound), and without the second
    // zygote the engine starts it as a process of its own. That zygote held about 10 MB of the
    // help's memory, open or closed.
    flags.append("--no-unsandboxed-zygote");
    // The engine's own pages (an address that cannot be reached, a refused connection) in
    // Czech, whatever the system's locale.
    if (!userSet("--lang"))
        flags.append("--lang=cs");
    // As root Chromium refuses to run its sandbox and ends the whole process. The flag rather
    // than QTWEBENGINE_DISABLE_SANDBOX, which has the engine say so on the console.
    if (root && !userSet("--no-sandbox"))
        flags.append("--no-sandbox");
    // The user's own flags come last: where a flag is given twice, the engine takes the last.
    if (!userFlags.simplified().isEmpty())
        flags.append(userFlags.simplified());
    return flags.join(' ');
}

EngineEnvironment webEngineEnvironment(
    const QByteArray &platform, const UserVariable &user, bool root)
{
    EngineEnvironment environment;
    const auto setUnlessUserDid = [&](const char *name, const QByteArray &value) {
        if (!user(name))
            environment.emplaceBack(name, value);
    };
    // On X11 the view draws the page with Qt Quick's software renderer: the engine composes the
    // page in software anyway (--disable-gpu), and OpenGL would only draw it on, for a context
    // that holds about 45 MB and takes 100 ms to make. Qt Quick draws nothing else in the
    // program. As a native Wayland client the program keeps OpenGL: there the software-drawn
    // view ends the program with a crash as its windows go (Qt 6.4), so where the platform is
    // not surely X11 nothing is set. Then no OpenGL driver is loaded either: the engine asks
    // whether the platform offers OpenGL as it starts, and answering that loads the system's
    // OpenGL with, on a machine without a graphics card, its software rasteriser (about 35 MB,
    // most of it a compiler library). The game's own windows draw without OpenGL, so the X11
    // platform is told from the start that there is none, unless the user named an OpenGL
    // integration. A renderer the user chose stays.
    // Platform workaround, listed in docs/workarounds.md.
    const std::optional<QByteArray> userBackend = user("QT_QUICK_BACKEND");
    if (!userBackend && runsOnX11(platform, user)) {
        environment.emplaceBack("QT_QUICK_BACKEND", "software");
        setUnlessUserDid("QT_XCB_GL_INTEGRATION", "none");
    }
    environment.emplaceBack("QTWEBENGINE_CHROMIUM_FLAGS",
        engineFlags(user("QTWEBENGINE_CHROMIUM_FLAGS").value_or(""), root));
    // Screen readers: Qt WebEngine hands the page's content to the accessibility bus only when
    // asked to. A value the user set, also "0", stays.
    setUnlessUserDid("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
    // The program writes no files, and that includes the shaders compiled to draw the pages,
    // which the system's OpenGL would otherwise keep in the user's cache folder.
    setUnlessUserDid("MESA_SHADER_CACHE_DISABLE", "true");
    return environment;
}

void setWebEngineEnvironment(const QByteArray &platform)
{
    const EngineEnvironment environment = webEngineEnvironment(
        platform,
        [](const char *name) {
            return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
        },
        runsAsRoot());
    for (const auto &[name, value] : environment)
        qputenv(name.constData(), value);
    // Qt's own shaders for the page stay off the disk too.
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    // The engine's description of itself at its start, and the console of its own error pages.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false\njs=false"));
}

} // namespace nulajka
