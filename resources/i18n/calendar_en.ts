<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ImportEventsDialog</name>
    <message numerus="yes">
        <source>Import %n events from &quot;%1&quot; into:</source>
        <translation>
            <numerusform>Import %n event from &quot;%1&quot; into:</numerusform>
            <numerusform>Import %n events from &quot;%1&quot; into:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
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
</TS>
