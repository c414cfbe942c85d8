#pragma once

#include "framework/inertgroupbox.h"
#include "framework/opaquelabel.h"
#include "framework/pushbutton.h"

#include <QList>
#include <QRect>

// Small helpers that let a window be built one line per control, in creation order, reading
// like its layout table: name, parent, position and size, caption, font.
namespace nulajka::layout {

template<typename Control> Control *named(Control *control, const char *name, const QRect &geometry)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

inline InertGroupBox *groupBox(
    QWidget *parent, const char *name, const QRect &geometry, const QString &title)
{
    return named(new InertGroupBox(title, parent), name, geometry);
}

inline PushButton *button(
    QWidget *parent, const char *name, const QRect &geometry, const QString &caption)
{
    return named(new PushButton(caption, parent), name, geometry);
}

// A label sizes itself to its caption; only its left and top come from the layout.
inline OpaqueLabel *label(
    QWidget *parent, const char *name, const QPoint &at, const QString &caption, const QFont &font)
{
    auto *label = new OpaqueLabel(QString(), parent);
    label->setObjectName(QLatin1String(name));
    label->move(at);
    label->setFont(font);
    label->setCaption(caption);
    return label;
}

inline OpaqueLabel *label(
    QWidget *parent, const char *name, const QPoint &at, const QString &caption)
{
    return label(parent, name, at, caption, parent->font());
}

// Sets the keyboard order of the controls, first to last (Qt 6.6 has this as an overload of
// QWidget::setTabOrder).
inline void setTabOrder(const QList<QWidget *> &order)
{
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace nulajka::layout
