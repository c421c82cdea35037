#pragma once

#include <QString>
#include <QUtf8StringView>

#include <array>
#include <vector>

// The texts of one read's columns that repeat from row to row (a calendar's
// id, a zone, a status, an organiser's address): each is made once and
// shared by the rows that have it, so such a row costs no allocation for it,
// and copying or freeing its events touches one string instead of many. A
// text no recent row had is made as SqliteStatement::text makes it.
class RepeatedTexts
{
public:
    // The text of `column` from its UTF-8 bytes; a null view is a null text.
    QString text(int column, QUtf8StringView utf8);

private:
    // A few recent texts per column: enough for the calendars and zones of a
    // range, too few to cost much where a column's texts all differ.
    static constexpr int kSlots = 6;
    struct Recent
    {
        std::array<QString, kSlots> texts;
        int used = 0;
        int next = 0;
    };
    std::vector<Recent> m_columns;
};
