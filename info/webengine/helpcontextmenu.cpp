#include "info/webengine/helpcontextmenu.h"

#include <QMenu>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineView>
#include <array>

namespace nulajka {

namespace {

struct MenuItem
{
    const char *text;
    QWebEnginePage::WebAction action;
    bool separatorAfter;
};

// The access keys are written here by hand: the plugin links no framework code, so the game's
// withAccessKeys() is out of its reach.
constexpr std::array<MenuItem, 5> Items { {
    { "&Zpět", QWebEnginePage::Back, false },
    { "&Vpřed", QWebEnginePage::Forward, false },
    { "Z&novu načíst", QWebEnginePage::Reload, true },
    { "&Kopírovat", QWebEnginePage::Copy, false },
    { "Kopírovat &adresu odkazu", QWebEnginePage::CopyLinkToClipboard, false },
} };

// Whether the engine's action can act on what the menu was opened over: copying needs a
// selection, copying a link's address a link; the others follow the engine's own actions.
bool canAct(QWebEngineView *view, QWebEnginePage::WebAction action)
{
    const QWebEngineContextMenuRequest *request = view->lastContextMenuRequest();
    switch (action) {
    case QWebEnginePage::Copy:
        return request && !request->selectedText().isEmpty();
    case QWebEnginePage::CopyLinkToClipboard:
        return request && request->linkUrl().isValid();
    default:
        return view->pageAction(action)->isEnabled();
    }
}

QMenu *createMenu(QWebEngineView *view)
{
    auto *menu = new QMenu(view);
    menu->setObjectName(QStringLiteral("helpContextMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const MenuItem &item : Items) {
        QAction *action = menu->addAction(QString::fromUtf8(item.text));
        action->setEnabled(canAct(view, item.action));
        QObject::connect(action, &QAction::triggered, view,
            [view, webAction = item.action] { view->triggerPageAction(webAction); });
        if (item.separatorAfter)
            menu->addSeparator();
    }
    return menu;
}

} // namespace

void useHelpContextMenu(QWebEngineView *view)
{
    // The engine asks for the menu where the page was clicked, in the view's coordinates.
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(view, &QWidget::customContextMenuRequested, view,
        [view](const QPoint &position) { createMenu(view)->popup(view->mapToGlobal(position)); });
}

} // namespace nulajka
