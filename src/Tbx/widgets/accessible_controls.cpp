#include "Tbx/widgets/accessible_controls.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace velmo {

namespace {

constexpr char kText[] = "velmoText";
constexpr char kCheckable[] = "velmoCheckable";
constexpr char kChecked[] = "velmoChecked";
constexpr char kTrackMin[] = "velmoTrackMin";
constexpr char kTrackMax[] = "velmoTrackMax";

QString NameOf(const QWidget* widget) {
    return widget->accessibleName().isEmpty() ? widget->toolTip() : widget->accessibleName();
}

class GlyphAccessible : public QAccessibleWidget {
  public:
    explicit GlyphAccessible(QWidget* label) : QAccessibleWidget(label, QAccessible::Button) {}

    QAccessible::Role role() const override {
        return widget()->property(kText).toBool() ? QAccessible::StaticText : QAccessible::Button;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return NameOf(widget());
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = widget()->property(kCheckable).toBool();
        s.checked = s.checkable && widget()->property(kChecked).toBool();
        return s;
    }

    QStringList actionNames() const override {
        if (role() != QAccessible::Button) {
            return QAccessibleWidget::actionNames();
        }
        return QStringList{pressAction()} << QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == pressAction() && role() == QAccessible::Button && widget()->isEnabled()) {
            // The click the mouse's release emits.
            QMetaObject::invokeMethod(widget(), "clicked");
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

class ThumbAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit ThumbAccessible(QWidget* thumb) : QAccessibleWidget(thumb, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return NameOf(widget());
        }
        if (t == QAccessible::Value) {
            return QString::number(currentValue().toInt());
        }
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override {
        const int min = widget()->property(kTrackMin).toInt();
        const int max = widget()->property(kTrackMax).toInt();
        if (max <= min) {
            return 0;
        }
        const int left = std::clamp(widget()->x(), min, max);
        return qRound(100.0 * (left - min) / (max - min));
    }
    // The thumbs move only as the mouse (or a key) drags them.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (className == QLatin1String("velmo::GlyphLabel")) {
        return new GlyphAccessible(widget);
    }
    if (className == QLatin1String("velmo::ThumbImage")) {
        return new ThumbAccessible(widget);
    }
    return nullptr;
}

// Before any widget exists, so that no control is ever described by Qt's plain default.
const bool kFactoryInstalled = [] {
    QAccessible::installFactory(Factory);
    return true;
}();

}  // namespace

void MarkAsText(QWidget* label) {
    label->setProperty(kText, true);
}

void SetChecked(QWidget* button, bool checked) {
    const bool was = button->property(kChecked).toBool();
    button->setProperty(kCheckable, true);
    button->setProperty(kChecked, checked);
    if (was != checked) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(button, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void SetTrack(QWidget* thumb, int min, int max) {
    thumb->setProperty(kTrackMin, min);
    thumb->setProperty(kTrackMax, max);
}

void NotifyValueChanged(QWidget* thumb) {
    QAccessibleInterface* thumbInterface = QAccessible::queryAccessibleInterface(thumb);
    if (thumbInterface == nullptr || thumbInterface->valueInterface() == nullptr) {
        return;
    }
    QAccessibleValueChangeEvent event(thumb, thumbInterface->valueInterface()->currentValue());
    QAccessible::updateAccessibility(&event);
}

}  // namespace velmo
