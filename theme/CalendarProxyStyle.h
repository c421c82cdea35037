#pragma once

#include <QProxyStyle>

// Fusion with the program's own check boxes, item-view check marks and radio
// buttons, painted in the theme's colours at 18 px, dialog buttons without
// the desktop theme's icons, and the icon font's chevrons on the buttons that
// show a menu bar's or tool bar's hidden items. Combo boxes, spin boxes and
// date and time edits on a scrolled page take the wheel only once they have
// the focus: until then it scrolls the page, so scrolling past one changes
// no setting. Calendars show their weekends in the palette's colours, their
// month buttons as chevrons in the theme's text colour, and all six weeks.
class CalendarProxyStyle : public QProxyStyle
{
    Q_OBJECT

public:
    CalendarProxyStyle();

    using QProxyStyle::polish;
    using QProxyStyle::unpolish;
    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr, QStyleHintReturn* returnData = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr) const override;
};
