/*
 * Reapplies theme colours to a widget by watching its style and palette events and comparing a key
 * made of mode and accent.
 */
#include "ui/common/PaletteFollower.h"

#include "theme/Theme.h"

#include <QEvent>
#include <QWidget>

namespace {

// What the applied colours depend on.
QString themeKey()
{
    return QString::number(int(Theme::activeMode())) + Theme::accent().name(QColor::HexRgb);
}

} // namespace

PaletteFollower::PaletteFollower(QWidget* widget, std::function<void()> apply)
    : QObject(widget), m_apply(std::move(apply))
{
    applyIfChanged();
    widget->installEventFilter(this);
}

void PaletteFollower::attach(QWidget* widget, std::function<void()> apply)
{
    // The widget owns the follower as its QObject parent, so nothing here deletes it.
    new PaletteFollower(widget, std::move(apply));
}

void PaletteFollower::applyIfChanged()
{
    // A restyle that the apply itself causes finds the key unchanged.
    const QString key = themeKey();
    if (key == m_appliedFor)
        return;
    // Stored before the call: setting a style sheet inside m_apply sends a StyleChange back here,
    // which would otherwise recurse.
    m_appliedFor = key;
    m_apply();
}

bool PaletteFollower::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
        applyIfChanged();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
