/*
 * Looks the bytes up among the column's recent distinct texts and hands back the shared string on
 * a match; otherwise it makes one and puts it over the oldest.
 */
#include "storage/RepeatedTexts.h"

#include <QAnyStringView>

#include <algorithm>

QString RepeatedTexts::text(int column, QUtf8StringView utf8)
{
    if (utf8.isNull())
        return {};
    if (utf8.isEmpty())
        return QString::fromUtf8(utf8);
    if (column >= int(m_columns.size()))
        m_columns.resize(column + 1);
    Recent& recent = m_columns[column];
    for (int i = 0; i < recent.used; ++i) {
        const QString& seen = recent.texts[i];
        // UTF-16 never holds more units than UTF-8 has bytes.
        if (seen.size() <= utf8.size() && QAnyStringView::equal(seen, utf8))
            return seen;
    }
    QString made = QString::fromUtf8(utf8);
    recent.texts[recent.next] = made;
    // With six slots, the seventh distinct text replaces the first.
    recent.next = (recent.next + 1) % kSlots;
    recent.used = std::min(recent.used + 1, kSlots);
    return made;
}
