<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Application</name>
    <message>
        <source>Failed to initialize the database.

Data directory: %1

Please check file permissions and try again.</source>
        <translation>Die Datenbank konnte nicht initialisiert werden.

Datenordner: %1

Bitte prüfen Sie die Dateiberechtigungen und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Datenbankfehler</translation>
    </message>
</context>
<context>
    <name>ImportEventsDialog</name>
    <message>
        <source>Import events</source>
        <translation>Termine importieren</translation>
    </message>
    <message>
        <source>Import 1 event from &quot;%1&quot; into:</source>
        <translation>1 Termin aus „%1“ importieren in:</translation>
    </message>
    <message numerus="yes">
        <source>Import %n events from &quot;%1&quot; into:</source>
        <translation>
            <numerusform>%n Termin aus „%1“ importieren in:</numerusform>
            <numerusform>%n Termine aus „%1“ importieren in:</numerusform>
        </translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Orvessa Calendar</source>
        <translation>Orvessa Kalender</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Developer</source>
        <translation>&amp;Entwickler</translation>
    </message>
    <message>
        <source>Load Sample &amp;Data</source>
        <translation>Beispiel&amp;daten laden</translation>
    </message>
    <message>
        <source>&amp;Clear Sample Data</source>
        <translation>Beispieldaten &amp;entfernen</translation>
    </message>
    <message>
        <source>Send Test &amp;Notification</source>
        <translation>Test&amp;benachrichtigung senden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Ohne Titel</translation>
    </message>
    <message>
        <source>all day</source>
        <translation>ganztägig</translation>
    </message>
    <message>
        <source>Selected: %1, %2</source>
        <translation>Ausgewählt: %1, %2</translation>
    </message>
    <message>
        <source>No calendars yet: adding calendar sources is not available in this version.</source>
        <translation>Noch keine Kalender: Kalenderquellen lassen sich in dieser Version noch nicht hinzufügen.</translation>
    </message>
    <message>
        <source>The new-event dialog is not available in this version; use quick add.</source>
        <translation>Der Dialog für neue Termine ist in dieser Version noch nicht verfügbar; nutzen Sie die Schnelleingabe.</translation>
    </message>
    <message>
        <source>Quick-add ignored: no calendars configured.</source>
        <translation>Schnelleingabe ignoriert: keine Kalender eingerichtet.</translation>
    </message>
    <message>
        <source>Added: %1</source>
        <translation>Hinzugefügt: %1</translation>
    </message>
    <message>
        <source>Quick-add couldn&apos;t parse: &quot;%1&quot;</source>
        <translation>Schnelleingabe nicht verstanden: „%1“</translation>
    </message>
    <message>
        <source>Couldn&apos;t open file</source>
        <translation>Datei konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Couldn&apos;t open &quot;%1&quot; for reading.</source>
        <translation>„%1“ konnte nicht zum Lesen geöffnet werden.</translation>
    </message>
    <message>
        <source>Nothing to import</source>
        <translation>Nichts zu importieren</translation>
    </message>
    <message>
        <source>No events found in &quot;%1&quot;.</source>
        <translation>Keine Termine in „%1“ gefunden.</translation>
    </message>
    <message>
        <source>No calendars configured</source>
        <translation>Keine Kalender eingerichtet</translation>
    </message>
    <message>
        <source>Add a writable calendar first; then re-import &quot;%1&quot;.</source>
        <translation>Fügen Sie zuerst einen beschreibbaren Kalender hinzu und importieren Sie „%1“ dann erneut.</translation>
    </message>
    <message>
        <source>Imported %1 and updated %2 in %3.</source>
        <translation>%1 importiert und %2 aktualisiert in %3.</translation>
    </message>
    <message>
        <source>Updated 1 existing event in %1.</source>
        <translation>1 vorhandener Termin in %1 aktualisiert.</translation>
    </message>
    <message numerus="yes">
        <source>Updated %n existing events in %1.</source>
        <translation>
            <numerusform>%n vorhandener Termin in %1 aktualisiert.</numerusform>
            <numerusform>%n vorhandene Termine in %1 aktualisiert.</numerusform>
        </translation>
    </message>
    <message>
        <source>Imported 1 event into %1.</source>
        <translation>1 Termin in %1 importiert.</translation>
    </message>
    <message numerus="yes">
        <source>Imported %n events into %1.</source>
        <translation>
            <numerusform>%n Termin in %1 importiert.</numerusform>
            <numerusform>%n Termine in %1 importiert.</numerusform>
        </translation>
    </message>
    <message>
        <source>Syncing is not available in this version.</source>
        <translation>Synchronisieren ist in dieser Version noch nicht verfügbar.</translation>
    </message>
    <message>
        <source>The quick-add window is not available in this version.</source>
        <translation>Das Fenster für die Schnelleingabe ist in dieser Version noch nicht verfügbar.</translation>
    </message>
    <message>
        <source>Test notification fired</source>
        <translation>Testbenachrichtigung gesendet</translation>
    </message>
    <message numerus="yes">
        <source>Loaded %n sample row(s).</source>
        <translation>
            <numerusform>%n Beispielzeile geladen.</numerusform>
            <numerusform>%n Beispielzeilen geladen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Clear sample data?</source>
        <translation>Beispieldaten entfernen?</translation>
    </message>
    <message>
        <source>Remove the sample calendars, events, and tasks? Your real data is untouched.</source>
        <translation>Beispielkalender, -termine und -aufgaben entfernen? Ihre echten Daten bleiben unberührt.</translation>
    </message>
    <message numerus="yes">
        <source>Removed %n sample row(s).</source>
        <translation>
            <numerusform>%n Beispielzeile entfernt.</numerusform>
            <numerusform>%n Beispielzeilen entfernt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Calendar is still running in the system tray. Use File → Quit to exit, or turn off Preferences → Startup → Close to tray.</source>
        <translation>Der Kalender läuft im Infobereich weiter. Beenden Sie ihn mit Datei → Beenden oder schalten Sie Einstellungen → Start → In den Infobereich schließen aus.</translation>
    </message>
</context>
<context>
    <name>NotificationService</name>
    <message>
        <source>Reminder</source>
        <translation>Erinnerung</translation>
    </message>
    <message>
        <source>Due soon</source>
        <translation>Bald fällig</translation>
    </message>
    <message>
        <source>Due today</source>
        <translation>Heute fällig</translation>
    </message>
    <message>
        <source>Due soon (%1)</source>
        <translation>Bald fällig (%1)</translation>
    </message>
    <message>
        <source>Due now (%1)</source>
        <translation>Jetzt fällig (%1)</translation>
    </message>
    <message>
        <source>Starting now (%1)</source>
        <translation>Beginnt jetzt (%1)</translation>
    </message>
    <message numerus="yes">
        <source>In %n minutes (%1)</source>
        <translation>
            <numerusform>In %n Minute (%1)</numerusform>
            <numerusform>In %n Minuten (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>In %nh (%1)</source>
        <translation>
            <numerusform>In %n Std. (%1)</numerusform>
            <numerusform>In %n Std. (%1)</numerusform>
        </translation>
    </message>
    <message>
        <source>Tomorrow at %1</source>
        <translation>Morgen um %1</translation>
    </message>
    <message>
        <source>Test reminder</source>
        <translation>Testerinnerung</translation>
    </message>
    <message>
        <source>If you can see this, your desktop notifications are wired up correctly. Real reminders look just like this one.</source>
        <translation>Wenn Sie das sehen, funktionieren Ihre Desktop-Benachrichtigungen. Echte Erinnerungen sehen genauso aus.</translation>
    </message>
</context>
<context>
    <name>OrvoAccount::AuthClient</name>
    <message>
        <source>No sign-in service is set up for this program.</source>
        <translation>Für dieses Programm ist kein Anmeldedienst eingerichtet.</translation>
    </message>
    <message>
        <source>Could not reach the sign-in service: %1</source>
        <translation>Der Anmeldedienst ist nicht erreichbar: %1</translation>
    </message>
    <message>
        <source>The email address or password is not correct.</source>
        <translation>Die E-Mail-Adresse oder das Passwort ist nicht richtig.</translation>
    </message>
    <message>
        <source>The sign-in service sent an answer that could not be read.</source>
        <translation>Der Anmeldedienst hat eine unlesbare Antwort gesendet.</translation>
    </message>
    <message>
        <source>The sign-in service returned HTTP %1.</source>
        <translation>Der Anmeldedienst hat HTTP %1 zurückgegeben.</translation>
    </message>
</context>
<context>
    <name>OrvoAccount::LoginWindow</name>
    <message>
        <source>Sign in to Orvessa</source>
        <translation>Bei Orvessa anmelden</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Enter your email address and password.</source>
        <translation>Geben Sie Ihre E-Mail-Adresse und Ihr Passwort ein.</translation>
    </message>
    <message>
        <source>Signing in…</source>
        <translation>Anmeldung läuft…</translation>
    </message>
</context>
<context>
    <name>OrvoFeedback::FeedbackWindow</name>
    <message>
        <source>Send Feedback</source>
        <translation>Feedback senden</translation>
    </message>
    <message>
        <source>Write your message below. &quot;Write E-mail&quot; opens your e-mail program with it; it is sent only when you send it there.</source>
        <translation>Schreiben Sie unten Ihre Nachricht. „E-Mail schreiben“ öffnet Ihr E-Mail-Programm damit; gesendet wird sie erst, wenn Sie sie dort abschicken.</translation>
    </message>
    <message>
        <source>This build has no address to send feedback to. Write your message below and copy it to pass it on yourself.</source>
        <translation>Diese Version hat keine Adresse für Feedback. Schreiben Sie unten Ihre Nachricht und kopieren Sie sie, um sie selbst weiterzugeben.</translation>
    </message>
    <message>
        <source>What works well, what does not, what you would like to see…</source>
        <translation>Was gut funktioniert, was nicht, was Sie sich wünschen…</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>The message is on the clipboard.</source>
        <translation>Die Nachricht ist in der Zwischenablage.</translation>
    </message>
    <message>
        <source>Write E-mail…</source>
        <translation>E-Mail schreiben…</translation>
    </message>
    <message>
        <source>Your e-mail program has the message; send it from there.</source>
        <translation>Ihr E-Mail-Programm hat die Nachricht; senden Sie sie von dort ab.</translation>
    </message>
    <message>
        <source>No e-mail program could be opened. Copy the message instead.</source>
        <translation>Es konnte kein E-Mail-Programm geöffnet werden. Kopieren Sie die Nachricht stattdessen.</translation>
    </message>
    <message>
        <source>%1 %2, Qt %3, %4</source>
        <translation>%1 %2, Qt %3, %4</translation>
    </message>
    <message>
        <source>Feedback on %1 %2</source>
        <translation>Feedback zu %1 %2</translation>
    </message>
</context>
<context>
    <name>OrvoUpdate</name>
    <message>
        <source>Updates are not available in this build.</source>
        <translation>In dieser Version gibt es keine Aktualisierungen.</translation>
    </message>
    <message>
        <source>Checking for updates…</source>
        <translation>Suche nach Aktualisierungen…</translation>
    </message>
    <message>
        <source>Update check failed: %1</source>
        <translation>Suche nach Aktualisierungen fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>%1 is up to date (version %2).</source>
        <translation>%1 ist aktuell (Version %2).</translation>
    </message>
    <message>
        <source>Release notes are not available in this build.</source>
        <translation>In dieser Version gibt es keine Versionshinweise.</translation>
    </message>
    <message>
        <source>Loading release notes…</source>
        <translation>Versionshinweise werden geladen…</translation>
    </message>
    <message>
        <source>Could not load the release notes: %1</source>
        <translation>Die Versionshinweise konnten nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>What&apos;s New in %1 %2</source>
        <translation>Neu in %1 %2</translation>
    </message>
    <message>
        <source>This version has no release notes.</source>
        <translation>Zu dieser Version gibt es keine Versionshinweise.</translation>
    </message>
    <message>
        <source>No release notes were found for version %1.</source>
        <translation>Für Version %1 wurden keine Versionshinweise gefunden.</translation>
    </message>
</context>
<context>
    <name>OrvoUpdate::Client</name>
    <message>
        <source>The update server did not answer in time.</source>
        <translation>Der Aktualisierungsserver hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>Server returned HTTP %1</source>
        <translation>Der Server hat HTTP %1 zurückgegeben</translation>
    </message>
    <message>
        <source>The update feed could not be read.</source>
        <translation>Der Aktualisierungs-Feed konnte nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>OrvoUpdate::UpdateDialog</name>
    <message>
        <source>Update Available</source>
        <translation>Aktualisierung verfügbar</translation>
    </message>
    <message>
        <source>%1 %2 is available. You have version %3.</source>
        <translation>%1 %2 ist verfügbar. Sie haben Version %3.</translation>
    </message>
    <message>
        <source>The download page opens in your web browser.</source>
        <translation>Die Downloadseite öffnet sich in Ihrem Webbrowser.</translation>
    </message>
    <message>
        <source>Open Download Page</source>
        <translation>Downloadseite öffnen</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Später</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>%1th</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>%1st</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>%1nd</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>%1rd</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>first</source>
        <translation>ersten</translation>
    </message>
    <message>
        <source>second</source>
        <translation>zweiten</translation>
    </message>
    <message>
        <source>third</source>
        <translation>dritten</translation>
    </message>
    <message>
        <source>fourth</source>
        <translation>vierten</translation>
    </message>
    <message>
        <source>fifth</source>
        <translation>fünften</translation>
    </message>
    <message>
        <source>last</source>
        <translation>letzten</translation>
    </message>
    <message>
        <source>second-to-last</source>
        <translation>vorletzten</translation>
    </message>
    <message>
        <source>%1th-from-last</source>
        <translation>%1.-letzten</translation>
    </message>
    <message>
        <source>Repeats daily</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>Every %1 days</source>
        <translation>Alle %1 Tage</translation>
    </message>
    <message>
        <source>Repeats weekly</source>
        <translation>Wöchentlich</translation>
    </message>
    <message>
        <source>Every %1 weeks</source>
        <translation>Alle %1 Wochen</translation>
    </message>
    <message>
        <source>Repeats monthly</source>
        <translation>Monatlich</translation>
    </message>
    <message>
        <source>Every %1 months</source>
        <translation>Alle %1 Monate</translation>
    </message>
    <message>
        <source>Repeats yearly</source>
        <translation>Jährlich</translation>
    </message>
    <message>
        <source>Every %1 years</source>
        <translation>Alle %1 Jahre</translation>
    </message>
    <message>
        <source>Repeats</source>
        <translation>Wiederholt sich</translation>
    </message>
    <message>
        <source>on the %1 %2</source>
        <translation>am %1 %2</translation>
    </message>
    <message>
        <source>on the %1</source>
        <translation>am %1</translation>
    </message>
    <message numerus="yes">
        <source>%n time(s)</source>
        <translation>
            <numerusform>%n Mal</numerusform>
            <numerusform>%n Mal</numerusform>
        </translation>
    </message>
    <message>
        <source>until %1</source>
        <translation>bis %1</translation>
    </message>
    <message>
        <source>At time of event</source>
        <translation>Zum Zeitpunkt des Termins</translation>
    </message>
    <message>
        <source>%1 min before</source>
        <translation>%1 Min. vorher</translation>
    </message>
    <message>
        <source>%1 hour(s) before</source>
        <translation>%1 Std. vorher</translation>
    </message>
    <message>
        <source>%1 day(s) before</source>
        <translation>%1 Tag(e) vorher</translation>
    </message>
</context>
<context>
    <name>QuickAdd</name>
    <message>
        <source>Type what to add first.</source>
        <translation>Geben Sie zuerst ein, was hinzugefügt werden soll.</translation>
    </message>
    <message>
        <source>That date does not exist; nothing was added.</source>
        <translation>Dieses Datum gibt es nicht; nichts wurde hinzugefügt.</translation>
    </message>
    <message>
        <source>There is no calendar to add to; add a calendar first.</source>
        <translation>Es gibt keinen Kalender zum Hinzufügen; fügen Sie zuerst einen Kalender hinzu.</translation>
    </message>
    <message>
        <source>Every calendar is read-only; nothing was added.</source>
        <translation>Alle Kalender sind schreibgeschützt; nichts wurde hinzugefügt.</translation>
    </message>
    <message>
        <source>No writable calendar can hold tasks; nothing was added.</source>
        <translation>Kein beschreibbarer Kalender kann Aufgaben aufnehmen; nichts wurde hinzugefügt.</translation>
    </message>
    <message>
        <source>The item could not be saved.</source>
        <translation>Der Eintrag konnte nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>Reminder</name>
    <message>
        <source>At time of event</source>
        <translation>Zum Zeitpunkt des Termins</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) before</source>
        <translation>
            <numerusform>%n Minute vorher</numerusform>
            <numerusform>%n Minuten vorher</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) before</source>
        <translation>
            <numerusform>%n Stunde vorher</numerusform>
            <numerusform>%n Stunden vorher</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 minutes before</source>
        <translation>%1 Minuten vorher</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) before</source>
        <translation>
            <numerusform>%n Tag vorher</numerusform>
            <numerusform>%n Tage vorher</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RruleFormat</name>
    <message>
        <source>Mon</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Di</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Mi</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Fr</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>So</translation>
    </message>
</context>
<context>
    <name>TrayManager</name>
    <message>
        <source>Orvessa Calendar — Last sync failed</source>
        <translation>Orvessa Kalender — Letzte Synchronisierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Orvessa Calendar — Sync failed: %1</source>
        <translation>Orvessa Kalender — Synchronisierung fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Orvessa Calendar — No upcoming events</source>
        <translation>Orvessa Kalender — Keine anstehenden Termine</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Ohne Titel</translation>
    </message>
    <message>
        <source>today</source>
        <translation>heute</translation>
    </message>
    <message>
        <source>tomorrow</source>
        <translation>morgen</translation>
    </message>
    <message>
        <source>Orvessa Calendar — Next: %1 (%2, all day)</source>
        <translation>Orvessa Kalender — Als Nächstes: %1 (%2, ganztägig)</translation>
    </message>
    <message>
        <source>at %1</source>
        <translation>um %1</translation>
    </message>
    <message>
        <source>tomorrow at %1</source>
        <translation>morgen um %1</translation>
    </message>
    <message>
        <source>Orvessa Calendar — Next: %1 %2</source>
        <translation>Orvessa Kalender — Als Nächstes: %1 %2</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Untitled</source>
        <translation>Ohne Titel</translation>
    </message>
    <message>
        <source>Last sync failed</source>
        <translation>Letzte Synchronisierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Last sync failed: %1</source>
        <translation>Letzte Synchronisierung fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>New event…</source>
        <translation>Neuer Termin…</translation>
    </message>
    <message>
        <source>Open Calendar</source>
        <translation>Kalender öffnen</translation>
    </message>
    <message>
        <source>Sync Now</source>
        <translation>Jetzt synchronisieren</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>(Unnamed)</source>
        <translation>(Ohne Namen)</translation>
    </message>
    <message>
        <source>Calendar Group</source>
        <translation>Kalendergruppe</translation>
    </message>
    <message>
        <source>No calendars yet</source>
        <translation>Noch keine Kalender</translation>
    </message>
    <message>
        <source>No upcoming events</source>
        <translation>Keine anstehenden Termine</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>No more events today</source>
        <translation>Heute keine Termine mehr</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Morgen</translation>
    </message>
    <message>
        <source>Nothing scheduled</source>
        <translation>Nichts geplant</translation>
    </message>
    <message>
        <source>Today, all day</source>
        <translation>Heute, ganztägig</translation>
    </message>
    <message>
        <source>Tomorrow, all day</source>
        <translation>Morgen, ganztägig</translation>
    </message>
    <message>
        <source>%1, all day</source>
        <translation>%1, ganztägig</translation>
    </message>
    <message>
        <source>Today at %1</source>
        <translation>Heute um %1</translation>
    </message>
    <message>
        <source>Tomorrow at %1</source>
        <translation>Morgen um %1</translation>
    </message>
    <message>
        <source>Next: %1 · %2</source>
        <translation>Als Nächstes: %1 · %2</translation>
    </message>
    <message>
        <source>All-day</source>
        <translation>Ganztägig</translation>
    </message>
</context>
</TS>
