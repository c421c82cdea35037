/*
 * Cuts the text into physical pieces and joins continuations. A line without any is returned as a
 * view into the text itself; only a folded one is copied into m_joined.
 */
#include "model/LogicalLines.h"

bool LogicalLines::next(QStringView& line)
{
    QStringView first;
    if (!nextPiece(first))
        return false;
    bool joined = false;
    QStringView piece;
    while (nextPiece(piece)) {
        if (piece.isEmpty() || (piece.front() != u' ' && piece.front() != u'\t')) {
            // Reading one piece too far is the only way to see where the line ends, so that piece
            // waits for the next call.
            m_peeked = piece;
            break;
        }
        if (!joined) {
            m_joined.clear();
            m_joined.append(first);
            joined = true;
        }
        m_joined.append(piece.sliced(1));
    }
    line = joined ? QStringView(m_joined) : first;
    return true;
}

bool LogicalLines::nextPiece(QStringView& piece)
{
    if (m_peeked) {
        piece = *m_peeked;
        m_peeked.reset();
        return true;
    }
    if (m_done)
        return false;
    const char16_t* data = m_text.utf16();
    const qsizetype size = m_text.size();
    qsizetype i = m_pos;
    while (i < size && data[i] != u'\n' && data[i] != u'\r')
        ++i;
    // "a\n" gives "a" and then an empty piece, which sets m_done.
    piece = m_text.sliced(m_pos, i - m_pos);
    if (i >= size)
        m_done = true;
    else if (data[i] == u'\r' && i + 1 < size && data[i + 1] == u'\n')
        m_pos = i + 2;
    else
        m_pos = i + 1;
    return true;
}
