#include "theme/ThemeManager.h"

#include "storage/PreferencesRepository.h"
#include "theme/CalendarProxyStyle.h"
#include "theme/DesktopColorScheme.h"
#include "theme/Theme.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace {

const QString kModeKey = QStringLiteral("ui/theme");
const QString kAccentKey = QStringLiteral("ui/accentColor");
const QString kFontScaleKey = QStringLiteral("ui/fontScale");
const QString kLight = QStringLiteral("light");
const QString kDark = QStringLiteral("dark");
const QString kSystem = QStringLiteral("system");
constexpr int kDefaultFontScale = 100;
const char* const kUnscaledSizeProperty = "calendarUnscaledPointSize";
const char* const kScaledSizeProperty = "calendarScaledPointSize";

// With an application style sheet Qt wraps the style in its style-sheet style,
// which takes the wrapped style as its child.
bool usesCalendarStyle()
{
    QStyle* style = QApplication::style();
    if (qobject_cast<CalendarProxyStyle*>(style))
        return true;
    return style->inherits("QStyleSheetStyle")
        && style->findChild<CalendarProxyStyle*>(QString(), Qt::FindDirectChildrenOnly);
}

QPalette themePalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, Theme::canvas());
    palette.setColor(QPalette::WindowText, Theme::textPrimary());
    palette.setColor(QPalette::Base, Theme::surface());
    palette.setColor(QPalette::AlternateBase, Theme::surfaceMuted());
    palette.setColor(QPalette::ToolTipBase, Theme::textPrimary());
    palette.setColor(QPalette::ToolTipText, Theme::surface());
    palette.setColor(QPalette::Text, Theme::textPrimary());
    palette.setColor(QPalette::Button, Theme::surface());
    palette.setColor(QPalette::ButtonText, Theme::textPrimary());
    palette.setColor(QPalette::BrightText, Theme::danger());
    palette.setColor(QPalette::Highlight, Theme::accent());
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Mid, Theme::border());
    palette.setColor(QPalette::Light, Theme::surface());
    palette.setColor(QPalette::Dark, Theme::borderStrong());
    for (const auto role : { QPalette::Text, QPalette::ButtonText, QPalette::WindowText })
        palette.setColor(QPalette::Disabled, role, Theme::textDisabled());
    return palette;
}

// Gives the widgets with a font of their own what `adjust` makes of it (the
// same font without it), after setting the theme's style sheet when
// `restyle`: applied again, a sheet gives every widget back the font it had
// when a sheet first polished it, so the fonts widgets set since (a heading
// made larger, a label made bold) would be lost.
void keepOwnFonts(bool restyle, const std::function<QFont(QWidget*, QFont)>& adjust = {})
{
    QList<std::pair<QWidget*, QFont>> own;
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets) {
        if (widget->testAttribute(Qt::WA_SetFont))
            own.append({ widget, adjust ? adjust(widget, widget->font()) : widget->font() });
    }
    if (restyle)
        qApp->setStyleSheet(Theme::stylesheet());
    for (const auto& [widget, font] : std::as_const(own)) {
        if (widget->font() != font)
            widget->setFont(font);
    }
}

} // namespace

ThemeManager::ThemeManager(
    PreferencesRepository* preferences, DesktopColorScheme* desktopScheme, QObject* parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_mode(kSystem)
    , m_baseFont(QApplication::font())
    , m_desktopScheme(desktopScheme)
{
    m_desktopScheme->setParent(this);
    connect(
        m_desktopScheme, &DesktopColorScheme::changed, this, &ThemeManager::onDesktopSchemeChanged);
}

QString ThemeManager::mode() const
{
    return m_mode;
}

int ThemeManager::currentFontScalePercent() const
{
    return Theme::fontScalePercent();
}

void ThemeManager::applyStoredMode()
{
    m_mode = m_preferences->get(kModeKey, kSystem);
    Theme::setAccentOverride(m_preferences->get(kAccentKey).value_or(QString()));
    applyMode(m_mode);
}

void ThemeManager::applyStoredFontScale()
{
    applyFontScalePercent(m_preferences->getInt(kFontScaleKey, kDefaultFontScale), false);
}

void ThemeManager::setMode(const QString& mode)
{
    if (mode == m_mode) {
        applyMode(mode);
        return;
    }
    m_mode = mode;
    m_preferences->set(kModeKey, mode);
    applyMode(mode);
    Q_EMIT modeChanged(mode);
}

void ThemeManager::setAccentOverride(const QString& text)
{
    Theme::setAccentOverride(text);
    if (text.isEmpty())
        m_preferences->remove(kAccentKey);
    else
        m_preferences->set(kAccentKey, text);
    applyMode(m_mode);
    Q_EMIT accentChanged(Theme::accent());
}

void ThemeManager::applyFontScalePercent(int percent, bool store)
{
    const int oldPercent = Theme::fontScalePercent();
    Theme::setFontScalePercent(percent);
    percent = Theme::fontScalePercent(); // clamped to the supported range
    if (store)
        m_preferences->set(kFontScaleKey, QString::number(percent));

    QFont font = m_baseFont;
    if (font.pointSize() > 0)
        font.setPointSize(std::max(1, m_baseFont.pointSize() * percent / 100));
    QApplication::setFont(font);
    if (oldPercent == percent || oldPercent <= 0) {
        Q_EMIT fontScaleChanged(percent);
        return;
    }
    // Widgets with a font of their own (headings, bold labels) keep their
    // size relative to the body, which the style sheet gives windows and
    // dialogs. Each remembers its size at 100 % and the size it was given,
    // so that going back and forth never drifts by rounding; a widget whose
    // font was set anew since is measured again.
    keepOwnFonts(!qApp->styleSheet().isEmpty(), [oldPercent, percent](QWidget* widget, QFont own) {
        if (own.pointSize() <= 0)
            return own;
        bool known = false;
        double unscaled = widget->property(kUnscaledSizeProperty).toDouble(&known);
        if (!known || widget->property(kScaledSizeProperty).toInt() != own.pointSize())
            unscaled = own.pointSizeF() * 100.0 / oldPercent;
        own.setPointSize(std::max(1, qRound(unscaled * percent / 100.0)));
        widget->setProperty(kUnscaledSizeProperty, unscaled);
        widget->setProperty(kScaledSizeProperty, own.pointSize());
        return own;
    });
    Q_EMIT fontScaleChanged(percent);
}

void ThemeManager::applyMode(const QString& mode)
{
    if (!usesCalendarStyle())
        QApplication::setStyle(new CalendarProxyStyle);

    const bool dark = mode == kDark || (mode == kSystem && m_desktopScheme->prefersDark());
    Theme::setActiveMode(dark ? Theme::Mode::Dark : Theme::Mode::Light);
    QApplication::setPalette(themePalette());
    keepOwnFonts(true);
}

void ThemeManager::onDesktopSchemeChanged()
{
    if (m_mode == kSystem)
        applyMode(kSystem);
}
