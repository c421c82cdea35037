#pragma once

#include "sync/cloud/CalendarReconciler.h"

#include <QDialog>
#include <QList>
#include <QString>

class QWidget;

enum class MergeAction { MergeIntoSynced = 0, KeepSeparate = 1, DiscardLocal = 2 };

// A local calendar that matches one already synced to the user's cloud
// account on another device.
struct CalendarMatch
{
    QString localName;
    QString localCalendarId; // carried for the caller, never shown
    QString remoteCalendarId; // carried for the caller, never shown
    QString remoteName;
    MergeAction chosenAction = MergeAction::MergeIntoSynced;
};

// Asks, per match, whether to merge the local calendar into the synced one,
// keep it separate or discard the local copy. Apply accepts with every
// choice; Cancel rejects and leaves no matches.
class MergeCalendarsDialog : public QDialog
{
    Q_OBJECT

public:
    MergeCalendarsDialog(const QList<CalendarMatch>& matches, QWidget* parent);

    // One match per pair of the reconciler, "Keep separate" chosen: nothing
    // merges unless the user picks it.
    static QList<CalendarMatch> matchesFor(const QList<Orvessa::CalendarReconciler::Match>& pairs);

    // The matches with the chosen actions; empty after Cancel.
    QList<CalendarMatch> matches() const { return m_matches; }
    // The chosen actions as the reconciler takes them; empty after Cancel.
    QList<Orvessa::CalendarReconciler::Decision> decisions() const;

private:
    QWidget* buildMatchCard(int index);

    QList<CalendarMatch> m_matches;
};
