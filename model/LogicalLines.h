#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Walks the logical lines of a text. Physical lines end at CRLF, LF or a lone
// CR; a line that begins with a blank or a tab continues the line before it
// (without that first character). A continuation at the very start of the text
// is a line of its own.
class LogicalLines
{
public:
    explicit LogicalLines(QStringView text) : m_text(text) { }

    // The next logical line; the view stays valid until the next call.
    bool next(QStringView& line);

private:
    bool nextPiece(QStringView& piece);

    QStringView m_text;
    qsizetype m_pos = 0;
    bool m_done = false;
    std::optional<QStringView> m_peeked;
    QString m_joined;
};
