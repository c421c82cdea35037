#pragma once

#include <QProxyStyle>

// Fusion with the program's own check boxes, item-view check marks and radio
// buttons, painted in the theme's colours at 18 px, and dialog buttons
// without the desktop theme's icons.
class CalendarProxyStyle : public QProxyStyle
{
    Q_OBJECT

public:
    CalendarProxyStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr, QStyleHintReturn* returnData = nullptr) const override;
};
