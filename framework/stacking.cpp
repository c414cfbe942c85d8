#include "framework/stacking.h"

#include <QLabel>
#include <QWidget>

namespace nulajka {

void stackLabelsBelowControls(QWidget *parent)
{
    const QList<QLabel *> labels = parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    // Lowering the last label first leaves the first one at the very bottom.
    for (auto label = labels.crbegin(); label != labels.crend(); ++label)
        (*label)->lower();
}

} // namespace nulajka
