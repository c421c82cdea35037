#pragma once

class QScrollArea;

// Rebuilds the list inside a scroll area in one pass. Showing each new row
// in a shown list makes Qt lay the whole list out again for every row;
// with the list hidden while it is rebuilt, all rows are laid out and shown
// once when the scope ends. The scroll position is kept, so a change does
// not throw the user back to the top.
class ListRebuild
{
public:
    explicit ListRebuild(QScrollArea* area);
    ~ListRebuild();
    ListRebuild(const ListRebuild&) = delete;
    ListRebuild& operator=(const ListRebuild&) = delete;

private:
    QScrollArea* m_area;
    bool m_wasHidden = false;
    int m_scrollValue = 0;
};
