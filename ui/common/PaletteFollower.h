#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

// Style sheets and palettes that carry theme colours as #rrggbb text go
// stale when the theme switches (light, dark, a new accent). A follower
// applies them once and again whenever its widget is restyled under other
// theme colours, as long as the widget lives.
class PaletteFollower : public QObject
{
    Q_OBJECT

public:
    // Runs `apply` now and after each change of the theme's colours; the
    // follower is a child of `widget`.
    static void attach(QWidget* widget, std::function<void()> apply);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PaletteFollower(QWidget* widget, std::function<void()> apply);
    void applyIfChanged();

    std::function<void()> m_apply;
    QString m_appliedFor;
};
