<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AccountFormDialog</name>
    <message numerus="yes">
        <source>Every %n minute(s)</source>
        <translation>
            <numerusform>Every minute</numerusform>
            <numerusform>Every %n minutes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CalDavSyncClient</name>
    <message numerus="yes">
        <source>%n item(s) could not be synced: %1</source>
        <translation>
            <numerusform>%n item could not be synced: %1</numerusform>
            <numerusform>%n items could not be synced: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The server listed the calendar &quot;%1&quot; as empty, so its %n event(s) stay on this computer. If it was emptied on purpose, Force Full Sync removes them here too.</source>
        <translation>
            <numerusform>The server listed the calendar &quot;%1&quot; as empty, so its %n event stays on this computer. If it was emptied on purpose, Force Full Sync removes it here too.</numerusform>
            <numerusform>The server listed the calendar &quot;%1&quot; as empty, so its %n events stay on this computer. If it was emptied on purpose, Force Full Sync removes them here too.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The server listed the calendar &quot;%1&quot; without tasks, so its %n task(s) stay on this computer. If they were removed on purpose, Force Full Sync removes them here too.</source>
        <translation>
            <numerusform>The server listed the calendar &quot;%1&quot; without tasks, so its %n task stays on this computer. If it was removed on purpose, Force Full Sync removes it here too.</numerusform>
            <numerusform>The server listed the calendar &quot;%1&quot; without tasks, so its %n tasks stay on this computer. If they were removed on purpose, Force Full Sync removes them here too.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CalendarDeleteConfirm</name>
    <message numerus="yes">
        <source>This calendar contains %n event(s).</source>
        <translation>
            <numerusform>This calendar contains %n event.</numerusform>
            <numerusform>This calendar contains %n events.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Google::SyncClient</name>
    <message numerus="yes">
        <source>Google asked to slow down: %n change(s) wait for the next sync.</source>
        <translation>
            <numerusform>Google asked to slow down: %n change waits for the next sync.</numerusform>
            <numerusform>Google asked to slow down: %n changes wait for the next sync.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>IcsImport</name>
    <message numerus="yes">
        <source>Saving %n events into %1…</source>
        <translation>
            <numerusform>Saving %n event into %1…</numerusform>
            <numerusform>Saving %n events into %1…</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n event(s) could not be stored:</source>
        <translation>
            <numerusform>%n event could not be stored:</numerusform>
            <numerusform>%n events could not be stored:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>and %n more</numerusform>
            <numerusform>and %n more</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Updated %n existing events in %1.</source>
        <translation>
            <numerusform>Updated %n existing event in %1.</numerusform>
            <numerusform>Updated %n existing events in %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Imported %n events into %1.</source>
        <translation>
            <numerusform>Imported %n event into %1.</numerusform>
            <numerusform>Imported %n events into %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Import cancelled; %n event(s) synced meanwhile were kept.</source>
        <translation>
            <numerusform>Import cancelled; %n event synced meanwhile was kept.</numerusform>
            <numerusform>Import cancelled; %n events synced meanwhile were kept.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n event(s) have a start that could not be read:</source>
        <translation>
            <numerusform>%n event has a start that could not be read:</numerusform>
            <numerusform>%n events have a start that could not be read:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The disk is full: %n event(s) could not be stored:</source>
        <translation>
            <numerusform>The disk is full: %n event could not be stored:</numerusform>
            <numerusform>The disk is full: %n events could not be stored:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message numerus="yes">
        <source>Loaded %n sample row(s).</source>
        <translation>
            <numerusform>Loaded %n sample row.</numerusform>
            <numerusform>Loaded %n sample rows.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Removed %n sample row(s).</source>
        <translation>
            <numerusform>Removed %n sample row.</numerusform>
            <numerusform>Removed %n sample rows.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ManageSourcesDialog</name>
    <message numerus="yes">
        <source>Found %n new calendar(s).</source>
        <translation>
            <numerusform>Found %n new calendar.</numerusform>
            <numerusform>Found %n new calendars.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Remove &quot;%1&quot; and its %n calendar(s)? Events from this account will be deleted from this device. Server data (if any) is left untouched.</source>
        <translation>
            <numerusform>Remove &quot;%1&quot; and its %n calendar? Events from this account will be deleted from this device. Server data (if any) is left untouched.</numerusform>
            <numerusform>Remove &quot;%1&quot; and its %n calendars? Events from this account will be deleted from this device. Server data (if any) is left untouched.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Microsoft::SyncClient</name>
    <message numerus="yes">
        <source>Microsoft asked to slow down: %n change(s) wait for the next sync.</source>
        <translation>
            <numerusform>Microsoft asked to slow down: %n change waits for the next sync.</numerusform>
            <numerusform>Microsoft asked to slow down: %n changes wait for the next sync.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NotificationService</name>
    <message numerus="yes">
        <source>In %n minutes (%1)</source>
        <translation>
            <numerusform>In %n minute (%1)</numerusform>
            <numerusform>In %n minutes (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>In %nh (%1)</source>
        <translation>
            <numerusform>In %nh (%1)</numerusform>
            <numerusform>In %nh (%1)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PdfExportDialog</name>
    <message numerus="yes">
        <source>Wrote %n event(s) to %1.</source>
        <translation>
            <numerusform>Wrote %n event to %1.</numerusform>
            <numerusform>Wrote %n events to %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message numerus="yes">
        <source>%n time(s)</source>
        <translation>
            <numerusform>%n time</numerusform>
            <numerusform>%n times</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Reminder</name>
    <message numerus="yes">
        <source>%n minute(s) before</source>
        <translation>
            <numerusform>%n minute before</numerusform>
            <numerusform>%n minutes before</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) before</source>
        <translation>
            <numerusform>%n hour before</numerusform>
            <numerusform>%n hours before</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) before</source>
        <translation>
            <numerusform>%n day before</numerusform>
            <numerusform>%n days before</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RemindersPane</name>
    <message numerus="yes">
        <source>Delete all %n completed reminder(s)? This cannot be undone.</source>
        <translation>
            <numerusform>Delete the %n completed reminder? This cannot be undone.</numerusform>
            <numerusform>Delete all %n completed reminders? This cannot be undone.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ReplyTimeout</name>
    <message numerus="yes">
        <source>No answer from the server within %n second(s).</source>
        <translation>
            <numerusform>No answer from the server within %n second.</numerusform>
            <numerusform>No answer from the server within %n seconds.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The server took longer than %n second(s) to answer.</source>
        <translation>
            <numerusform>The server took longer than %n second to answer.</numerusform>
            <numerusform>The server took longer than %n seconds to answer.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The server&apos;s answer is larger than %n MB and was not read.</source>
        <translation>
            <numerusform>The server&apos;s answer is larger than %n MB and was not read.</numerusform>
            <numerusform>The server&apos;s answer is larger than %n MB and was not read.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SearchDialog</name>
    <message numerus="yes">
        <source>%n result(s).</source>
        <translation>
            <numerusform>%n result.</numerusform>
            <numerusform>%n results.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StatusPills</name>
    <message numerus="yes">
        <source>%n account(s) need sign-in</source>
        <translation>
            <numerusform>%n account needs sign-in</numerusform>
            <numerusform>%n accounts need sign-in</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n account(s) need password</source>
        <translation>
            <numerusform>%n account needs password</numerusform>
            <numerusform>%n accounts need password</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n account(s) need attention</source>
        <translation>
            <numerusform>%n account needs attention</numerusform>
            <numerusform>%n accounts need attention</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n filter(s) applied</source>
        <translation>
            <numerusform>%n filter applied</numerusform>
            <numerusform>%n filters applied</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hidden</source>
        <translation>
            <numerusform>%n hidden</numerusform>
            <numerusform>%n hidden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sync conflict(s)</source>
        <translation>
            <numerusform>%n sync conflict</numerusform>
            <numerusform>%n sync conflicts</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SyncOrchestrator</name>
    <message numerus="yes">
        <source>Discovered %n new calendar(s).</source>
        <translation>
            <numerusform>Discovered %n new calendar.</numerusform>
            <numerusform>Discovered %n new calendars.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cleared %n calendar sync token(s), running full sync…</source>
        <translation>
            <numerusform>Cleared %n calendar sync token, running full sync…</numerusform>
            <numerusform>Cleared %n calendar sync tokens, running full sync…</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SyncRunReport</name>
    <message numerus="yes">
        <source>%n item(s) could not be synced: %1</source>
        <translation>
            <numerusform>%n item could not be synced: %1</numerusform>
            <numerusform>%n items could not be synced: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n event(s) failed to save locally; will retry next sync.</source>
        <translation>
            <numerusform>%n event failed to save locally; will retry next sync.</numerusform>
            <numerusform>%n events failed to save locally; will retry next sync.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TemplateEditorDialog</name>
    <message numerus="yes">
        <source>%n minute(s) before</source>
        <translation>
            <numerusform>%n minute before</numerusform>
            <numerusform>%n minutes before</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) before</source>
        <translation>
            <numerusform>%n day before</numerusform>
            <numerusform>%n days before</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) before</source>
        <translation>
            <numerusform>%n hour before</numerusform>
            <numerusform>%n hours before</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ViewArea</name>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n day</numerusform>
            <numerusform>%n days</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Weather::GeocodingClient</name>
    <message numerus="yes">
        <source>Geocoding did not answer within %n second(s).</source>
        <translation>
            <numerusform>Geocoding did not answer within %n second.</numerusform>
            <numerusform>Geocoding did not answer within %n seconds.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Weather::Service</name>
    <message numerus="yes">
        <source>Open-Meteo did not answer within %n second(s).</source>
        <translation>
            <numerusform>Open-Meteo did not answer within %n second.</numerusform>
            <numerusform>Open-Meteo did not answer within %n seconds.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Webcal::SyncClient</name>
    <message numerus="yes">
        <source>The feed is larger than %n MB and was not loaded.</source>
        <translation>
            <numerusform>The feed is larger than %n MB and was not loaded.</numerusform>
            <numerusform>The feed is larger than %n MB and was not loaded.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WeekGridWidget</name>
    <message numerus="yes">
        <source>+%n more</source>
        <translation>
            <numerusform>+%n more</numerusform>
            <numerusform>+%n more</numerusform>
        </translation>
    </message>
</context>
</TS>
