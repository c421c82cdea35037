#pragma once

#include "platform/StateHub.h"
#include "platform/orvoaccount/AuthState.h"
#include "storage/TableWrites.h"
#include "sync/cloud/CalendarReconciler.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class DialogProvider;
class QTimer;
class ThemeManager;

// The application state hub: owns the database, the repositories and the
// long-lived services (as Qt children), and carries the view state that the
// windows share. Every setter of shared state does nothing for an unchanged
// value; otherwise it stores the value, writes its preference and emits
// exactly one change signal.
class AppState : public StateHub
{
    Q_OBJECT

public:
    // One step of the back-and-forward navigation.
    struct NavState
    {
        QString viewMode;
        QDate date;
        int weekHorizon = 7;
    };

    explicit AppState(QObject* parent = nullptr);
    ~AppState() override;

    // Opens and migrates the database and creates everything else; false,
    // with only the Database created, when the database is unusable.
    bool initialize();

    // Makes sure the device has a calendar to write to.
    void seedDefaultCalendarIfMissing();
    // Start-up repairs; the first and the last run once, under their flags.
    void renameOrvessaAccount();
    void excludeSampleDataFromSync();
    void enableSyncOnLegacyOrvessaCalendars();

    ThemeManager* theme() const { return m_theme; }
    // The dialogs of ui/ as the views reach them; null until the main window
    // installs them (the views' actions then open nothing). Not owned.
    DialogProvider* dialogs() const { return m_dialogs; }
    void setDialogs(DialogProvider* dialogs) { m_dialogs = dialogs; }

    QString activeViewId() const { return m_activeViewId; }
    QString selectedEventId() const { return m_selectedEventId; }
    QDate currentDate() const { return m_currentDate; }
    QString viewMode() const { return m_viewMode; }
    int hourHeight() const { return m_hourHeight; }
    int weekHorizon() const { return m_weekHorizon; }
    // -1 until the view area first counts.
    int filterHiddenCount() const { return m_filterHiddenCount; }
    bool isSyncing() const { return m_runningSyncOps > 0; }
    bool lastSyncErrored() const { return m_lastSyncErrored; }
    QString lastSyncErrorMessage() const { return m_lastSyncErrorMessage; }
    QString lastSyncErrorCalendar() const { return m_lastSyncErrorCalendar; }

    void setActiveViewId(const QString& id);
    void setSelectedEventId(const QString& id);
    void setCurrentDate(QDate date);
    // "agenda" and "list" are read as "week".
    void setViewMode(const QString& mode);
    // One history step; the date is set before the mode.
    void setViewModeAndDate(const QString& mode, QDate date);
    void navigateBack();
    void navigateForward();
    // Clamped to 2..21 days.
    void setWeekHorizon(int days);
    // Clamped to 56..200 pixels per hour.
    void setHourHeight(int pixels);
    void setFilterHiddenCount(int count);

    // "comfortable" or "compact" per view mode.
    QString densityFor(const QString& mode) const;
    void setDensityFor(const QString& mode, const QString& density);
    bool isCompact(const QString& mode) const;
    // The stored week start, else the system locale's.
    Qt::DayOfWeek firstDayOfWeek() const;

    // The cloud user this data folder last synced with; empty before its
    // first cloud sync (or after sign-ins that kept no user name).
    QString cloudSyncedUser() const;
    // Signed in to the cloud, as the user this folder synced with (or as the
    // first one): cloud sync may send and receive.
    bool cloudSyncAllowed() const;
    // Signed in as another user than the one this folder synced with: no
    // cloud sync sends anything until the user confirms or signs out.
    bool cloudUserMismatch() const;
    // The signed-in user becomes the one this folder syncs with; a cloud
    // step calls it when it starts.
    void rememberCloudUser();
    // The user chose to use this device's calendars with the signed-in user:
    // the sign-in's first sync follows.
    void confirmCloudUser();
    // The service stopped accepting the cloud sign-in, and the user has not
    // signed in since.
    bool cloudSignInLapsed() const;

    // Calendars that share only a name with another one of their account,
    // found after the last sign-in's list pull: the user decides whether
    // they merge. The sign-in's full sync waits for the answer.
    QList<Orvessa::CalendarReconciler::Match> calendarMatches() const { return m_calendarMatches; }
    // What the user chose (nothing: asked again after the next sign-in);
    // the full sync follows.
    void resolveCalendarMatches(const QList<Orvessa::CalendarReconciler::Decision>& decisions);

    void syncOpBegan();
    void syncOpEnded(bool failed);
    // Kept as the batch's error; a later failure overwrites it.
    void recordSyncError(const QString& calendarId, const QString& message);
    // Live calendars of live CalDAV-family, Google and Microsoft accounts;
    // worked out again only after a write to the accounts or calendars.
    QSet<QString> syncableCalendarIds() const;

Q_SIGNALS:
    // The stored view state (View, mode, date) is read: emitted while the hub
    // starts, before its theme, services and repairs, so that the first
    // page's read can start.
    void viewStateRestored();
    void databaseReady();
    void activeViewChanged(const QString& id);
    void selectedEventChanged(const QString& id);
    void currentDateChanged(QDate date);
    void viewModeChanged(const QString& mode);
    void hourHeightChanged(int pixels);
    void weekHorizonChanged(int days);
    void filterHiddenCountChanged(int count);
    void densityChanged(const QString& mode, const QString& density);
    void firstDayOfWeekChanged(Qt::DayOfWeek day);
    void workdayHoursChanged(int startHour, int endHour);
    void syncBusyChanged(bool busy);
    // cloudUserMismatch() may have changed: a sign-in, a sign-out or a confirmation.
    void cloudUserChanged();
    // calendarMatches() holds pairs to ask the user about.
    void calendarMatchesFound();
    void lastSyncErroredChanged(bool errored);

private:
    // The start-up repairs and the seeding of the device's calendar.
    void runStartRepairs(bool signedIn);
    // Writes the device's account and its Personal calendar as asked, in one
    // transaction; false, logged, when nothing was written.
    bool seedLocalCalendar(bool withAccount, bool withCalendar, bool asDefault);
    void createServices();
    void restoreViewState();
    void onPreferenceChanged(const QString& key);
    void onAuthStateChanged(OrvoAccount::AuthState state);
    void runSignedInChain();
    // Runs `start` on a new reconciler; its end asks for a full sync unless
    // `mayAsk` and the user is to be asked first.
    void runReconciler(bool mayAsk, std::function<void(Orvessa::CalendarReconciler*)> start);
    // Marks the cloud account while its sign-in has lapsed, or clears the mark.
    void markCloudSignInLapsed(bool lapsed);
    void checkPendingSync();
    void recordHistory();
    // Moves one entry from `from` to the current state, the current one onto `to`.
    void stepHistory(QList<NavState>& from, QList<NavState>& to);
    NavState navState() const;

    QTimer* m_pendingSyncTimer = nullptr;
    ThemeManager* m_theme = nullptr;
    DialogProvider* m_dialogs = nullptr;

    QString m_activeViewId;
    QString m_selectedEventId;
    QDate m_currentDate;
    QString m_viewMode;
    int m_hourHeight = 56;
    int m_weekHorizon = 7;
    int m_filterHiddenCount = -1;
    QList<NavState> m_backHistory;
    QList<NavState> m_forwardHistory;
    bool m_replayingHistory = false;
    int m_runningSyncOps = 0;
    bool m_batchFailed = false;
    bool m_lastSyncErrored = false;
    QString m_lastSyncErrorMessage;
    QString m_lastSyncErrorCalendar;
    QList<Orvessa::CalendarReconciler::Match> m_calendarMatches;
    struct SyncableIds
    {
        TableWrites::Stamp accounts;
        TableWrites::Stamp calendars;
        QSet<QString> ids;
    };
    mutable std::optional<SyncableIds> m_syncable;
};
