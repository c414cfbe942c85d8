#include "framework/stacking.h"

#include "framework/opaquelabel.h"

#include <QChildEvent>
#include <QEvent>
#include <QLabel>
#include <QWidget>

namespace nulajka {

namespace {

// Keeps the labels of one parent covered while a shown control of the same parent overlaps
// them. Controls are watched as they are shown, hidden, moved and resized, labels as they
// move and follow their captions; children added to the parent later are watched as well.
class CoverWatch : public QObject
{
public:
    explicit CoverWatch(QWidget *parent)
        : QObject(parent)
        , parent_(parent)
    {
        for (QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            child->installEventFilter(this);
        parent->installEventFilter(this);
        update();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent_) {
            // The child may not be fully made yet: it is only watched here, and its first
            // showing or placing updates the labels.
            if (event->type() == QEvent::ChildAdded)
                static_cast<QChildEvent *>(event)->child()->installEventFilter(this);
            return false;
        }
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            update();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void update()
    {
        const QList<QWidget *> children
            = parent_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *child : children) {
            auto *label = qobject_cast<OpaqueLabel *>(child);
            if (!label)
                continue;
            bool covered = false;
            for (QWidget *control : children)
                if (!qobject_cast<QLabel *>(control) && !control->isHidden()
                    && control->geometry().intersects(label->geometry()))
                    covered = true;
            label->setCovered(covered);
        }
    }

    QWidget *parent_;
};

} // namespace

void stackLabelsBelowControls(QWidget *parent)
{
    const QList<QLabel *> labels = parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    // Lowering the last label first leaves the first one at the very bottom.
    for (auto label = labels.crbegin(); label != labels.crend(); ++label)
        (*label)->lower();
    new CoverWatch(parent);
}

} // namespace nulajka
