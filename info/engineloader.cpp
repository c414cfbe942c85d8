#include "info/engineloader.h"

#include "framework/errorbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QPointer>
#include <QThread>
#include <chrono>
#include <functional>
#include <future>
#include <utility>
#include <vector>

// Qt's own hook for the context that every OpenGL user of the process shares, exported by Qt GUI
// and used by QGuiApplication itself when Qt::AA_ShareOpenGLContexts is on at its start. Qt offers
// no public way to set it later (QOpenGLContext::globalShareContext() only reads it), so the
// program declares the setter; the web engine test fails on the engine's warning should a Qt
// upgrade ever stop the engine from finding the context.
// Platform workaround, listed in docs/workarounds.md.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace nulajka {

namespace {

// Where the plugin lies, relative to the program, in the build tree and the installed tree alike.
constexpr char pluginDirectory[] = NULAJKA_ENGINE_PLUGIN_DIR;
#ifdef Q_OS_WIN
constexpr char pluginFile[] = "nulajka_webengine.dll";
#else
constexpr char pluginFile[] = "nulajka_webengine.so";
#endif

// As root Chromium refuses its sandbox and ends the whole process; setWebEngineEnvironment()
// switches the sandbox off then, and the engine is not started if that did not happen.
bool sandboxSwitchedOffForRoot()
{
    return !runsAsRoot() || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")
        || qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox");
}

// The view draws the page with Qt Quick's software renderer (setWebEngineEnvironment() asked for it
// on X11 unless the user chose another), and then no OpenGL is needed at all.
bool softwareDrawing()
{
    return qEnvironmentVariable("QT_QUICK_BACKEND") == u"software";
}

// What the engine says on the console when it runs without an OpenGL context, as it does when
// the view draws in software: advice to programs that link it to make the context (which this
// program has no use for), and that its GPU thread has no OpenGL to start. Everything else goes
// on to the handler that was there before.
// Platform workaround, listed in docs/workarounds.md.
QtMessageHandler consoleBeforeTheEngine = nullptr;

void quietEngineWithoutOpenGl(
    QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const bool expected = type == QtWarningMsg
        && (text.startsWith(u"Qt WebEngine seems to be initialized from a plugin.")
            || text.trimmed() == u"No suitable graphics backend found");
    if (!(expected && softwareDrawing()))
        consoleBeforeTheEngine(type, context, text); // Qt's own handler if none was installed
}

// Installs the above once, just before the engine's libraries are loaded (a test framework
// installs its own handler when it starts, and would otherwise go in front).
void quietTheEngineOnce()
{
    static const bool installed = [] {
        consoleBeforeTheEngine = qInstallMessageHandler(quietEngineWithoutOpenGl);
        return true;
    }();
    Q_UNUSED(installed);
}

// Qt WebEngine expects the process-wide shared OpenGL context that QGuiApplication makes when
// Qt::AA_ShareOpenGLContexts is set before it starts, unless the view draws in software. Asking
// for it there costs every run about 90 ms and 55 MB, so the program does not: where the user
// chose OpenGL drawing for Qt Quick, the context is made here, just before the engine's
// libraries are loaded, as QGuiApplication would have made it. Without it the engine works as
// well but warns on the console; where no OpenGL context can be made, it goes on without one.
// owner: the user-interface thread, when the context is made on another one.
void provideSharedGlContext(QThread *owner = nullptr)
{
    if (QOpenGLContext::globalShareContext() || softwareDrawing())
        return;
    auto *context = new QOpenGLContext;
    if (!context->create()) {
        delete context;
        return;
    }
    if (owner)
        context->moveToThread(owner);
    qt_gl_set_global_share_context(context);
    qAddPostRoutine([] {
        delete QOpenGLContext::globalShareContext();
        qt_gl_set_global_share_context(nullptr);
    });
}

// The plugin's file, or an empty string when none of the places has it.
QString pluginPath()
{
    const QDir executableDir(QCoreApplication::applicationDirPath());
    const QString path = executableDir.filePath(
        QString::fromUtf8(pluginDirectory) + u'/' + QString::fromLatin1(pluginFile));
    return QFile::exists(path) ? path : QString();
}

// The engine's libraries loaded ahead of time by loadWebEngineInBackground(), on a worker thread.
std::future<void> &libraryPreload()
{
    static std::future<void> preload;
    return preload;
}

// What loadWebEngineInBackground() was asked to call once the libraries are in, with the object
// each call belongs to; used on the user-interface thread only.
struct PreloadWaiter
{
    QPointer<QObject> context;
    std::function<void()> call;
};
std::vector<PreloadWaiter> &preloadWaiters()
{
    static std::vector<PreloadWaiter> waiters;
    return waiters;
}

void callPreloadWaiters()
{
    for (PreloadWaiter &waiter : std::exchange(preloadWaiters(), {}))
        if (waiter.context)
            waiter.call();
}

bool preloadDone()
{
    return !libraryPreload().valid()
        || libraryPreload().wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

BrowserEnginePlugin *loadPlugin()
{
    static BrowserEnginePlugin *plugin = nullptr;
    if (plugin)
        return plugin;

    if (!sandboxSwitchedOffForRoot())
        throw Error(QStringLiteral("Vestavěný prohlížeč nelze spustit pod uživatelem root"));

    if (libraryPreload().valid())
        libraryPreload().get(); // what it could not load is reported below
    const QString path = pluginPath();
    if (path.isEmpty())
        throw Error(QStringLiteral("Vestavěný prohlížeč nelze načíst: soubor %1 nebyl nalezen")
                        .arg(QString::fromLatin1(pluginFile)));
    quietTheEngineOnce();
    provideSharedGlContext();
    QPluginLoader loader(path);
    plugin = qobject_cast<BrowserEnginePlugin *>(loader.instance());
    if (!plugin)
        throw Error(
            QStringLiteral("Vestavěný prohlížeč nelze načíst: %1").arg(loader.errorString()));
    return plugin;
}

} // namespace

void loadWebEngineInBackground(QObject *context, std::function<void()> whenLoaded)
{
    if (whenLoaded)
        preloadWaiters().push_back({ context, std::move(whenLoaded) });
    QThread *userInterface = QThread::currentThread();
    const QString path = sandboxSwitchedOffForRoot() ? pluginPath() : QString();
    if (!libraryPreload().valid() && !path.isEmpty()) {
        quietTheEngineOnce();
        // A platform that makes contexts only on the user-interface thread gets it made here.
        if (!QOpenGLContext::supportsThreadedOpenGL())
            provideSharedGlContext();
        libraryPreload() = std::async(std::launch::async, [path, userInterface] {
            // The context first: the engine's libraries look for it as they load. Then the
            // libraries are only mapped and linked; the plugin's object is made on the
            // user-interface thread when the engine is first needed.
            provideSharedGlContext(userInterface);
            QPluginLoader(path).load();
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), callPreloadWaiters, Qt::QueuedConnection);
        });
    } else if (preloadDone()) {
        // Loaded before, or nothing to load: what fails shows when the engine is created.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), callPreloadWaiters, Qt::QueuedConnection);
    }
}

BrowserEngineFactory webEngineFactory()
{
    return [](QWidget *parent) { return loadPlugin()->createEngine(parent); };
}

} // namespace nulajka
