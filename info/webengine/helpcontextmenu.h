#pragma once

class QWebEngineView;

namespace nulajka {

// The help page's right-click menu (also opened by the keyboard's menu key): the program's own,
// in Czech, with what suits a help window: Back, Forward, Reload, Copy and Copy link address,
// each doing what the engine's own action does, each greyed where that action cannot act. The
// engine's own menu is English (Qt has no Czech texts for it) and offers to save the page and
// to show its source, which the help has no use for.
void useHelpContextMenu(QWebEngineView *view);

} // namespace nulajka
