#include "network_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

#include "box_names.h"
#include "editor/box_widget.h"
#include "editor/drawing_surface.h"
#include "editor/form1.h"

namespace porog {

namespace {

const Form1* formOf(const QObject* object) {
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget ? qobject_cast<const Form1*>(widget->window()) : nullptr;
}

// The name of a box as the record has it; empty when the box is free or not the window's own.
QString boxName(const BoxWidget& box) {
    const Form1* form = formOf(&box);
    if (!form) return {};
    const int n = box.number();
    if (form->madeCellBox(n) == &box) return cellBoxName(form->state(), n);
    if (form->madeLinkBox(n) == &box) return linkBoxName(form->state(), n);
    return {};
}

class BoxAccessible final : public QAccessibleWidget {
  public:
    explicit BoxAccessible(BoxWidget* box) : QAccessibleWidget(box, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return boxName(*static_cast<const BoxWidget*>(widget()));
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (boxName(*static_cast<const BoxWidget*>(widget())).isEmpty()) s.invisible = true;
        return s;
    }
};

// The surface offers its controls, then the placed cells and the links in use.
class SurfaceAccessible final : public QAccessibleWidget {
  public:
    explicit SurfaceAccessible(QWidget* surface) : QAccessibleWidget(surface, QAccessible::Pane) {}

    int childCount() const override { return static_cast<int>(offered().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = offered();
        if (index < 0 || index >= children.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        return static_cast<int>(offered().indexOf(qobject_cast<QWidget*>(child->object())));
    }

  private:
    QList<QWidget*> offered() const {
        QList<QWidget*> controls;
        QList<QWidget*> boxes;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (!child || child->isWindow()) continue;
            if (auto* box = qobject_cast<BoxWidget*>(child)) {
                if (!boxName(*box).isEmpty()) boxes.append(box);
            } else {
                controls.append(child);
            }
        }
        return controls + boxes;
    }
};

bool isStatusLine(const QObject* object) {
    return object->objectName() == QLatin1String("status") &&
           qobject_cast<const Form1*>(object->parent());
}

// Empty while nothing is refused; a refusal makes it appear, which screen readers announce.
class StatusLineAccessible final : public QAccessibleWidget {
  public:
    explicit StatusLineAccessible(QLabel* status)
        : QAccessibleWidget(status, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return label()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (label()->text().isEmpty()) s.invisible = true;
        return s;
    }

  private:
    const QLabel* label() const { return static_cast<const QLabel*>(widget()); }
};

QAccessibleInterface* networkInterfaces(const QString& className, QObject* object) {
    if (className == QLatin1String(BoxWidget::staticMetaObject.className()))
        return new BoxAccessible(static_cast<BoxWidget*>(object));
    if (className == QLatin1String(DrawingSurface::staticMetaObject.className()))
        return new SurfaceAccessible(static_cast<QWidget*>(object));
    if (className == QLatin1String("QLabel") && isStatusLine(object))
        return new StatusLineAccessible(static_cast<QLabel*>(object));
    return nullptr;
}

void send(QWidget* widget, QAccessible::Event type) {
    QAccessibleEvent event(widget, type);
    QAccessible::updateAccessibility(&event);
}

// A box came, went or shows something else.
void tellBoxChanged(BoxWidget& box, BoxChange change) {
    if (!QAccessible::isActive()) return;
    switch (change) {
        case BoxChange::Placed:
            send(&box, QAccessible::ObjectCreated);
            break;
        case BoxChange::Freed:
            send(&box, QAccessible::ObjectDestroyed);
            break;
        case BoxChange::Reshown:
            send(&box, QAccessible::NameChanged);
            break;
    }
}

// A refusal read out at once. Windows screen readers announce a UI Automation notification, which
// Qt's Windows bridge raises for a value change that carries text; under AT-SPI the line's
// appearing is what is announced, and such an event would only be warned about.
void announce(QLabel& status) {
#ifdef Q_OS_WIN
    QAccessibleValueChangeEvent event(&status, status.text());
    QAccessible::updateAccessibility(&event);
#else
    (void)status;
#endif
}

// The status line's text changed, or the same refusal happened again.
void tellStatusChanged(QLabel& status) {
    if (!QAccessible::isActive()) return;
    if (status.text().isEmpty()) {
        send(&status, QAccessible::ObjectHide);
        return;
    }
    send(&status, QAccessible::NameChanged);
    send(&status, QAccessible::ObjectShow);
    announce(status);
}

}  // namespace

void installNetworkAccessibility() {
    QAccessible::installFactory(networkInterfaces);  // a factory installed already stays once
    BoxWidget::setChangeListener(tellBoxChanged);
    Form1::setStatusListener(tellStatusChanged);
}

}  // namespace porog
