#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <utility>

namespace nulajka::testing {

// A window's controls under the names tests give them, in creation order.
using NamedControls = QList<std::pair<QString, QObject *>>;

// Defined for each window by its probe (gamewindowprobe.h, infowindowprobes.h).
template<typename Window> NamedControls namedControls(Window &window);

// The control of `window` that `name` names in namedControls(), or null.
template<typename Window> QObject *controlNamed(Window &window, const QString &name)
{
    for (const auto &[controlName, control] : namedControls(window))
        if (controlName == name)
            return control;
    return nullptr;
}

} // namespace nulajka::testing
