#pragma once

#include <QRect>
#include <QSize>
#include <QStringList>
#include <QWidget>

// The row of day names over the week and multi-day timelines: each day's
// lines ("Mon", "May 13", the forecast) centred over its column, one day in
// bold. It is painted rather than built of one label per day, so laying the
// view out shapes no text: the height comes from the font's line spacing.
// The left contents margin stands for the timeline's gutter; right of it the
// columns are cut as the timeline cuts its own, so laid out at the
// timeline's width each name stands over its day.
class WeekHeader : public QWidget
{
    Q_OBJECT

public:
    explicit WeekHeader(QWidget* parent = nullptr);

    // One text per column, its lines split by '\n'; `boldDay` is the column
    // drawn in bold, -1 for none.
    void setDays(const QStringList& texts, int boldDay);
    const QStringList& dayTexts() const { return m_texts; }
    int boldDay() const { return m_boldDay; }
    // The column of day `index`, as high as the text's space.
    QRect columnRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QStringList m_texts;
    int m_boldDay = -1;
    int m_lineCount = 0;
};
