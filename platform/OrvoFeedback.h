#pragma once

#include <QString>
#include <QUrl>

class QWidget;

// The feedback window: the user writes a message, which the window can copy
// or hand to the e-mail program; it never sends anything by itself.
namespace OrvoFeedback {

struct Config
{
    QString product;
    QUrl serviceUrl; // a mailto: address, or empty when the build has none
};

// The feedback address of this build as a mailto: URL; empty when none is set.
QUrl serviceUrl();

// Opens the feedback window (one at a time) over parent.
void openFeedback(const Config& config, QWidget* parent);

} // namespace OrvoFeedback
