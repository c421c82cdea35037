<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AccessTokenGate</name>
    <message>
        <source>Parent account missing</source>
        <translation>Übergeordnetes Konto fehlt</translation>
    </message>
</context>
<context>
    <name>AccountFormDialog</name>
    <message>
        <source>Zoho Calendar</source>
        <translation>Zoho Calendar</translation>
    </message>
    <message>
        <source>Use your Zoho password, or an app-specific password if 2FA is enabled. Generate one at Zoho Account &gt; Security &gt; App Passwords.</source>
        <translation>Verwenden Sie Ihr Zoho-Passwort oder, wenn die Zwei-Faktor-Authentifizierung aktiv ist, ein App-spezifisches Passwort. Erstellen Sie es unter Zoho-Konto &gt; Sicherheit &gt; App-Passwörter.</translation>
    </message>
    <message>
        <source>iCloud</source>
        <translation>iCloud</translation>
    </message>
    <message>
        <source>iCloud requires an app-specific password. Generate one at</source>
        <translation>iCloud verlangt ein App-spezifisches Passwort. Erstellen Sie es unter</translation>
    </message>
    <message>
        <source> &gt; Sign-In and Security &gt; App-Specific Passwords.</source>
        <translation> &gt; Anmeldung und Sicherheit &gt; App-spezifische Passwörter.</translation>
    </message>
    <message>
        <source>CalDAV</source>
        <translation>CalDAV</translation>
    </message>
    <message>
        <source>Google Calendar</source>
        <translation>Google Kalender</translation>
    </message>
    <message>
        <source>Microsoft Outlook</source>
        <translation>Microsoft Outlook</translation>
    </message>
    <message>
        <source>Orvessa</source>
        <translation>Orvessa</translation>
    </message>
    <message>
        <source>Webcal Subscription</source>
        <translation>Webcal-Abonnement</translation>
    </message>
    <message>
        <source>Manual only</source>
        <translation>Nur manuell</translation>
    </message>
    <message>
        <source>Every 5 minutes</source>
        <translation>Alle 5 Minuten</translation>
    </message>
    <message>
        <source>Every 15 minutes</source>
        <translation>Alle 15 Minuten</translation>
    </message>
    <message>
        <source>Every 30 minutes</source>
        <translation>Alle 30 Minuten</translation>
    </message>
    <message>
        <source>Every hour</source>
        <translation>Stündlich</translation>
    </message>
    <message>
        <source>Every 4 hours</source>
        <translation>Alle 4 Stunden</translation>
    </message>
    <message>
        <source>Once a day</source>
        <translation>Einmal täglich</translation>
    </message>
    <message numerus="yes">
        <source>Every %n minute(s)</source>
        <translation>
            <numerusform>Jede Minute</numerusform>
            <numerusform>Alle %n Minuten</numerusform>
        </translation>
    </message>
    <message>
        <source>Edit Account</source>
        <translation>Konto bearbeiten</translation>
    </message>
    <message>
        <source>Provider:</source>
        <translation>Anbieter:</translation>
    </message>
    <message>
        <source>Account name</source>
        <translation>Kontoname</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Server URL</source>
        <translation>Server-URL</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>(unchanged, type to replace)</source>
        <translation>(unverändert, zum Ersetzen eingeben)</translation>
    </message>
    <message>
        <source>App password</source>
        <translation>App-Passwort</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Sync interval</source>
        <translation>Sync-Intervall</translation>
    </message>
    <message>
        <source>The password is stored in your platform&apos;s secure credential store, not in the app&apos;s database.</source>
        <translation>Das Passwort wird im sicheren Anmeldedatenspeicher Ihres Systems abgelegt, nicht in der Datenbank des Programms.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Missing field</source>
        <translation>Fehlende Angabe</translation>
    </message>
    <message>
        <source>Account name is required.</source>
        <translation>Ein Kontoname ist erforderlich.</translation>
    </message>
    <message>
        <source>Server URL and username are required.</source>
        <translation>Server-URL und Benutzername sind erforderlich.</translation>
    </message>
    <message>
        <source>Password not saved</source>
        <translation>Passwort nicht gespeichert</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Datenbankfehler</translation>
    </message>
    <message>
        <source>Could not save the account.</source>
        <translation>Das Konto konnte nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>AccountSecrets</name>
    <message>
        <source>No secret store answered, so the password could not be saved. Start or unlock your desktop&apos;s keyring and try again.</source>
        <translation>Kein Passwortspeicher hat geantwortet, daher konnte das Passwort nicht gespeichert werden. Starten oder entsperren Sie den Schlüsselbund Ihres Desktops und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The secret store did not save the password. Unlock your desktop&apos;s keyring and try again.</source>
        <translation>Der Passwortspeicher hat das Passwort nicht gespeichert. Entsperren Sie den Schlüsselbund Ihres Desktops und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>No secret store answered, so the sign-in could not be saved. Start or unlock your desktop&apos;s keyring and try again.</source>
        <translation>Kein Schlüsselspeicher hat geantwortet, daher konnte die Anmeldung nicht gespeichert werden. Starten oder entsperren Sie den Schlüsselbund Ihres Desktops und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The secret store did not save the sign-in. Unlock your desktop&apos;s keyring and try again.</source>
        <translation>Der Schlüsselspeicher hat die Anmeldung nicht gespeichert. Entsperren Sie den Schlüsselbund Ihres Desktops und versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>AgendaEventRow</name>
    <message>
        <source>(Untitled)</source>
        <translation>(Ohne Titel)</translation>
    </message>
    <message>
        <source>All-day</source>
        <translation>Ganztägig</translation>
    </message>
</context>
<context>
    <name>AgendaListWidget</name>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Morgen</translation>
    </message>
    <message>
        <source>No upcoming events</source>
        <translation>Keine anstehenden Termine</translation>
    </message>
    <message>
        <source>Delete task?</source>
        <translation>Aufgabe löschen?</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? This cannot be undone.</source>
        <translation>„%1“ löschen? Das lässt sich nicht rückgängig machen.</translation>
    </message>
</context>
<context>
    <name>AgendaTaskRow</name>
    <message>
        <source>(Untitled)</source>
        <translation>(Ohne Titel)</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>Überfällig</translation>
    </message>
</context>
<context>
    <name>AllDayStrip</name>
    <message>
        <source>all-day</source>
        <translation>ganztägig</translation>
    </message>
    <message>
        <source>+%1 more</source>
        <translation>+%1 weitere</translation>
    </message>
</context>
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
    <message>
        <source>This calendar was written by a newer version of Orvessa Calendar; some changes may not be saved.</source>
        <translation>Dieser Kalender wurde von einer neueren Version von Orvessa Kalender geschrieben; einige Änderungen werden möglicherweise nicht gespeichert.</translation>
    </message>
    <message>
        <source>Later starts of Orvessa Calendar cannot reach this window: its single-instance channel is not available.</source>
        <translation>Spätere Starts von Orvessa Kalender erreichen dieses Fenster nicht: Der Kanal für die einzelne Instanz ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>Database Warning</source>
        <translation>Datenbankwarnung</translation>
    </message>
    <message>
        <source>Failed to initialize the database.

Data directory: %1

%2</source>
        <translation>Die Datenbank konnte nicht initialisiert werden.

Datenordner: %1

%2</translation>
    </message>
    <message>
        <source>The calendar database is damaged (%1).

Orvessa Calendar has stopped saving changes, so that nothing more is written into the damaged file; what it has read stays on screen.

The file is %2. To restore it, quit Orvessa Calendar, move that file and the files beside it whose names begin with its name to another folder, and copy a backup of the file in its place. Without a backup, the next start makes a new, empty file, and calendars that sync with a server fill up again from it.</source>
        <translation>Die Kalenderdatenbank ist beschädigt (%1).

Orvessa Calendar speichert keine Änderungen mehr, damit nichts weiter in die beschädigte Datei geschrieben wird; was bereits gelesen wurde, bleibt sichtbar.

Die Datei ist %2. Um sie wiederherzustellen, beenden Sie Orvessa Calendar, verschieben Sie diese Datei und die Dateien daneben, deren Namen mit ihrem Namen beginnen, in einen anderen Ordner und kopieren Sie eine Sicherung der Datei an ihre Stelle. Ohne Sicherung legt der nächste Start eine neue, leere Datei an, und Kalender, die mit einem Server synchronisieren, füllen sich von dort wieder.</translation>
    </message>
    <message>
        <source>Orvessa Calendar could not read its calendar database (%1). What is shown may be incomplete.

The file is %2.</source>
        <translation>Orvessa Calendar konnte seine Kalenderdatenbank nicht lesen (%1). Die Anzeige ist möglicherweise unvollständig.

Die Datei ist %2.</translation>
    </message>
</context>
<context>
    <name>CalDavCertificateDialog</name>
    <message>
        <source>Untrusted certificate</source>
        <translation>Nicht vertrauenswürdiges Zertifikat</translation>
    </message>
    <message>
        <source>Trust this certificate?</source>
        <translation>Diesem Zertifikat vertrauen?</translation>
    </message>
    <message>
        <source>%1:%2 presented a TLS certificate that doesn&apos;t chain to a trusted root. Compare the fingerprint with your server&apos;s. Once trusted, whoever holds this certificate&apos;s private key can read and change your calendar data.</source>
        <translation>%1:%2 hat ein TLS-Zertifikat vorgelegt, das auf keine vertrauenswürdige Stammzertifizierungsstelle zurückgeht. Vergleichen Sie den Fingerabdruck mit dem Ihres Servers. Sobald Sie ihm vertrauen, kann jeder, der den privaten Schlüssel dieses Zertifikats besitzt, Ihre Kalenderdaten lesen und ändern.</translation>
    </message>
    <message>
        <source>(unknown)</source>
        <translation>(unbekannt)</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Inhaber</translation>
    </message>
    <message>
        <source>Issuer</source>
        <translation>Aussteller</translation>
    </message>
    <message>
        <source>Valid from</source>
        <translation>Gültig ab</translation>
    </message>
    <message>
        <source>Valid until</source>
        <translation>Gültig bis</translation>
    </message>
    <message>
        <source>SHA-256</source>
        <translation>SHA-256</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Only trust this certificate if you control the server and recognize the fingerprint. Trusting a malicious certificate gives attackers full access to your calendar data.</source>
        <translation>Vertrauen Sie diesem Zertifikat nur, wenn Sie den Server selbst verwalten und den Fingerabdruck wiedererkennen. Wer einem bösartigen Zertifikat vertraut, gibt Angreifern vollen Zugriff auf seine Kalenderdaten.</translation>
    </message>
    <message>
        <source>Trust certificate</source>
        <translation>Zertifikat vertrauen</translation>
    </message>
</context>
<context>
    <name>CalDavClient</name>
    <message>
        <source>Refused to leave the secure connection for the unencrypted address %1.</source>
        <translation>Wechsel von der sicheren Verbindung zur unverschlüsselten Adresse %1 abgelehnt.</translation>
    </message>
</context>
<context>
    <name>CalDavConnectionDialog</name>
    <message>
        <source>Add CalDAV Server</source>
        <translation>CalDAV-Server hinzufügen</translation>
    </message>
    <message>
        <source>Connect to a CalDAV server (Radicale, Baikal, Nextcloud, iCloud, Fastmail, Zoho, ...). Enter the server URL or your account URL, discovery will find your calendars from there.</source>
        <translation>Mit einem CalDAV-Server verbinden (Radicale, Baikal, Nextcloud, iCloud, Fastmail, Zoho, ...). Geben Sie die Server-URL oder die URL Ihres Kontos ein; die Suche findet Ihre Kalender von dort aus.</translation>
    </message>
    <message>
        <source>&amp;Server URL:</source>
        <translation>&amp;Server-URL:</translation>
    </message>
    <message>
        <source>Your username or email</source>
        <translation>Ihr Benutzername oder Ihre E-Mail-Adresse</translation>
    </message>
    <message>
        <source>&amp;Username:</source>
        <translation>&amp;Benutzername:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Passwort:</translation>
    </message>
    <message>
        <source>e.g. Work Nextcloud</source>
        <translation>z. B. Nextcloud Arbeit</translation>
    </message>
    <message>
        <source>&amp;Account name:</source>
        <translation>&amp;Kontoname:</translation>
    </message>
    <message>
        <source>Discover Calendars</source>
        <translation>Kalender suchen</translation>
    </message>
    <message>
        <source>Add Calendars</source>
        <translation>Kalender hinzufügen</translation>
    </message>
    <message>
        <source>Unencrypted connection</source>
        <translation>Unverschlüsselte Verbindung</translation>
    </message>
    <message>
        <source>%1 is plain http: your password and your calendars would cross the network unencrypted, readable by anyone on the way. Use an https:// address if the server has one.

Connect anyway?</source>
        <translation>%1 ist einfaches http: Ihr Passwort und Ihre Kalender würden unverschlüsselt über das Netz gehen und könnten unterwegs von jedem gelesen werden. Verwenden Sie eine https://-Adresse, wenn der Server eine hat.

Trotzdem verbinden?</translation>
    </message>
    <message>
        <source>Enter the server URL and your username first.</source>
        <translation>Geben Sie zuerst die Server-URL und Ihren Benutzernamen ein.</translation>
    </message>
    <message>
        <source>Not connected: the password would have been sent unencrypted.</source>
        <translation>Nicht verbunden: Das Passwort wäre unverschlüsselt gesendet worden.</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Verbindung wird hergestellt…</translation>
    </message>
    <message>
        <source>Found %1 calendar(s). Pick which to add.</source>
        <translation>Gefundene Kalender: %1. Wählen Sie aus, welche hinzugefügt werden sollen.</translation>
    </message>
    <message>
        <source>Connection cancelled, certificate not trusted.</source>
        <translation>Verbindung abgebrochen, dem Zertifikat wurde nicht vertraut.</translation>
    </message>
    <message>
        <source>Certificate trusted. Retrying…</source>
        <translation>Zertifikat als vertrauenswürdig eingestuft. Neuer Versuch…</translation>
    </message>
    <message>
        <source>Discover first</source>
        <translation>Zuerst suchen</translation>
    </message>
    <message>
        <source>Click &quot;Discover Calendars&quot; before saving.</source>
        <translation>Klicken Sie vor dem Speichern auf „Kalender suchen“.</translation>
    </message>
    <message>
        <source>Pick at least one</source>
        <translation>Mindestens einen auswählen</translation>
    </message>
    <message>
        <source>Select one or more calendars to add.</source>
        <translation>Wählen Sie einen oder mehrere Kalender zum Hinzufügen aus.</translation>
    </message>
    <message>
        <source>Already added</source>
        <translation>Bereits hinzugefügt</translation>
    </message>
    <message>
        <source>This server is already added as &quot;%1&quot;. Its calendars are already available — no need to add it again.</source>
        <translation>Dieser Server ist bereits als „%1“ hinzugefügt. Seine Kalender sind schon verfügbar — Sie müssen ihn nicht erneut hinzufügen.</translation>
    </message>
    <message>
        <source>Password not saved</source>
        <translation>Passwort nicht gespeichert</translation>
    </message>
    <message>
        <source>CalDAV (%1)</source>
        <translation>CalDAV (%1)</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Datenbankfehler</translation>
    </message>
    <message>
        <source>Could not save the account.</source>
        <translation>Das Konto konnte nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>CalDavDiscovery</name>
    <message>
        <source>Enter a CalDAV URL starting with http:// or https://</source>
        <translation>Geben Sie eine CalDAV-URL ein, die mit http:// oder https:// beginnt</translation>
    </message>
    <message>
        <source>The server rejected the username or password.</source>
        <translation>Der Server hat den Benutzernamen oder das Passwort abgelehnt.</translation>
    </message>
    <message>
        <source>Could not find a CalDAV account on that server. Check the URL.</source>
        <translation>Auf diesem Server wurde kein CalDAV-Konto gefunden. Prüfen Sie die URL.</translation>
    </message>
    <message>
        <source>Could not reach the server: %1</source>
        <translation>Der Server ist nicht erreichbar: %1</translation>
    </message>
    <message>
        <source>Lost connection during calendar-home-set discovery: %1</source>
        <translation>Verbindung bei der Suche nach dem calendar-home-set verloren: %1</translation>
    </message>
    <message>
        <source>Server returned HTTP %1 during home-set discovery.</source>
        <translation>Der Server hat bei der Suche nach dem Home-Set HTTP %1 zurückgegeben.</translation>
    </message>
    <message>
        <source>Lost connection during calendar enumeration: %1</source>
        <translation>Verbindung beim Auflisten der Kalender verloren: %1</translation>
    </message>
    <message>
        <source>Server returned HTTP %1 during calendar enumeration.</source>
        <translation>Der Server hat beim Auflisten der Kalender HTTP %1 zurückgegeben.</translation>
    </message>
    <message>
        <source>No calendars found at the discovered home set.</source>
        <translation>Im gefundenen Home-Set gibt es keine Kalender.</translation>
    </message>
    <message>
        <source>%1 asked for the password, but it is not the server you entered, so the password was not sent there.</source>
        <translation>%1 hat nach dem Passwort gefragt, ist aber nicht der Server, den Sie eingegeben haben; deshalb wurde das Passwort nicht dorthin gesendet.</translation>
    </message>
</context>
<context>
    <name>CalDavSyncClient</name>
    <message>
        <source>Network error: %1</source>
        <translation>Netzwerkfehler: %1</translation>
    </message>
    <message>
        <source>Server returned HTTP %1 during ctag check</source>
        <translation>Der Server hat bei der ctag-Prüfung HTTP %1 zurückgegeben</translation>
    </message>
    <message>
        <source>Server returned HTTP %1</source>
        <translation>Der Server hat HTTP %1 zurückgegeben</translation>
    </message>
    <message>
        <source>The events of &quot;%1&quot; could not be stored on this computer.</source>
        <translation>Die Termine von „%1“ konnten nicht auf diesem Computer gespeichert werden.</translation>
    </message>
    <message>
        <source>Push error: %1</source>
        <translation>Fehler beim Hochladen: %1</translation>
    </message>
    <message>
        <source>Server returned HTTP %1 pushing &quot;%2&quot;</source>
        <translation>Der Server hat beim Hochladen von „%2“ HTTP %1 zurückgegeben</translation>
    </message>
    <message>
        <source>The tasks of &quot;%1&quot; could not be stored on this computer.</source>
        <translation>Die Aufgaben von „%1“ konnten nicht auf diesem Computer gespeichert werden.</translation>
    </message>
    <message>
        <source>Task push error: %1</source>
        <translation>Fehler beim Hochladen der Aufgabe: %1</translation>
    </message>
    <message>
        <source>Server returned HTTP %1 pushing task &quot;%2&quot;</source>
        <translation>Der Server hat beim Hochladen der Aufgabe „%2“ HTTP %1 zurückgegeben</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was moved to your local task list: this calendar does not accept tasks. Task support has been turned off for it.</source>
        <translation>„%1“ wurde in Ihre lokale Aufgabenliste verschoben: Dieser Kalender nimmt keine Aufgaben an. Die Aufgabenunterstützung wurde für ihn ausgeschaltet.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was rejected: this calendar does not accept tasks. Task support has been turned off for it.</source>
        <translation>„%1“ wurde abgelehnt: Dieser Kalender nimmt keine Aufgaben an. Die Aufgabenunterstützung wurde für ihn ausgeschaltet.</translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) could not be synced: %1</source>
        <translation>
            <numerusform>%n Eintrag konnte nicht synchronisiert werden: %1</numerusform>
            <numerusform>%n Einträge konnten nicht synchronisiert werden: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>The server did not answer as a CalDAV server (%1).</source>
        <translation>Der Server hat nicht wie ein CalDAV-Server geantwortet (%1).</translation>
    </message>
    <message>
        <source>The calendar &quot;%1&quot; is gone from the server. Its events and tasks stay on this computer.</source>
        <translation>Der Kalender „%1“ ist auf dem Server nicht mehr vorhanden. Seine Termine und Aufgaben bleiben auf diesem Computer.</translation>
    </message>
    <message numerus="yes">
        <source>The server listed the calendar &quot;%1&quot; as empty, so its %n event(s) stay on this computer. If it was emptied on purpose, Force Full Sync removes them here too.</source>
        <translation>
            <numerusform>Der Server hat den Kalender „%1“ als leer aufgeführt, daher bleibt sein %n Termin auf diesem Computer. Wurde er absichtlich geleert, entfernt „Vollständige Synchronisierung erzwingen“ ihn auch hier.</numerusform>
            <numerusform>Der Server hat den Kalender „%1“ als leer aufgeführt, daher bleiben seine %n Termine auf diesem Computer. Wurde er absichtlich geleert, entfernt „Vollständige Synchronisierung erzwingen“ sie auch hier.</numerusform>
        </translation>
    </message>
    <message>
        <source>The server did not confirm that it stored &quot;%1&quot;.</source>
        <translation>Der Server hat nicht bestätigt, dass er „%1“ gespeichert hat.</translation>
    </message>
    <message numerus="yes">
        <source>The server listed the calendar &quot;%1&quot; without tasks, so its %n task(s) stay on this computer. If they were removed on purpose, Force Full Sync removes them here too.</source>
        <translation>
            <numerusform>Der Server hat den Kalender „%1“ ohne Aufgaben aufgeführt, daher bleibt seine %n Aufgabe auf diesem Computer. Wurde sie absichtlich entfernt, entfernt „Vollständige Synchronisierung erzwingen“ sie auch hier.</numerusform>
            <numerusform>Der Server hat den Kalender „%1“ ohne Aufgaben aufgeführt, daher bleiben seine %n Aufgaben auf diesem Computer. Wurden sie absichtlich entfernt, entfernt „Vollständige Synchronisierung erzwingen“ sie auch hier.</numerusform>
        </translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be stored on this computer.</source>
        <translation>„%1“ konnte auf diesem Computer nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is on the server twice; only one copy is shown here.</source>
        <translation>„%1“ liegt zweimal auf dem Server; hier wird nur eine Kopie angezeigt.</translation>
    </message>
</context>
<context>
    <name>CalendarDeleteConfirm</name>
    <message>
        <source>Delete &quot;%1&quot; and all of its events?</source>
        <translation>„%1“ und alle seine Termine löschen?</translation>
    </message>
    <message numerus="yes">
        <source>This calendar contains %n event(s).</source>
        <translation>
            <numerusform>Dieser Kalender enthält %n Termin.</numerusform>
            <numerusform>Dieser Kalender enthält %n Termine.</numerusform>
        </translation>
    </message>
    <message>
        <source>This will delete the calendar from the CalDAV server for everyone with access.</source>
        <translation>Dadurch wird der Kalender für alle mit Zugriff vom CalDAV-Server gelöscht.</translation>
    </message>
    <message>
        <source>This will delete the calendar from your Orvessa account, on your other devices too.</source>
        <translation>Dadurch wird der Kalender aus Ihrem Orvessa-Konto gelöscht, auch auf Ihren anderen Geräten.</translation>
    </message>
    <message>
        <source>Delete Calendar?</source>
        <translation>Kalender löschen?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation>Sind Sie sicher?</translation>
    </message>
    <message>
        <source>Type DELETE to permanently delete &quot;%1&quot;. This cannot be undone.</source>
        <translation>Geben Sie DELETE ein, um „%1“ endgültig zu löschen. Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
        <source>Type DELETE</source>
        <translation>DELETE eingeben</translation>
    </message>
    <message>
        <source>Delete Permanently</source>
        <translation>Endgültig löschen</translation>
    </message>
</context>
<context>
    <name>CalendarFormDialog</name>
    <message>
        <source>Add Calendar</source>
        <translation>Kalender hinzufügen</translation>
    </message>
    <message>
        <source>Add Calendar to %1</source>
        <translation>Kalender zu %1 hinzufügen</translation>
    </message>
    <message>
        <source>Edit Calendar</source>
        <translation>Kalender bearbeiten</translation>
    </message>
    <message>
        <source>Create a new calendar on the CalDAV server. The server must allow MKCALENDAR for your user; if it refuses, the calendar will not be created.</source>
        <translation>Legt einen neuen Kalender auf dem CalDAV-Server an. Der Server muss MKCALENDAR für Ihren Benutzer erlauben; lehnt er ab, wird der Kalender nicht angelegt.</translation>
    </message>
    <message>
        <source>e.g. Personal, Work, Family</source>
        <translation>z. B. Privat, Arbeit, Familie</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <translation>&amp;Farbe:</translation>
    </message>
    <message>
        <source>Allow tasks on this calendar</source>
        <translation>Aufgaben in diesem Kalender erlauben</translation>
    </message>
    <message>
        <source>Store tasks here even if the server doesn&apos;t advertise task support. Enable only if your provider (such as Fastmail) accepts tasks.</source>
        <translation>Aufgaben hier speichern, auch wenn der Server keine Aufgaben anbietet. Nur einschalten, wenn Ihr Anbieter (etwa Fastmail) Aufgaben annimmt.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>Pick a calendar color</source>
        <translation>Kalenderfarbe wählen</translation>
    </message>
    <message>
        <source>Name required</source>
        <translation>Name erforderlich</translation>
    </message>
    <message>
        <source>Please enter a name for the calendar.</source>
        <translation>Bitte geben Sie einen Namen für den Kalender ein.</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Datenbankfehler</translation>
    </message>
    <message>
        <source>Could not create the local account row.</source>
        <translation>Das lokale Konto konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Could not save the calendar.</source>
        <translation>Der Kalender konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Missing password</source>
        <translation>Passwort fehlt</translation>
    </message>
    <message>
        <source>No saved password for this account. Edit the account first to re-enter your credentials.</source>
        <translation>Für dieses Konto ist kein Passwort gespeichert. Bearbeiten Sie zuerst das Konto, um Ihre Zugangsdaten erneut einzugeben.</translation>
    </message>
    <message>
        <source>Checking whether this calendar accepts tasks…</source>
        <translation>Es wird geprüft, ob dieser Kalender Aufgaben annimmt…</translation>
    </message>
    <message>
        <source>Couldn&apos;t verify task support: %1</source>
        <translation>Aufgabenunterstützung konnte nicht geprüft werden: %1</translation>
    </message>
    <message>
        <source>This calendar does not accept tasks (server returned HTTP %1).</source>
        <translation>Dieser Kalender nimmt keine Aufgaben an (der Server hat HTTP %1 zurückgegeben).</translation>
    </message>
    <message>
        <source>Test task left on the server</source>
        <translation>Testaufgabe auf dem Server verblieben</translation>
    </message>
    <message>
        <source>This calendar accepts tasks, but the test task &quot;Orvessa task-support check&quot; could not be deleted again (%1). Delete it in another calendar app if it shows up:
%2</source>
        <translation>Dieser Kalender nimmt Aufgaben an, aber die Testaufgabe „Orvessa task-support check“ ließ sich nicht wieder löschen (%1). Löschen Sie sie in einem anderen Kalenderprogramm, falls sie dort erscheint:
%2</translation>
    </message>
    <message>
        <source>Creating calendar on server…</source>
        <translation>Kalender wird auf dem Server angelegt…</translation>
    </message>
    <message>
        <source>Network error: %1</source>
        <translation>Netzwerkfehler: %1</translation>
    </message>
    <message>
        <source>Server refused (HTTP %1). Your account may not have permission to create calendars on this server.</source>
        <translation>Der Server hat abgelehnt (HTTP %1). Ihr Konto darf auf diesem Server möglicherweise keine Kalender anlegen.</translation>
    </message>
    <message>
        <source>Server returned success but the new calendar isn&apos;t reachable. This server may not support MKCALENDAR.</source>
        <translation>Der Server meldete Erfolg, aber der neue Kalender ist nicht erreichbar. Dieser Server unterstützt MKCALENDAR möglicherweise nicht.</translation>
    </message>
    <message>
        <source>Created on server, but couldn&apos;t save locally. Run sync to recover.</source>
        <translation>Auf dem Server angelegt, aber lokal nicht gespeichert. Synchronisieren Sie, um das zu beheben.</translation>
    </message>
    <message>
        <source>Account missing</source>
        <translation>Konto fehlt</translation>
    </message>
    <message>
        <source>Could not find the parent account.</source>
        <translation>Das zugehörige Konto wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Saving changes to server…</source>
        <translation>Änderungen werden auf dem Server gespeichert…</translation>
    </message>
    <message>
        <source>Server refused (HTTP %1). You may not have permission to rename or recolour this calendar.</source>
        <translation>Der Server hat abgelehnt (HTTP %1). Sie dürfen diesen Kalender möglicherweise nicht umbenennen oder umfärben.</translation>
    </message>
    <message>
        <source>Saved on server, but couldn&apos;t update locally.</source>
        <translation>Auf dem Server gespeichert, aber lokal nicht aktualisiert.</translation>
    </message>
    <message>
        <source>HTTP %1</source>
        <translation>HTTP %1</translation>
    </message>
</context>
<context>
    <name>CardText</name>
    <message>
        <source>Unknown calendar</source>
        <translation>Unbekannter Kalender</translation>
    </message>
</context>
<context>
    <name>CommandPalette</name>
    <message>
        <source>Find an event or run a command — today, goto, view, new, resync…</source>
        <translation>Termin suchen oder Befehl ausführen — today, goto, view, new, resync…</translation>
    </message>
    <message>
        <source>today</source>
        <translation>today</translation>
    </message>
    <message>
        <source>Snap the calendar to today</source>
        <translation>Kalender auf heute setzen</translation>
    </message>
    <message>
        <source>goto YYYY-MM-DD</source>
        <translation>goto JJJJ-MM-TT</translation>
    </message>
    <message>
        <source>Jump to a specific date in Day view</source>
        <translation>In der Tagesansicht zu einem Datum springen</translation>
    </message>
    <message>
        <source>view &lt;mode|name&gt;</source>
        <translation>view &lt;Modus|Name&gt;</translation>
    </message>
    <message>
        <source>Switch view mode (day/week/grid/month/year) or active calendar group</source>
        <translation>Ansicht (day/week/grid/month/year) oder aktive Kalendergruppe wechseln</translation>
    </message>
    <message>
        <source>new &lt;event description&gt;</source>
        <translation>new &lt;Terminbeschreibung&gt;</translation>
    </message>
    <message>
        <source>Quick-add an event using the NL parser</source>
        <translation>Termin per Schnelleingabe in natürlicher Sprache anlegen</translation>
    </message>
    <message>
        <source>resync</source>
        <translation>resync</translation>
    </message>
    <message>
        <source>Pull + push every CalDAV calendar</source>
        <translation>Alle CalDAV-Kalender abrufen und senden</translation>
    </message>
    <message>
        <source>notifytest</source>
        <translation>notifytest</translation>
    </message>
    <message>
        <source>Fire a test tray notification (verifies the pipeline)</source>
        <translation>Testbenachrichtigung senden (prüft die Zustellung)</translation>
    </message>
    <message>
        <source>Switch to Day view</source>
        <translation>Zur Tagesansicht wechseln</translation>
    </message>
    <message>
        <source>Switch to Week view (locale-bracketed 7 days)</source>
        <translation>Zur Wochenansicht wechseln (7 Tage ab dem regionalen Wochenbeginn)</translation>
    </message>
    <message>
        <source>Switch to Days view (sliding window)</source>
        <translation>Zur Ansicht „Tage“ wechseln (gleitender Zeitraum)</translation>
    </message>
    <message>
        <source>Switch to Grid view</source>
        <translation>Zur Rasteransicht wechseln</translation>
    </message>
    <message>
        <source>Switch to Month view</source>
        <translation>Zur Monatsansicht wechseln</translation>
    </message>
    <message>
        <source>Switch to Year view</source>
        <translation>Zur Jahresansicht wechseln</translation>
    </message>
    <message>
        <source>Days view, 3-day sliding window</source>
        <translation>Ansicht „Tage“, gleitend über 3 Tage</translation>
    </message>
    <message>
        <source>Days view, 5-day sliding window</source>
        <translation>Ansicht „Tage“, gleitend über 5 Tage</translation>
    </message>
    <message>
        <source>Days view, 10-day medium-term horizon</source>
        <translation>Ansicht „Tage“, 10 Tage im Voraus</translation>
    </message>
    <message>
        <source>Days view, 14-day fortnight horizon</source>
        <translation>Ansicht „Tage“, 14 Tage (zwei Wochen)</translation>
    </message>
    <message>
        <source>Event: %1   —   %2 · %3</source>
        <translation>Termin: %1   —   %2 · %3</translation>
    </message>
    <message>
        <source>(Untitled)</source>
        <translation>(Ohne Titel)</translation>
    </message>
    <message>
        <source>all-day</source>
        <translation>ganztägig</translation>
    </message>
</context>
<context>
    <name>ConflictResolutionDialog</name>
    <message>
        <source>(Untitled)</source>
        <translation>(Ohne Titel)</translation>
    </message>
    <message>
        <source>Keep local</source>
        <translation>Lokale behalten</translation>
    </message>
    <message>
        <source>Use server version</source>
        <translation>Serverversion verwenden</translation>
    </message>
    <message>
        <source>Decide later</source>
        <translation>Später entscheiden</translation>
    </message>
    <message>
        <source>Sync conflicts</source>
        <translation>Synchronisationskonflikte</translation>
    </message>
    <message>
        <source>These events were edited both locally and on the server. Pick which version to keep for each one.</source>
        <translation>Diese Termine wurden sowohl hier als auch auf dem Server bearbeitet. Wählen Sie für jeden, welche Version bleiben soll.</translation>
    </message>
    <message>
        <source>No conflicts. Run a sync to detect any.</source>
        <translation>Keine Konflikte. Synchronisieren Sie, um welche zu finden.</translation>
    </message>
    <message>
        <source>Conflict: %1</source>
        <translation>Konflikt: %1</translation>
    </message>
    <message>
        <source>Your version (local)</source>
        <translation>Ihre Version (lokal)</translation>
    </message>
    <message>
        <source>Server version</source>
        <translation>Serverversion</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>The data folder %1 does not exist and could not be made.</source>
        <translation>Der Datenordner %1 existiert nicht und konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a database file.</source>
        <translation>%1 ist ein Ordner, keine Datenbankdatei.</translation>
    </message>
    <message>
        <source>Another Orvessa Calendar (process %1) is using the calendar in this data folder. Quit it, then start again.</source>
        <translation>Ein anderes Orvessa Calendar (Prozess %1) verwendet den Kalender in diesem Datenordner. Beenden Sie es und starten Sie dann erneut.</translation>
    </message>
    <message>
        <source>The data folder %1 cannot be written.</source>
        <translation>In den Datenordner %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The database file %1 cannot be read: its permissions do not let you.</source>
        <translation>Die Datenbankdatei %1 kann nicht gelesen werden: Ihre Berechtigungen lassen es nicht zu.</translation>
    </message>
    <message>
        <source>The database file %1 is read-only: make it writable for your user.</source>
        <translation>Die Datenbankdatei %1 ist schreibgeschützt: Machen Sie sie für Ihren Benutzer beschreibbar.</translation>
    </message>
    <message>
        <source>The database&apos;s log file %1 is read-only: make it writable for your user, as the database file is.</source>
        <translation>Die Protokolldatei der Datenbank %1 ist schreibgeschützt: Machen Sie sie wie die Datenbankdatei für Ihren Benutzer beschreibbar.</translation>
    </message>
    <message>
        <source>%1 is not a database, or it is damaged beyond reading.</source>
        <translation>%1 ist keine Datenbank oder so beschädigt, dass sie nicht gelesen werden kann.</translation>
    </message>
    <message>
        <source>The database file %1 is damaged.</source>
        <translation>Die Datenbankdatei %1 ist beschädigt.</translation>
    </message>
    <message>
        <source>The disk that holds %1 is full.</source>
        <translation>Das Laufwerk mit %1 ist voll.</translation>
    </message>
    <message>
        <source>Another program keeps %1 locked.</source>
        <translation>Ein anderes Programm hält %1 gesperrt.</translation>
    </message>
    <message>
        <source>%1 cannot be opened.</source>
        <translation>%1 kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The disk could not read or write %1.</source>
        <translation>Das Laufwerk konnte %1 nicht lesen oder schreiben.</translation>
    </message>
    <message>
        <source>SQLite reported: %1</source>
        <translation>SQLite meldete: %1</translation>
    </message>
    <message>
        <source>The program&apos;s SQL driver does not use its own SQLite library.</source>
        <translation>Der SQL-Treiber des Programms verwendet nicht dessen eigene SQLite-Bibliothek.</translation>
    </message>
    <message>
        <source>%1 holds another program&apos;s database, not a calendar. It was left as it is; move it elsewhere to start with a new calendar.</source>
        <translation>%1 enthält die Datenbank eines anderen Programms, keinen Kalender. Sie wurde unverändert gelassen; verschieben Sie sie an einen anderen Ort, um mit einem neuen Kalender zu beginnen.</translation>
    </message>
    <message>
        <source>The calendar database could not be brought up to date.</source>
        <translation>Die Kalenderdatenbank konnte nicht auf den aktuellen Stand gebracht werden.</translation>
    </message>
    <message>
        <source>The calendar database could not be brought up to date (step %1): %2</source>
        <translation>Die Kalenderdatenbank konnte nicht auf den aktuellen Stand gebracht werden (Schritt %1): %2</translation>
    </message>
</context>
<context>
    <name>DateTimePicker</name>
    <message>
        <source>%1 min</source>
        <translation>%1 Min.</translation>
    </message>
    <message>
        <source>%1 hr %2 min</source>
        <translation>%1 Std. %2 Min.</translation>
    </message>
    <message>
        <source>%1 hr</source>
        <translation>%1 Std.</translation>
    </message>
</context>
<context>
    <name>DetachedAgendaWindow</name>
    <message>
        <source>Agenda — Orvessa Calendar</source>
        <translation>Agenda — Orvessa Kalender</translation>
    </message>
</context>
<context>
    <name>DetachedRemindersWindow</name>
    <message>
        <source>Reminders — Orvessa Calendar</source>
        <translation>Erinnerungen — Orvessa Kalender</translation>
    </message>
</context>
<context>
    <name>DetachedTasksWindow</name>
    <message>
        <source>Tasks — Orvessa Calendar</source>
        <translation>Aufgaben — Orvessa Kalender</translation>
    </message>
</context>
<context>
    <name>EditorFrame</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>EventActions</name>
    <message>
        <source>Edit…</source>
        <translation>Bearbeiten…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Edit filter &quot;%1&quot;…</source>
        <translation>Filter „%1“ bearbeiten…</translation>
    </message>
    <message>
        <source>Create Filter from Event…</source>
        <translation>Filter aus Termin erstellen…</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot; and all its occurrences? You can undo with %2.</source>
        <translation>„%1“ und alle Wiederholungen löschen? Sie können das mit %2 rückgängig machen.</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? You can undo with %2.</source>
        <translation>„%1“ löschen? Sie können das mit %2 rückgängig machen.</translation>
    </message>
    <message>
        <source>Delete event?</source>
        <translation>Termin löschen?</translation>
    </message>
    <message>
        <source>Could not delete the event.</source>
        <translation>Der Termin konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Deleted &quot;%1&quot;</source>
        <translation>„%1“ gelöscht</translation>
    </message>
    <message>
        <source>Moved &quot;%1&quot;</source>
        <translation>„%1“ verschoben</translation>
    </message>
    <message>
        <source>Resized &quot;%1&quot;</source>
        <translation>Dauer von „%1“ geändert</translation>
    </message>
    <message>
        <source>Could not save the change.</source>
        <translation>Die Änderung konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
</context>
<context>
    <name>EventDetailsPopover</name>
    <message>
        <source>All-day</source>
        <translation>Ganztägig</translation>
    </message>
    <message>
        <source>Edit…</source>
        <translation>Bearbeiten…</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>(Untitled)</source>
        <translation>(Ohne Titel)</translation>
    </message>
    <message>
        <source>(Untitled task)</source>
        <translation>(Aufgabe ohne Titel)</translation>
    </message>
    <message>
        <source>Linked task:</source>
        <translation>Verknüpfte Aufgabe:</translation>
    </message>
    <message>
        <source>Organizer: %1</source>
        <translation>Organisator: %1</translation>
    </message>
    <message>
        <source>%1 (copy)</source>
        <translation>%1 (Kopie)</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Termin</translation>
    </message>
    <message>
        <source>Could not duplicate the event.</source>
        <translation>Der Termin konnte nicht dupliziert werden.</translation>
    </message>
</context>
<context>
    <name>EventFormDialog</name>
    <message>
        <source>At time of event</source>
        <translation>Zum Zeitpunkt des Termins</translation>
    </message>
    <message>
        <source>5 minutes before</source>
        <translation>5 Minuten vorher</translation>
    </message>
    <message>
        <source>10 minutes before</source>
        <translation>10 Minuten vorher</translation>
    </message>
    <message>
        <source>15 minutes before</source>
        <translation>15 Minuten vorher</translation>
    </message>
    <message>
        <source>30 minutes before</source>
        <translation>30 Minuten vorher</translation>
    </message>
    <message>
        <source>1 hour before</source>
        <translation>1 Stunde vorher</translation>
    </message>
    <message>
        <source>2 hours before</source>
        <translation>2 Stunden vorher</translation>
    </message>
    <message>
        <source>1 day before</source>
        <translation>1 Tag vorher</translation>
    </message>
    <message>
        <source>2 days before</source>
        <translation>2 Tage vorher</translation>
    </message>
    <message>
        <source>1 week before</source>
        <translation>1 Woche vorher</translation>
    </message>
    <message>
        <source>%1 minutes before</source>
        <translation>%1 Minuten vorher</translation>
    </message>
    <message>
        <source>%1 days before</source>
        <translation>%1 Tage vorher</translation>
    </message>
    <message>
        <source>%1 hours before</source>
        <translation>%1 Stunden vorher</translation>
    </message>
    <message>
        <source>Going</source>
        <translation>Zugesagt</translation>
    </message>
    <message>
        <source>Declined</source>
        <translation>Abgesagt</translation>
    </message>
    <message>
        <source>Maybe</source>
        <translation>Vielleicht</translation>
    </message>
    <message>
        <source>Delegated</source>
        <translation>Delegiert</translation>
    </message>
    <message>
        <source>No response</source>
        <translation>Keine Antwort</translation>
    </message>
    <message>
        <source>New Event</source>
        <translation>Neuer Termin</translation>
    </message>
    <message>
        <source>Edit Event</source>
        <translation>Termin bearbeiten</translation>
    </message>
    <message>
        <source>Edit event</source>
        <translation>Termin bearbeiten</translation>
    </message>
    <message>
        <source>New event</source>
        <translation>Neuer Termin</translation>
    </message>
    <message>
        <source>From template…</source>
        <translation>Aus Vorlage…</translation>
    </message>
    <message>
        <source>Update the details below and save to apply.</source>
        <translation>Ändern Sie die Angaben unten und speichern Sie, um sie zu übernehmen.</translation>
    </message>
    <message>
        <source>Fill in the basics. Start time and calendar are required.</source>
        <translation>Füllen Sie das Wichtigste aus. Beginn und Kalender sind Pflichtangaben.</translation>
    </message>
    <message>
        <source>Team sync, Dentist appointment…</source>
        <translation>Team-Abstimmung, Zahnarzttermin…</translation>
    </message>
    <message>
        <source>&amp;Title</source>
        <translation>&amp;Titel</translation>
    </message>
    <message>
        <source>&amp;Calendar</source>
        <translation>&amp;Kalender</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>&amp;Starts</source>
        <translation>&amp;Beginn</translation>
    </message>
    <message>
        <source>&amp;Ends</source>
        <translation>&amp;Ende</translation>
    </message>
    <message>
        <source>All day</source>
        <translation>Ganztägig</translation>
    </message>
    <message>
        <source>&amp;Repeats</source>
        <translation>&amp;Wiederholung</translation>
    </message>
    <message>
        <source>+ Add reminder</source>
        <translation>+ Erinnerung hinzufügen</translation>
    </message>
    <message>
        <source>Re&amp;minders</source>
        <translation>E&amp;rinnerungen</translation>
    </message>
    <message>
        <source>Address, room, or video link</source>
        <translation>Adresse, Raum oder Videolink</translation>
    </message>
    <message>
        <source>&amp;Location</source>
        <translation>&amp;Ort</translation>
    </message>
    <message>
        <source>Notes, agenda, links…</source>
        <translation>Notizen, Tagesordnung, Links…</translation>
    </message>
    <message>
        <source>&amp;Notes</source>
        <translation>&amp;Notizen</translation>
    </message>
    <message>
        <source>+ Add attendee</source>
        <translation>+ Teilnehmer hinzufügen</translation>
    </message>
    <message>
        <source>Attendees</source>
        <translation>Teilnehmer</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Änderungen speichern</translation>
    </message>
    <message>
        <source>Create event</source>
        <translation>Termin erstellen</translation>
    </message>
    <message>
        <source>Use calendar color</source>
        <translation>Kalenderfarbe verwenden</translation>
    </message>
    <message>
        <source>Inheriting calendar color (%1). Click to override.</source>
        <translation>Übernimmt die Kalenderfarbe (%1). Zum Überschreiben klicken.</translation>
    </message>
    <message>
        <source>Custom color (%1). Click to change.</source>
        <translation>Eigene Farbe (%1). Zum Ändern klicken.</translation>
    </message>
    <message>
        <source>Event color</source>
        <translation>Terminfarbe</translation>
    </message>
    <message>
        <source>Does not repeat</source>
        <translation>Keine Wiederholung</translation>
    </message>
    <message>
        <source>Remove reminder</source>
        <translation>Erinnerung entfernen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>name@example.com</source>
        <translation>name@example.com</translation>
    </message>
    <message>
        <source>Remove attendee</source>
        <translation>Teilnehmer entfernen</translation>
    </message>
    <message>
        <source>No templates</source>
        <translation>Keine Vorlagen</translation>
    </message>
    <message>
        <source>You haven&apos;t created any event templates yet. Open Tools → Manage Templates to create one.</source>
        <translation>Sie haben noch keine Terminvorlagen erstellt. Öffnen Sie Extras → Vorlagen verwalten, um eine zu erstellen.</translation>
    </message>
    <message>
        <source>Title required</source>
        <translation>Titel erforderlich</translation>
    </message>
    <message>
        <source>Please enter a title for the event.</source>
        <translation>Bitte geben Sie einen Titel für den Termin ein.</translation>
    </message>
    <message>
        <source>No calendars</source>
        <translation>Keine Kalender</translation>
    </message>
    <message>
        <source>Create a calendar first.</source>
        <translation>Erstellen Sie zuerst einen Kalender.</translation>
    </message>
    <message>
        <source>End before start</source>
        <translation>Ende vor Beginn</translation>
    </message>
    <message>
        <source>The end time is earlier than the start time.</source>
        <translation>Das Ende liegt vor dem Beginn.</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Datenbankfehler</translation>
    </message>
    <message>
        <source>Could not save the event.</source>
        <translation>Der Termin konnte nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>FilterFormDialog</name>
    <message>
        <source>Add Filter</source>
        <translation>Filter hinzufügen</translation>
    </message>
    <message>
        <source>Edit Filter</source>
        <translation>Filter bearbeiten</translation>
    </message>
    <message>
        <source>Edit filter</source>
        <translation>Filter bearbeiten</translation>
    </message>
    <message>
        <source>New filter</source>
        <translation>Neuer Filter</translation>
    </message>
    <message>
        <source>Filters hide or dim events that match — they don&apos;t delete anything, and you can toggle the whole set off from the filters pill in the status bar.</source>
        <translation>Filter blenden passende Termine aus oder ab – sie löschen nichts, und Sie können alle Filter zusammen über die Filter-Schaltfläche in der Statusleiste ausschalten.</translation>
    </message>
    <message>
        <source>Hide standups, Dim birthdays…</source>
        <translation>Stand-ups ausblenden, Geburtstage abblenden…</translation>
    </message>
    <message>
        <source>&amp;Name</source>
        <translation>&amp;Name</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Hide completely</source>
        <translation>Vollständig ausblenden</translation>
    </message>
    <message>
        <source>Dim (still visible, faded)</source>
        <translation>Abblenden (weiter sichtbar, blasser)</translation>
    </message>
    <message>
        <source>&amp;Action</source>
        <translation>&amp;Aktion</translation>
    </message>
    <message>
        <source>Suppress reminders for matched events</source>
        <translation>Erinnerungen für passende Termine unterdrücken</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Aktiviert</translation>
    </message>
    <message>
        <source>Apply to calendars</source>
        <translation>Auf Kalender anwenden</translation>
    </message>
    <message>
        <source>Leave empty to apply to every calendar.</source>
        <translation>Leer lassen, um den Filter auf alle Kalender anzuwenden.</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Änderungen speichern</translation>
    </message>
    <message>
        <source>Create filter</source>
        <translation>Filter erstellen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Title contains</source>
        <translation>Titel enthält</translation>
    </message>
    <message>
        <source>e.g. standup, lunch, 1:1 — comma separated</source>
        <translation>z. B. Stand-up, Mittagessen, 1:1 – durch Kommas getrennt</translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation>Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Exact start time</source>
        <translation>Genaue Beginnzeit</translation>
    </message>
    <message>
        <source>Time range</source>
        <translation>Zeitraum</translation>
    </message>
    <message>
        <source>to</source>
        <translation>bis</translation>
    </message>
    <message>
        <source>Days of week (empty = every day)</source>
        <translation>Wochentage (leer = jeden Tag)</translation>
    </message>
    <message>
        <source>Recurring events only</source>
        <translation>Nur wiederkehrende Termine</translation>
    </message>
    <message>
        <source>Filtering this specific event:</source>
        <translation>Dieser Filter gilt für den Termin:</translation>
    </message>
    <message>
        <source>(Right-click an event and choose &quot;Create Filter from Event&quot; to create a specific-event filter.)</source>
        <translation>(Klicken Sie mit der rechten Maustaste auf einen Termin und wählen Sie „Filter aus Termin erstellen“, um einen Filter für einen bestimmten Termin anzulegen.)</translation>
    </message>
    <message>
        <source>Matches every all-day event in the selected calendars.</source>
        <translation>Trifft auf alle ganztägigen Termine in den ausgewählten Kalendern zu.</translation>
    </message>
    <message>
        <source>Only recurring all-day events</source>
        <translation>Nur wiederkehrende ganztägige Termine</translation>
    </message>
    <message>
        <source>(Untitled event)</source>
        <translation>(Termin ohne Titel)</translation>
    </message>
    <message>
        <source>(Event no longer exists)</source>
        <translation>(Termin existiert nicht mehr)</translation>
    </message>
    <message>
        <source>Removed calendar</source>
        <translation>Entfernter Kalender</translation>
    </message>
    <message>
        <source>This calendar no longer exists. Untick it to stop limiting the rule to it.</source>
        <translation>Diesen Kalender gibt es nicht mehr. Entfernen Sie das Häkchen, damit die Regel nicht mehr auf ihn beschränkt ist.</translation>
    </message>
    <message>
        <source>%1 (hidden)</source>
        <translation>%1 (ausgeblendet)</translation>
    </message>
    <message>
        <source>This calendar is hidden, so its events are not shown.</source>
        <translation>Dieser Kalender ist ausgeblendet, daher werden seine Termine nicht angezeigt.</translation>
    </message>
    <message>
        <source>%1 (removed)</source>
        <translation>%1 (entfernt)</translation>
    </message>
    <message>
        <source>Name required</source>
        <translation>Name erforderlich</translation>
    </message>
    <message>
        <source>Please enter a name for the filter.</source>
        <translation>Bitte geben Sie einen Namen für den Filter ein.</translation>
    </message>
    <message>
        <source>No patterns</source>
        <translation>Keine Suchbegriffe</translation>
    </message>
    <message>
        <source>Add at least one phrase to &quot;Title contains&quot;.</source>
        <translation>Fügen Sie bei „Titel enthält“ mindestens einen Begriff hinzu.</translation>
    </message>
    <message>
        <source>No event selected</source>
        <translation>Kein Termin ausgewählt</translation>
    </message>
    <message>
        <source>Specific-event filters need to be created from an event&apos;s right-click menu — that&apos;s how the rule learns which event to match.</source>
        <translation>Filter für einen bestimmten Termin müssen über das Kontextmenü eines Termins erstellt werden – so erfährt die Regel, auf welchen Termin sie zutrifft.</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Datenbankfehler</translation>
    </message>
    <message>
        <source>Could not save the filter.</source>
        <translation>Der Filter konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>No events in the next 30 days to preview against.</source>
        <translation>In den nächsten 30 Tagen gibt es keine Termine für eine Vorschau.</translation>
    </message>
    <message>
        <source>hide</source>
        <translation>ausblenden</translation>
    </message>
    <message>
        <source>dim</source>
        <translation>abblenden</translation>
    </message>
    <message>
        <source>(Untitled)</source>
        <translation>(Ohne Titel)</translation>
    </message>
    <message>
        <source>Would %1 %2 of %3 events in the next 30 days.</source>
        <translation>Dieser Filter würde %2 von %3 Terminen der nächsten 30 Tage %1.</translation>
    </message>
    <message>
        <source>e.g. %1</source>
        <translation>z. B. %1</translation>
    </message>
</context>
<context>
    <name>Google::AuthService</name>
    <message>
        <source>Google OAuth credentials are not configured in this build. See .env.example.</source>
        <translation>Die OAuth-Zugangsdaten für Google sind in diesem Build nicht eingerichtet. Siehe .env.example.</translation>
    </message>
    <message>
        <source>Could not bind a local port for the Google sign-in callback: %1</source>
        <translation>Für die Rückmeldung der Google-Anmeldung konnte kein lokaler Port geöffnet werden: %1</translation>
    </message>
    <message>
        <source>Could not launch the system browser for Google sign-in.</source>
        <translation>Der Systembrowser für die Google-Anmeldung konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Google denied the sign-in: %1</source>
        <translation>Google hat die Anmeldung abgelehnt: %1</translation>
    </message>
    <message>
        <source>Google did not return an authorization code.</source>
        <translation>Google hat keinen Autorisierungscode zurückgegeben.</translation>
    </message>
    <message>
        <source>Google did not return an access token.</source>
        <translation>Google hat kein Zugriffstoken zurückgegeben.</translation>
    </message>
    <message>
        <source>Google did not return a refresh token. Try removing the app from your Google Account permissions and signing in again.</source>
        <translation>Google hat kein Aktualisierungstoken zurückgegeben. Entfernen Sie die App aus den Berechtigungen Ihres Google-Kontos und melden Sie sich erneut an.</translation>
    </message>
    <message>
        <source>Google OAuth credentials are not configured.</source>
        <translation>Die OAuth-Zugangsdaten für Google sind nicht eingerichtet.</translation>
    </message>
    <message>
        <source>Google&apos;s response had no access_token.</source>
        <translation>Die Antwort von Google enthielt kein access_token.</translation>
    </message>
</context>
<context>
    <name>Google::CalendarClient</name>
    <message>
        <source>No Google access token available.</source>
        <translation>Kein Google-Zugriffstoken vorhanden.</translation>
    </message>
    <message>
        <source>Google&apos;s calendar list could not be read: %1</source>
        <translation>Die Kalenderliste von Google konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Google rejected calendarList.list (HTTP %1): %2</source>
        <translation>Google hat calendarList.list abgelehnt (HTTP %1): %2</translation>
    </message>
    <message>
        <source>Could not reach Google: %1</source>
        <translation>Google ist nicht erreichbar: %1</translation>
    </message>
    <message>
        <source>Google&apos;s events could not be read: %1</source>
        <translation>Die Termine von Google konnten nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Google rejected events.list (HTTP %1): %2</source>
        <translation>Google hat events.list abgelehnt (HTTP %1): %2</translation>
    </message>
    <message>
        <source>No Google access token.</source>
        <translation>Kein Google-Zugriffstoken.</translation>
    </message>
    <message>
        <source>Google rejected events.insert: %1</source>
        <translation>Google hat events.insert abgelehnt: %1</translation>
    </message>
    <message>
        <source>Google rejected events.patch: %1</source>
        <translation>Google hat events.patch abgelehnt: %1</translation>
    </message>
    <message>
        <source>Google rejected events.delete: %1</source>
        <translation>Google hat events.delete abgelehnt: %1</translation>
    </message>
    <message>
        <source>Google rejected events.get: %1</source>
        <translation>Google hat events.get abgelehnt: %1</translation>
    </message>
    <message>
        <source>Google rejected events.instances: %1</source>
        <translation>Google hat events.instances abgelehnt: %1</translation>
    </message>
    <message>
        <source>Google has no occurrence of this series at that time.</source>
        <translation>Google kennt zu dieser Zeit keinen Termin dieser Serie.</translation>
    </message>
    <message>
        <source>Couldn&apos;t read the event back from Google.</source>
        <translation>Der Termin konnte nicht erneut von Google gelesen werden.</translation>
    </message>
    <message>
        <source>This event has no guest list to respond to.</source>
        <translation>Dieser Termin hat keine Gästeliste, auf die geantwortet werden kann.</translation>
    </message>
    <message>
        <source>You aren&apos;t on this event&apos;s guest list.</source>
        <translation>Sie stehen nicht auf der Gästeliste dieses Termins.</translation>
    </message>
    <message>
        <source>Google refused the response (HTTP %1).</source>
        <translation>Google hat die Antwort abgelehnt (HTTP %1).</translation>
    </message>
</context>
<context>
    <name>Google::SyncClient</name>
    <message>
        <source>No saved Google credentials. Sign in again.</source>
        <translation>Keine gespeicherten Google-Anmeldedaten. Bitte erneut anmelden.</translation>
    </message>
    <message>
        <source>Google token refresh failed: %1</source>
        <translation>Erneuern des Google-Tokens fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Google would not list the events of &quot;%1&quot; (HTTP 410).</source>
        <translation>Google hat die Termine von „%1“ nicht aufgelistet (HTTP 410).</translation>
    </message>
    <message numerus="yes">
        <source>Google asked to slow down: %n change(s) wait for the next sync.</source>
        <translation>
            <numerusform>Google bittet um weniger Anfragen: %n Änderung wartet auf die nächste Synchronisierung.</numerusform>
            <numerusform>Google bittet um weniger Anfragen: %n Änderungen warten auf die nächste Synchronisierung.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HolidayPickerDialog</name>
    <message>
        <source>Holiday Calendars</source>
        <translation>Feiertagskalender</translation>
    </message>
    <message>
        <source>Subscribe to a country&apos;s public holidays. Feeds are read-only and update automatically. All subscriptions land under the shared &quot;Calendar Subscriptions&quot; account.</source>
        <translation>Abonnieren Sie die gesetzlichen Feiertage eines Landes. Die Feeds sind schreibgeschützt und werden automatisch aktualisiert. Alle Abonnements landen im gemeinsamen Konto „Kalenderabonnements“.</translation>
    </message>
    <message>
        <source>Search by country or region…</source>
        <translation>Nach Land oder Region suchen…</translation>
    </message>
    <message>
        <source>Subscribe</source>
        <translation>Abonnieren</translation>
    </message>
    <message>
        <source>Subscribed</source>
        <translation>Abonniert</translation>
    </message>
    <message>
        <source>No holiday feeds match &quot;%1&quot;.</source>
        <translation>Keine Feiertags-Feeds passen zu „%1“.</translation>
    </message>
    <message>
        <source>Already subscribed</source>
        <translation>Bereits abonniert</translation>
    </message>
    <message>
        <source>You&apos;re already subscribed to &quot;%1&quot;.</source>
        <translation>Sie haben „%1“ bereits abonniert.</translation>
    </message>
    <message>
        <source>%1 Holidays</source>
        <translation>Feiertage %1</translation>
    </message>
    <message>
        <source>Couldn&apos;t subscribe</source>
        <translation>Abonnieren fehlgeschlagen</translation>
    </message>
    <message>
        <source>Couldn&apos;t create the holiday calendar. Try again.</source>
        <translation>Der Feiertagskalender konnte nicht angelegt werden. Versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>IcsImport</name>
    <message>
        <source>Reading events from &quot;%1&quot;…</source>
        <translation>Termine aus „%1“ werden gelesen…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Import events</source>
        <translation>Termine importieren</translation>
    </message>
    <message numerus="yes">
        <source>Saving %n events into %1…</source>
        <translation>
            <numerusform>%n Termin wird in %1 gespeichert…</numerusform>
            <numerusform>%n Termine werden in %1 gespeichert…</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was imported into %1.</source>
        <translation>In %1 wurde nichts importiert.</translation>
    </message>
    <message numerus="yes">
        <source>%n event(s) could not be stored:</source>
        <translation>
            <numerusform>%n Termin konnte nicht gespeichert werden:</numerusform>
            <numerusform>%n Termine konnten nicht gespeichert werden:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>und %n weiterer</numerusform>
            <numerusform>und %n weitere</numerusform>
        </translation>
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
        <source>Import cancelled; nothing was stored.</source>
        <translation>Import abgebrochen; nichts wurde gespeichert.</translation>
    </message>
    <message>
        <source>Nothing to import</source>
        <translation>Nichts zu importieren</translation>
    </message>
    <message>
        <source>No events found in &quot;%1&quot;.</source>
        <translation>In „%1“ wurden keine Termine gefunden.</translation>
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
        <source>Import incomplete</source>
        <translation>Import unvollständig</translation>
    </message>
    <message>
        <source>The import was cancelled, but the events already saved could not be removed again.</source>
        <translation>Der Import wurde abgebrochen, aber die bereits gespeicherten Termine ließen sich nicht wieder entfernen.</translation>
    </message>
    <message numerus="yes">
        <source>Import cancelled; %n event(s) synced meanwhile were kept.</source>
        <translation>
            <numerusform>Import abgebrochen; %n zwischenzeitlich synchronisierter Termin wurde behalten.</numerusform>
            <numerusform>Import abgebrochen; %n zwischenzeitlich synchronisierte Termine wurden behalten.</numerusform>
        </translation>
    </message>
    <message>
        <source>(Untitled)</source>
        <translation>(Ohne Titel)</translation>
    </message>
    <message numerus="yes">
        <source>%n event(s) have a start that could not be read:</source>
        <translation>
            <numerusform>Bei %n Termin konnte der Beginn nicht gelesen werden:</numerusform>
            <numerusform>Bei %n Terminen konnte der Beginn nicht gelesen werden:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The disk is full: %n event(s) could not be stored:</source>
        <translation>
            <numerusform>Das Laufwerk ist voll: %n Termin konnte nicht gespeichert werden:</numerusform>
            <numerusform>Das Laufwerk ist voll: %n Termine konnten nicht gespeichert werden:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>IcsImportChooser</name>
    <message>
        <source>Import events</source>
        <translation>Termine importieren</translation>
    </message>
    <message>
        <source>Import 1 event from &quot;%1&quot; into:</source>
        <translation>1 Termin aus „%1“ importieren in:</translation>
    </message>
    <message>
        <source>Import %1 events from &quot;%2&quot; into:</source>
        <translation>%1 Termine aus „%2“ importieren in:</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
</context>
<context>
    <name>ImportFile</name>
    <message>
        <source>Couldn&apos;t open file</source>
        <translation>Datei konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Not a file</source>
        <translation>Keine Datei</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>Datei zu groß</translation>
    </message>
</context>
<context>
    <name>InvitationsDialog</name>
    <message>
        <source>%1 (all day)</source>
        <translation>%1 (ganztägig)</translation>
    </message>
    <message>
        <source>Going</source>
        <translation>Zugesagt</translation>
    </message>
    <message>
        <source>Declined</source>
        <translation>Abgesagt</translation>
    </message>
    <message>
        <source>Maybe</source>
        <translation>Vielleicht</translation>
    </message>
    <message>
        <source>Delegated</source>
        <translation>Delegiert</translation>
    </message>
    <message>
        <source>No response</source>
        <translation>Keine Antwort</translation>
    </message>
    <message>
        <source>Invitations</source>
        <translation>Einladungen</translation>
    </message>
    <message>
        <source>Response not sent</source>
        <translation>Antwort nicht gesendet</translation>
    </message>
    <message>
        <source>No new invitations. You&apos;re all caught up.</source>
        <translation>Keine neuen Einladungen. Sie sind auf dem neuesten Stand.</translation>
    </message>
    <message>
        <source>Nothing in your history yet.</source>
        <translation>Ihr Verlauf ist noch leer.</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Past</source>
        <translation>Vergangen</translation>
    </message>
    <message>
        <source>(Untitled event)</source>
        <translation>(Termin ohne Titel)</translation>
    </message>
    <message>
        <source>Invited by %1</source>
        <translation>Eingeladen von %1</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Zusagen</translation>
    </message>
    <message>
        <source>Decline</source>
        <translation>Absagen</translation>
    </message>
</context>
<context>
    <name>KeyboardHelpDialog</name>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Next / previous (one mode-stride)</source>
        <translation>Vor / zurück (um einen Ansichtsschritt)</translation>
    </message>
    <message>
        <source>Previous / next week</source>
        <translation>Vorherige / nächste Woche</translation>
    </message>
    <message>
        <source>Next / previous month</source>
        <translation>Nächster / vorheriger Monat</translation>
    </message>
    <message>
        <source>Day / Days / Week / Grid / Month / Year</source>
        <translation>Tag / Tage / Woche / Raster / Monat / Jahr</translation>
    </message>
    <message>
        <source>Days timeline: 3 / 5 / 7 / 10 / 14 days (1 – 5)</source>
        <translation>Ansicht „Tage“: 3 / 5 / 7 / 10 / 14 Tage (1 – 5)</translation>
    </message>
    <message>
        <source>Back / forward through view + date history</source>
        <translation>Zurück / vor im Verlauf von Ansicht und Datum</translation>
    </message>
    <message>
        <source>Calendar groups</source>
        <translation>Kalendergruppen</translation>
    </message>
    <message>
        <source>Activate calendar group 1 – 9</source>
        <translation>Kalendergruppe 1 – 9 aktivieren</translation>
    </message>
    <message>
        <source>Previous / next calendar group</source>
        <translation>Vorherige / nächste Kalendergruppe</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Aktionen</translation>
    </message>
    <message>
        <source>Inside grids</source>
        <translation>In den Rastern</translation>
    </message>
    <message>
        <source>Single click</source>
        <translation>Einfacher Klick</translation>
    </message>
    <message>
        <source>Select event + open details popover</source>
        <translation>Termin auswählen und Details öffnen</translation>
    </message>
    <message>
        <source>Double click</source>
        <translation>Doppelklick</translation>
    </message>
    <message>
        <source>Edit event</source>
        <translation>Termin bearbeiten</translation>
    </message>
    <message>
        <source>Right-click</source>
        <translation>Rechtsklick</translation>
    </message>
    <message>
        <source>Edit / Delete menu</source>
        <translation>Menü Bearbeiten / Löschen</translation>
    </message>
    <message>
        <source>Drag block</source>
        <translation>Block ziehen</translation>
    </message>
    <message>
        <source>Reschedule (snap to 15 min)</source>
        <translation>Verschieben (im 15-Minuten-Raster)</translation>
    </message>
    <message>
        <source>Drag bottom edge</source>
        <translation>Unteren Rand ziehen</translation>
    </message>
    <message>
        <source>Resize end time (snap to 15 min)</source>
        <translation>Ende ändern (im 15-Minuten-Raster)</translation>
    </message>
    <message>
        <source>Ctrl+wheel</source>
        <translation>Strg+Mausrad</translation>
    </message>
    <message>
        <source>Zoom Day / Week timeline</source>
        <translation>Zeitachse von Tag / Woche zoomen</translation>
    </message>
    <message>
        <source>Tab / Shift+Tab</source>
        <translation>Tab / Umschalt+Tab</translation>
    </message>
    <message>
        <source>Cycle event selection</source>
        <translation>Auswahl durch die Termine bewegen</translation>
    </message>
    <message>
        <source>↑ / ↓</source>
        <translation>↑ / ↓</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Open popover for selected event</source>
        <translation>Details des ausgewählten Termins öffnen</translation>
    </message>
    <message>
        <source>Mouse back / forward</source>
        <translation>Maustaste zurück / vor</translation>
    </message>
    <message>
        <source>Back / forward through view history</source>
        <translation>Zurück / vor im Ansichtsverlauf</translation>
    </message>
    <message>
        <source>Quick-add (tray + %1 &quot;new&quot;)</source>
        <translation>Schnelleingabe (Infobereich + %1 „new“)</translation>
    </message>
    <message>
        <source>Date phrases</source>
        <translation>Datumsangaben</translation>
    </message>
    <message>
        <source>Time phrases</source>
        <translation>Uhrzeitangaben</translation>
    </message>
    <message>
        <source>Time range</source>
        <translation>Zeitraum</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Relative date</source>
        <translation>Relatives Datum</translation>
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
    <message>
        <source>&amp;Sync Now</source>
        <translation>Jetzt &amp;synchronisieren</translation>
    </message>
    <message>
        <source>Force F&amp;ull Sync…</source>
        <translation>&amp;Vollständige Synchronisierung erzwingen…</translation>
    </message>
    <message>
        <source>Re-pull every event from every account, ignoring sync tokens</source>
        <translation>Alle Termine aller Konten neu abrufen und dabei die Sync-Tokens ignorieren</translation>
    </message>
    <message>
        <source>Force full sync?</source>
        <translation>Vollständige Synchronisierung erzwingen?</translation>
    </message>
    <message>
        <source>Signed in to Orvessa</source>
        <translation>Bei Orvessa angemeldet</translation>
    </message>
    <message>
        <source>Signed out of Orvessa</source>
        <translation>Von Orvessa abgemeldet</translation>
    </message>
    <message>
        <source>Undid: %1</source>
        <translation>Rückgängig gemacht: %1</translation>
    </message>
    <message>
        <source>&amp;New Event…</source>
        <translation>&amp;Neuer Termin…</translation>
    </message>
    <message>
        <source>New &amp;Task…</source>
        <translation>Neue &amp;Aufgabe…</translation>
    </message>
    <message>
        <source>Quick &amp;Add…</source>
        <translation>Schnell&amp;eingabe…</translation>
    </message>
    <message>
        <source>Type an event in plain English (&quot;lunch Thursday 1pm&quot;)</source>
        <translation>Termin in einfachem Englisch eingeben („lunch Thursday 1pm“)</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Ctrl+Shift+R</source>
        <translation>Ctrl+Shift+R</translation>
    </message>
    <message>
        <source>Sign in or sign up</source>
        <translation>Anmelden oder registrieren</translation>
    </message>
    <message>
        <source>Sign &amp;Out</source>
        <translation>Ab&amp;melden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Preferences…</source>
        <translation>&amp;Einstellungen…</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Toggle &amp;Sidebar</source>
        <translation>&amp;Seitenleiste anzeigen</translation>
    </message>
    <message>
        <source>Show &amp;Empty Days in Agenda</source>
        <translation>&amp;Leere Tage in der Agenda anzeigen</translation>
    </message>
    <message>
        <source>Toggle &amp;Tasks Pane</source>
        <translation>&amp;Aufgabenbereich anzeigen</translation>
    </message>
    <message>
        <source>Toggle &amp;Reminders Pane</source>
        <translation>&amp;Erinnerungsbereich anzeigen</translation>
    </message>
    <message>
        <source>&amp;Keyboard Shortcuts</source>
        <translation>&amp;Tastenkürzel</translation>
    </message>
    <message>
        <source>Fire a sample reminder toast to verify your desktop notification setup.</source>
        <translation>Zeigt eine Beispielerinnerung, um Ihre Desktop-Benachrichtigungen zu prüfen.</translation>
    </message>
    <message>
        <source>No accounts configured</source>
        <translation>Keine Konten eingerichtet</translation>
    </message>
    <message>
        <source>Add a Orvessa Calendar account to store calendars on this device, connect Google or Microsoft, or hook up any CalDAV server (Synology, Nextcloud, Radicale, iCloud).</source>
        <translation>Fügen Sie ein Konto von Orvessa Kalender hinzu, um Kalender auf diesem Gerät zu speichern, verbinden Sie Google oder Microsoft oder binden Sie einen beliebigen CalDAV-Server an (Synology, Nextcloud, Radicale, iCloud).</translation>
    </message>
    <message>
        <source>  Add Account…</source>
        <translation>  Konto hinzufügen…</translation>
    </message>
    <message>
        <source>Orvessa Account</source>
        <translation>Orvessa-Konto</translation>
    </message>
    <message>
        <source>Manage your account</source>
        <translation>Ihr Konto verwalten</translation>
    </message>
    <message>
        <source>&amp;Import ICS File…</source>
        <translation>ICS-Datei im&amp;portieren…</translation>
    </message>
    <message>
        <source>&amp;Export Agenda PDF…</source>
        <translation>Agenda als PDF e&amp;xportieren…</translation>
    </message>
    <message>
        <source>&amp;Find Events…</source>
        <translation>Termine &amp;suchen…</translation>
    </message>
    <message>
        <source>&amp;Compact Density</source>
        <translation>&amp;Kompakte Darstellung</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>Detached &amp;Agenda Window</source>
        <translation>&amp;Agenda in eigenem Fenster</translation>
    </message>
    <message>
        <source>Detached &amp;Tasks Window</source>
        <translation>A&amp;ufgaben in eigenem Fenster</translation>
    </message>
    <message>
        <source>Detached &amp;Reminders Window</source>
        <translation>&amp;Erinnerungen in eigenem Fenster</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>Add &amp;Filter…</source>
        <translation>&amp;Filter hinzufügen…</translation>
    </message>
    <message>
        <source>Add Calendar &amp;Group…</source>
        <translation>Kalender&amp;gruppe hinzufügen…</translation>
    </message>
    <message>
        <source>Manage Calendar Gr&amp;oups…</source>
        <translation>Kalendergruppen ve&amp;rwalten…</translation>
    </message>
    <message>
        <source>Manage Te&amp;mplates…</source>
        <translation>&amp;Vorlagen verwalten…</translation>
    </message>
    <message>
        <source>&amp;Weather…</source>
        <translation>&amp;Wetter…</translation>
    </message>
    <message>
        <source>&amp;What&apos;s New</source>
        <translation>&amp;Neuigkeiten</translation>
    </message>
    <message>
        <source>Send &amp;Feedback…</source>
        <translation>&amp;Feedback senden…</translation>
    </message>
    <message>
        <source>Check for &amp;Updates…</source>
        <translation>Nach &amp;Updates suchen…</translation>
    </message>
    <message>
        <source>&amp;About Orvessa Calendar</source>
        <translation>&amp;Info zu Orvessa Kalender</translation>
    </message>
    <message>
        <source>Import ICS file</source>
        <translation>ICS-Datei importieren</translation>
    </message>
    <message>
        <source>iCalendar files (*.ics);;All files (*)</source>
        <translation>iCalendar-Dateien (*.ics);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>About Orvessa Calendar</source>
        <translation>Über Orvessa Kalender</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Orvessa Calendar&lt;/h3&gt;&lt;p&gt;Version %1&lt;/p&gt;&lt;p&gt;Your calendars, tasks and reminders from every account in one place, kept on this device and in sync.&lt;/p&gt;&lt;p&gt;Built with Qt %2.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Orvessa Kalender&lt;/h3&gt;&lt;p&gt;Version %1&lt;/p&gt;&lt;p&gt;Ihre Kalender, Aufgaben und Erinnerungen aus allen Konten an einem Ort, auf diesem Gerät gespeichert und synchron gehalten.&lt;/p&gt;&lt;p&gt;Erstellt mit Qt %2.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Re-fetch every event and task from every account, ignoring saved sync tokens. Useful when items look stale or out of date.

Any unsynced local edits will be discarded in favour of the server&apos;s copy. Pending deletions are preserved. A calendar the server lists as empty is emptied here too.

Heavy accounts may take a minute or two and use more bandwidth than usual.</source>
        <translation>Alle Termine und Aufgaben aller Konten werden neu abgerufen; gespeicherte Sync-Tokens werden ignoriert. Das hilft, wenn Einträge veraltet wirken.

Noch nicht synchronisierte lokale Änderungen werden zugunsten der Serverfassung verworfen. Ausstehende Löschungen bleiben erhalten. Ein Kalender, den der Server als leer aufführt, wird auch hier geleert.

Bei großen Konten kann das ein bis zwei Minuten dauern und mehr Datenvolumen als üblich verbrauchen.</translation>
    </message>
    <message>
        <source>Command palette</source>
        <translation>Befehlspalette</translation>
    </message>
    <message>
        <source>Undo (drag/resize/delete)</source>
        <translation>Rückgängig (Ziehen/Größe ändern/Löschen)</translation>
    </message>
    <message>
        <source>Calendar A&amp;ccounts…</source>
        <translation>Kalender&amp;konten…</translation>
    </message>
    <message>
        <source>In&amp;vitations…</source>
        <translation>E&amp;inladungen…</translation>
    </message>
    <message>
        <source>O&amp;rvessa Account…</source>
        <translation>&amp;Orvessa-Konto…</translation>
    </message>
    <message>
        <source>In&amp;vitations… (%1)</source>
        <translation>E&amp;inladungen… (%1)</translation>
    </message>
    <message>
        <source>Can no longer undo: %1</source>
        <translation>Nicht mehr rückgängig zu machen: %1</translation>
    </message>
</context>
<context>
    <name>ManageFiltersDialog</name>
    <message>
        <source>Pattern</source>
        <translation>Muster</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Specific</source>
        <translation>Bestimmter Termin</translation>
    </message>
    <message>
        <source>All-day</source>
        <translation>Ganztägig</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>Dim</source>
        <translation>Abblenden</translation>
    </message>
    <message>
        <source>Manage Filters</source>
        <translation>Filter verwalten</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Toggle the checkbox to enable / disable a filter. Drag a row to change priority (top of the list applies first). Use Edit to change conditions or Delete to remove it.</source>
        <translation>Mit dem Kontrollkästchen schalten Sie einen Filter ein oder aus. Ziehen Sie eine Zeile, um die Priorität zu ändern (der oberste Filter gilt zuerst). Mit „Bearbeiten“ ändern Sie die Bedingungen, mit „Löschen“ entfernen Sie den Filter.</translation>
    </message>
    <message>
        <source>Add filter…</source>
        <translation>Filter hinzufügen…</translation>
    </message>
    <message>
        <source>Edit…</source>
        <translation>Bearbeiten…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>(no filters yet)</source>
        <translation>(noch keine Filter)</translation>
    </message>
    <message>
        <source>Delete filter?</source>
        <translation>Filter löschen?</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? You can recreate it later.</source>
        <translation>„%1“ löschen? Sie können den Filter später neu anlegen.</translation>
    </message>
</context>
<context>
    <name>ManageSourcesDialog</name>
    <message>
        <source>%1 · sign in needed</source>
        <translation>%1 · Anmeldung nötig</translation>
    </message>
    <message>
        <source>%1 · password needed</source>
        <translation>%1 · Passwort nötig</translation>
    </message>
    <message>
        <source>Sync now</source>
        <translation>Jetzt synchronisieren</translation>
    </message>
    <message>
        <source>Refresh calendars</source>
        <translation>Kalender aktualisieren</translation>
    </message>
    <message>
        <source>Edit account…</source>
        <translation>Konto bearbeiten…</translation>
    </message>
    <message>
        <source>Add calendar…</source>
        <translation>Kalender hinzufügen…</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Remove account…</source>
        <translation>Konto entfernen…</translation>
    </message>
    <message>
        <source>Show this calendar in views</source>
        <translation>Diesen Kalender in den Ansichten zeigen</translation>
    </message>
    <message>
        <source>Sign in to sync</source>
        <translation>Zum Synchronisieren anmelden</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Edit calendar…</source>
        <translation>Kalender bearbeiten…</translation>
    </message>
    <message>
        <source>Set as default</source>
        <translation>Als Standard festlegen</translation>
    </message>
    <message>
        <source>Remove calendar…</source>
        <translation>Kalender entfernen…</translation>
    </message>
    <message>
        <source>Calendar Accounts</source>
        <translation>Kalenderkonten</translation>
    </message>
    <message>
        <source>  Add Account</source>
        <translation>  Konto hinzufügen</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Local Calendar…</source>
        <translation>Lokaler Kalender…</translation>
    </message>
    <message>
        <source>Orvessa…</source>
        <translation>Orvessa…</translation>
    </message>
    <message>
        <source>Google…</source>
        <translation>Google…</translation>
    </message>
    <message>
        <source>Microsoft…</source>
        <translation>Microsoft…</translation>
    </message>
    <message>
        <source>CalDAV Server…</source>
        <translation>CalDAV-Server…</translation>
    </message>
    <message>
        <source>Subscription (ICS URL)…</source>
        <translation>Abonnement (ICS-URL)…</translation>
    </message>
    <message>
        <source>Orvessa account ready</source>
        <translation>Orvessa-Konto bereit</translation>
    </message>
    <message>
        <source>You&apos;re signed in to Orvessa. Existing local calendars can be upgraded from each calendar&apos;s row.</source>
        <translation>Sie sind bei Orvessa angemeldet. Vorhandene lokale Kalender lassen sich in ihrer jeweiligen Zeile umstellen.</translation>
    </message>
    <message>
        <source>No accounts yet. Click &quot;Add Account&quot; below to get started.</source>
        <translation>Noch keine Konten. Klicken Sie unten auf „Konto hinzufügen“, um zu beginnen.</translation>
    </message>
    <message>
        <source>Missing password</source>
        <translation>Passwort fehlt</translation>
    </message>
    <message>
        <source>No saved password for this account.</source>
        <translation>Für dieses Konto ist kein Passwort gespeichert.</translation>
    </message>
    <message>
        <source>Refresh complete</source>
        <translation>Aktualisierung abgeschlossen</translation>
    </message>
    <message>
        <source>No new calendars found.</source>
        <translation>Keine neuen Kalender gefunden.</translation>
    </message>
    <message numerus="yes">
        <source>Found %n new calendar(s).</source>
        <translation>
            <numerusform>%n neuer Kalender gefunden.</numerusform>
            <numerusform>%n neue Kalender gefunden.</numerusform>
        </translation>
    </message>
    <message>
        <source>Refresh failed</source>
        <translation>Aktualisierung fehlgeschlagen</translation>
    </message>
    <message numerus="yes">
        <source>Remove &quot;%1&quot; and its %n calendar(s)? Events from this account will be deleted from this device. Server data (if any) is left untouched.</source>
        <translation>
            <numerusform>„%1“ und seinen %n Kalender entfernen? Die Termine dieses Kontos werden von diesem Gerät gelöscht. Daten auf dem Server (falls vorhanden) bleiben unberührt.</numerusform>
            <numerusform>„%1“ und seine %n Kalender entfernen? Die Termine dieses Kontos werden von diesem Gerät gelöscht. Daten auf dem Server (falls vorhanden) bleiben unberührt.</numerusform>
        </translation>
    </message>
    <message>
        <source>It is removed from your other devices signed in to your Orvessa account too.</source>
        <translation>Es wird auch von Ihren anderen Geräten entfernt, die bei Ihrem Orvessa-Konto angemeldet sind.</translation>
    </message>
    <message>
        <source>Remove account?</source>
        <translation>Konto entfernen?</translation>
    </message>
    <message>
        <source>Secrets kept</source>
        <translation>Zugangsdaten verblieben</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was removed, but its password or sign-in could not be deleted from the secret store. Unlock your desktop&apos;s keyring and delete it there.</source>
        <translation>„%1“ wurde entfernt, aber sein Passwort oder seine Anmeldung ließ sich nicht aus dem Passwortspeicher löschen. Entsperren Sie den Schlüsselbund Ihres Desktops und löschen Sie den Eintrag dort.</translation>
    </message>
    <message>
        <source>Server refused delete (HTTP %1)</source>
        <translation>Der Server hat das Löschen abgelehnt (HTTP %1)</translation>
    </message>
    <message>
        <source>HTTP %1</source>
        <translation>HTTP %1</translation>
    </message>
    <message>
        <source>Could not delete on server</source>
        <translation>Löschen auf dem Server fehlgeschlagen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be deleted on the server: %2.</source>
        <translation>„%1“ konnte auf dem Server nicht gelöscht werden: %2.</translation>
    </message>
    <message>
        <source>The calendar still exists on the server. It has been disabled and will not sync. Re-enable it from the checkbox if you want it back.</source>
        <translation>Der Kalender existiert auf dem Server weiterhin. Er wurde deaktiviert und wird nicht synchronisiert. Aktivieren Sie ihn über das Kontrollkästchen wieder, wenn Sie ihn zurückhaben möchten.</translation>
    </message>
    <message>
        <source>CalDAV Server</source>
        <translation>CalDAV-Server</translation>
    </message>
    <message>
        <source>Orvessa Calendar</source>
        <translation>Orvessa Kalender</translation>
    </message>
    <message>
        <source>Holiday Calendars…</source>
        <translation>Feiertagskalender…</translation>
    </message>
    <message>
        <source>Sign in…</source>
        <translation>Anmelden…</translation>
    </message>
    <message>
        <source>Google</source>
        <translation>Google</translation>
    </message>
    <message>
        <source>Google sign-in failed</source>
        <translation>Google-Anmeldung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Importing calendars from Google…</source>
        <translation>Kalender werden aus Google importiert…</translation>
    </message>
    <message>
        <source>Google import failed</source>
        <translation>Google-Import fehlgeschlagen</translation>
    </message>
    <message>
        <source>Google reports no calendars on this account.</source>
        <translation>Google meldet für dieses Konto keine Kalender.</translation>
    </message>
    <message>
        <source>Could not save the Google account row.</source>
        <translation>Das Google-Konto konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Microsoft</source>
        <translation>Microsoft</translation>
    </message>
    <message>
        <source>Microsoft Account</source>
        <translation>Microsoft-Konto</translation>
    </message>
    <message>
        <source>Microsoft sign-in failed</source>
        <translation>Microsoft-Anmeldung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Importing calendars from Microsoft…</source>
        <translation>Kalender werden aus Microsoft importiert…</translation>
    </message>
    <message>
        <source>Microsoft import failed</source>
        <translation>Microsoft-Import fehlgeschlagen</translation>
    </message>
    <message>
        <source>Microsoft reports no calendars on this account.</source>
        <translation>Microsoft meldet für dieses Konto keine Kalender.</translation>
    </message>
    <message>
        <source>Could not save the Microsoft account row.</source>
        <translation>Das Microsoft-Konto konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>No calendars</source>
        <translation>Keine Kalender</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Datenbankfehler</translation>
    </message>
    <message>
        <source>The account row this sign-in was bound to no longer exists.</source>
        <translation>Das Konto, zu dem diese Anmeldung gehört, existiert nicht mehr.</translation>
    </message>
    <message>
        <source>This account is connected as %1, but the browser&apos;s sign-in gave no e-mail address. Nothing was changed: sign in as %1 to reconnect it.</source>
        <translation>Dieses Konto ist als %1 verbunden, aber die Anmeldung im Browser hat keine E-Mail-Adresse geliefert. Es wurde nichts geändert: Melden Sie sich als %1 an, um es wieder zu verbinden.</translation>
    </message>
    <message>
        <source>This account is connected as %1, but the browser signed in as %2. Nothing was changed: sign in as %1 to reconnect it, or add %2 as an account of its own.</source>
        <translation>Dieses Konto ist als %1 verbunden, aber im Browser wurde %2 angemeldet. Es wurde nichts geändert: Melden Sie sich als %1 an, um es wieder zu verbinden, oder fügen Sie %2 als eigenes Konto hinzu.</translation>
    </message>
    <message>
        <source>Share…</source>
        <translation>Freigeben…</translation>
    </message>
    <message>
        <source>Couldn&apos;t prepare calendar</source>
        <translation>Kalender konnte nicht vorbereitet werden</translation>
    </message>
    <message>
        <source>This device&apos;s calendars sync with another Orvessa user. Choose in the account window whether they go to the one signed in now.</source>
        <translation>Die Kalender dieses Geräts werden mit einem anderen Orvessa-Benutzer synchronisiert. Wählen Sie im Kontofenster, ob sie zum jetzt angemeldeten Benutzer gehen.</translation>
    </message>
    <message>
        <source>Share Calendar</source>
        <translation>Kalender freigeben</translation>
    </message>
    <message>
        <source>Sharing: %1</source>
        <translation>Freigabe: %1</translation>
    </message>
    <message>
        <source>People you share with see the same events and changes you do. Sharing doesn&apos;t merge calendars; they keep their own calendar list.</source>
        <translation>Personen, für die Sie freigeben, sehen dieselben Termine und Änderungen wie Sie. Eine Freigabe führt keine Kalender zusammen; jeder behält seine eigene Kalenderliste.</translation>
    </message>
    <message>
        <source>Shared with</source>
        <translation>Freigegeben für</translation>
    </message>
    <message>
        <source>Add people</source>
        <translation>Personen hinzufügen</translation>
    </message>
    <message>
        <source>Not shared with anyone yet.</source>
        <translation>Noch für niemanden freigegeben.</translation>
    </message>
    <message>
        <source>Add family members or teammates to your Orvessa group first, then come back here to share calendars with them.</source>
        <translation>Fügen Sie zuerst Familienmitglieder oder Teammitglieder zu Ihrer Orvessa-Gruppe hinzu und kommen Sie dann hierher zurück, um Kalender für sie freizugeben.</translation>
    </message>
    <message>
        <source>Everyone in your group already has access</source>
        <translation>Alle in Ihrer Gruppe haben bereits Zugriff</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Freigeben</translation>
    </message>
    <message>
        <source>Remove access</source>
        <translation>Zugriff entfernen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Couldn&apos;t share calendar</source>
        <translation>Kalender konnte nicht freigegeben werden</translation>
    </message>
    <message>
        <source>Couldn&apos;t remove person</source>
        <translation>Person konnte nicht entfernt werden</translation>
    </message>
    <message>
        <source>Stop sharing?</source>
        <translation>Freigabe beenden?</translation>
    </message>
    <message>
        <source>%1 will no longer see this calendar&apos;s events on any of their devices. Continue?</source>
        <translation>%1 sieht die Termine dieses Kalenders dann auf keinem Gerät mehr. Fortfahren?</translation>
    </message>
</context>
<context>
    <name>ManageTemplatesDialog</name>
    <message>
        <source>Event Templates</source>
        <translation>Terminvorlagen</translation>
    </message>
    <message>
        <source>Templates pre-fill the new-event form. Double-click to edit.</source>
        <translation>Vorlagen füllen das Formular für neue Termine vor. Zum Bearbeiten doppelklicken.</translation>
    </message>
    <message>
        <source>Add…</source>
        <translation>Hinzufügen…</translation>
    </message>
    <message>
        <source>Edit…</source>
        <translation>Bearbeiten…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>(no title)</source>
        <translation>(kein Titel)</translation>
    </message>
    <message>
        <source>Delete template?</source>
        <translation>Vorlage löschen?</translation>
    </message>
    <message>
        <source>Delete the template &quot;%1&quot;? Events already created from it are unaffected.</source>
        <translation>Die Vorlage „%1“ löschen? Bereits daraus erstellte Termine bleiben unverändert.</translation>
    </message>
</context>
<context>
    <name>ManageViewsDialog</name>
    <message>
        <source>Manage Calendar Groups</source>
        <translation>Kalendergruppen verwalten</translation>
    </message>
    <message>
        <source>Calendar Groups</source>
        <translation>Kalendergruppen</translation>
    </message>
    <message>
        <source>Drag a row to change the order groups appear in the picker. Use Edit to change which calendars a group includes, or Delete to remove a group.</source>
        <translation>Ziehen Sie eine Zeile, um die Reihenfolge der Gruppen in der Auswahl zu ändern. Mit „Bearbeiten“ legen Sie fest, welche Kalender zu einer Gruppe gehören, mit „Löschen“ entfernen Sie eine Gruppe.</translation>
    </message>
    <message>
        <source>Add group…</source>
        <translation>Gruppe hinzufügen…</translation>
    </message>
    <message>
        <source>Edit…</source>
        <translation>Bearbeiten…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>(no groups yet)</source>
        <translation>(noch keine Gruppen)</translation>
    </message>
    <message>
        <source>Built-in group</source>
        <translation>Vorgegebene Gruppe</translation>
    </message>
    <message>
        <source>&quot;All Calendars&quot; is the fallback group. It can be renamed but not deleted.</source>
        <translation>„All Calendars“ ist die Standardgruppe. Sie kann umbenannt, aber nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Delete group?</source>
        <translation>Gruppe löschen?</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? You can recreate it later.</source>
        <translation>„%1“ löschen? Sie können die Gruppe später neu anlegen.</translation>
    </message>
</context>
<context>
    <name>ManagerWrites</name>
    <message>
        <source>Database Error</source>
        <translation>Datenbankfehler</translation>
    </message>
    <message>
        <source>Could not save the change.</source>
        <translation>Die Änderung konnte nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>MergeCalendarsDialog</name>
    <message>
        <source>Calendars Found on Another Device</source>
        <translation>Kalender auf einem anderen Gerät gefunden</translation>
    </message>
    <message>
        <source>These local calendars match calendars that are already synced to your account. Pick what to do with each one before sync continues.</source>
        <translation>Diese lokalen Kalender entsprechen Kalendern, die bereits mit Ihrem Konto synchronisiert sind. Wählen Sie für jeden aus, was geschehen soll, bevor die Synchronisierung fortfährt.</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Matches &quot;%1&quot; on your other device.</source>
        <translation>Entspricht „%1“ auf Ihrem anderen Gerät.</translation>
    </message>
    <message>
        <source>Merge into synced calendar</source>
        <translation>Mit synchronisiertem Kalender zusammenführen</translation>
    </message>
    <message>
        <source>Push local events into the existing Orvessa calendar. Best when this is the same calendar in two places.</source>
        <translation>Lokale Termine in den vorhandenen Orvessa-Kalender übertragen. Am besten, wenn es derselbe Kalender an zwei Orten ist.</translation>
    </message>
    <message>
        <source>Keep separate</source>
        <translation>Getrennt lassen</translation>
    </message>
    <message>
        <source>Treat the local calendar as a different Orvessa calendar. You&apos;ll see both side by side after sync.</source>
        <translation>Den lokalen Kalender als eigenen Orvessa-Kalender behandeln. Nach der Synchronisierung sehen Sie beide nebeneinander.</translation>
    </message>
    <message>
        <source>Discard local</source>
        <translation>Lokale Kopie verwerfen</translation>
    </message>
    <message>
        <source>Drop the local copy and use the version from your other device. Local-only events on this calendar will be lost.</source>
        <translation>Die lokale Kopie verwerfen und die Fassung von Ihrem anderen Gerät verwenden. Nur lokal vorhandene Termine dieses Kalenders gehen verloren.</translation>
    </message>
</context>
<context>
    <name>Microsoft::AuthService</name>
    <message>
        <source>Microsoft OAuth credentials are not configured in this build. See .env.example.</source>
        <translation>Die OAuth-Zugangsdaten für Microsoft sind in diesem Build nicht eingerichtet. Siehe .env.example.</translation>
    </message>
    <message>
        <source>Could not bind a local port for the Microsoft sign-in callback: %1</source>
        <translation>Für die Rückmeldung der Microsoft-Anmeldung konnte kein lokaler Port geöffnet werden: %1</translation>
    </message>
    <message>
        <source>Could not launch the system browser for Microsoft sign-in.</source>
        <translation>Der Systembrowser für die Microsoft-Anmeldung konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Microsoft denied the sign-in: %1</source>
        <translation>Microsoft hat die Anmeldung abgelehnt: %1</translation>
    </message>
    <message>
        <source>Microsoft did not return an authorization code.</source>
        <translation>Microsoft hat keinen Autorisierungscode zurückgegeben.</translation>
    </message>
    <message>
        <source>Microsoft did not return an access token.</source>
        <translation>Microsoft hat kein Zugriffstoken zurückgegeben.</translation>
    </message>
    <message>
        <source>Microsoft did not return a refresh token. Verify offline_access is in the scopes configured for this app.</source>
        <translation>Microsoft hat kein Aktualisierungstoken zurückgegeben. Prüfen Sie, ob offline_access zu den für diese App eingerichteten Berechtigungen gehört.</translation>
    </message>
    <message>
        <source>Microsoft OAuth credentials are not configured.</source>
        <translation>Die OAuth-Zugangsdaten für Microsoft sind nicht eingerichtet.</translation>
    </message>
    <message>
        <source>Microsoft&apos;s response had no access_token.</source>
        <translation>Die Antwort von Microsoft enthielt kein access_token.</translation>
    </message>
</context>
<context>
    <name>Microsoft::CalendarClient</name>
    <message>
        <source>No Microsoft access token available.</source>
        <translation>Kein Microsoft-Zugriffstoken vorhanden.</translation>
    </message>
    <message>
        <source>Microsoft&apos;s calendar list could not be read: %1</source>
        <translation>Die Kalenderliste von Microsoft konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Microsoft rejected /me/calendars (HTTP %1): %2</source>
        <translation>Microsoft hat /me/calendars abgelehnt (HTTP %1): %2</translation>
    </message>
    <message>
        <source>Microsoft pointed the rest of the calendar list to another address (%1); it was not followed, so nothing was imported.</source>
        <translation>Microsoft hat für den Rest der Kalenderliste auf eine andere Adresse verwiesen (%1); ihr wurde nicht gefolgt, daher wurde nichts importiert.</translation>
    </message>
    <message>
        <source>Microsoft pointed the event list to another address (%1); it was not followed.</source>
        <translation>Microsoft hat die Terminliste auf eine andere Adresse verwiesen (%1); ihr wurde nicht gefolgt.</translation>
    </message>
    <message>
        <source>Microsoft&apos;s event list could not be read: %1</source>
        <translation>Die Terminliste von Microsoft konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Microsoft rejected events list (HTTP %1): %2</source>
        <translation>Microsoft hat die Terminliste abgelehnt (HTTP %1): %2</translation>
    </message>
    <message>
        <source>No Microsoft access token.</source>
        <translation>Kein Microsoft-Zugriffstoken.</translation>
    </message>
    <message>
        <source>Microsoft pointed the occurrences of a series to another address (%1); it was not followed.</source>
        <translation>Microsoft hat die Termine einer Serie auf eine andere Adresse verwiesen (%1); ihr wurde nicht gefolgt.</translation>
    </message>
    <message>
        <source>Microsoft did not answer %1: %2</source>
        <translation>Microsoft hat auf %1 nicht geantwortet: %2</translation>
    </message>
    <message>
        <source>Microsoft rejected %1 (HTTP %2): %3</source>
        <translation>Microsoft hat %1 abgelehnt (HTTP %2): %3</translation>
    </message>
</context>
<context>
    <name>Microsoft::EventMapper</name>
    <message>
        <source>Untitled Event</source>
        <translation>Unbenannter Termin</translation>
    </message>
</context>
<context>
    <name>Microsoft::GraphRecurrence::Builder</name>
    <message>
        <source>Microsoft 365 can&apos;t store this repeat rule (%1).</source>
        <translation>Microsoft 365 kann diese Wiederholungsregel nicht speichern (%1).</translation>
    </message>
</context>
<context>
    <name>Microsoft::SyncClient</name>
    <message>
        <source>Microsoft accounts can&apos;t take back a response. Accept, decline, or answer tentatively instead.</source>
        <translation>Bei Microsoft-Konten lässt sich eine Antwort nicht zurücknehmen. Sagen Sie stattdessen zu, ab oder antworten Sie mit „Vielleicht“.</translation>
    </message>
    <message>
        <source>No saved Microsoft credentials. Sign in again.</source>
        <translation>Keine gespeicherten Microsoft-Anmeldedaten. Bitte erneut anmelden.</translation>
    </message>
    <message>
        <source>Microsoft token refresh failed: %1</source>
        <translation>Erneuern des Microsoft-Tokens fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Microsoft would not list the events of &quot;%1&quot; (HTTP 410).</source>
        <translation>Microsoft hat die Termine von „%1“ nicht aufgelistet (HTTP 410).</translation>
    </message>
    <message>
        <source>Microsoft 365 has no occurrence of its series at that time, so the change stays here.</source>
        <translation>Microsoft 365 kennt zu dieser Zeit keinen Termin der Serie, daher bleibt die Änderung hier.</translation>
    </message>
    <message numerus="yes">
        <source>Microsoft asked to slow down: %n change(s) wait for the next sync.</source>
        <translation>
            <numerusform>Microsoft bittet um weniger Anfragen: %n Änderung wartet auf die nächste Synchronisierung.</numerusform>
            <numerusform>Microsoft bittet um weniger Anfragen: %n Änderungen warten auf die nächste Synchronisierung.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MonthGridWidget</name>
    <message>
        <source>+%1 more</source>
        <translation>+%1 weitere</translation>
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
    <message>
        <source>Overdue</source>
        <translation>Überfällig</translation>
    </message>
    <message>
        <source>Overdue (%1)</source>
        <translation>Überfällig (%1)</translation>
    </message>
    <message>
        <source>Started at %1</source>
        <translation>Begonnen um %1</translation>
    </message>
</context>
<context>
    <name>OAuthProgressDialog</name>
    <message>
        <source>Sign in to %1</source>
        <translation>Bei %1 anmelden</translation>
    </message>
    <message>
        <source>Continue sign-in in your browser</source>
        <translation>Anmeldung im Browser fortsetzen</translation>
    </message>
    <message>
        <source>Orvessa Calendar opened your default browser to sign in to %1. Once you finish there, the app will pick up automatically.

If your browser didn&apos;t open, or you closed the tab by mistake, click Cancel and try again.</source>
        <translation>Orvessa Calendar hat Ihren Standardbrowser geöffnet, damit Sie sich bei %1 anmelden. Sobald Sie dort fertig sind, fährt die App automatisch fort.

Falls sich Ihr Browser nicht geöffnet hat oder Sie den Tab versehentlich geschlossen haben, klicken Sie auf Abbrechen und versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>OAuthService</name>
    <message>
        <source>Sign-in cancelled.</source>
        <translation>Anmeldung abgebrochen.</translation>
    </message>
    <message>
        <source>Sign-in state mismatch. The redirect didn&apos;t match our request; please try again.</source>
        <translation>Der Anmeldestatus stimmt nicht überein. Die Weiterleitung passte nicht zu unserer Anfrage; bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Token exchange failed: %1</source>
        <translation>Der Tokenaustausch ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Token exchange failed (HTTP %1): %2</source>
        <translation>Der Tokenaustausch ist fehlgeschlagen (HTTP %1): %2</translation>
    </message>
    <message>
        <source>Token refresh failed: %1</source>
        <translation>Die Aktualisierung des Tokens ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Token refresh failed (HTTP %1): %2</source>
        <translation>Die Aktualisierung des Tokens ist fehlgeschlagen (HTTP %1): %2</translation>
    </message>
</context>
<context>
    <name>Orvessa::CalendarUpgradeService</name>
    <message>
        <source>Calendar&apos;s account is missing</source>
        <translation>Das Konto des Kalenders fehlt</translation>
    </message>
    <message>
        <source>Only Orvessa-native calendars can be upgraded</source>
        <translation>Nur Orvessa-eigene Kalender können in die Cloud verschoben werden</translation>
    </message>
    <message>
        <source>Calendar is already on Orvessa</source>
        <translation>Der Kalender ist bereits bei Orvessa</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no cloud address that can be used</source>
        <translation>„%1“ hat keine verwendbare Cloud-Adresse</translation>
    </message>
    <message>
        <source>Server registration failed (no answer from the server)</source>
        <translation>Anmeldung beim Server fehlgeschlagen (keine Antwort vom Server)</translation>
    </message>
    <message>
        <source>Server registration failed (HTTP %1)</source>
        <translation>Anmeldung beim Server fehlgeschlagen (HTTP %1)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be stored on this computer.</source>
        <translation>„%1“ konnte auf diesem Computer nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>Orvessa::SharingBackend</name>
    <message>
        <source>Not signed in</source>
        <translation>Nicht angemeldet</translation>
    </message>
    <message>
        <source>Sharing failed (unusable id)</source>
        <translation>Freigabe fehlgeschlagen (unbrauchbare Kennung)</translation>
    </message>
    <message>
        <source>Sharing failed (no answer from the server)</source>
        <translation>Freigabe fehlgeschlagen (keine Antwort vom Server)</translation>
    </message>
    <message>
        <source>Sharing failed (HTTP %1)</source>
        <translation>Freigabe fehlgeschlagen (HTTP %1)</translation>
    </message>
</context>
<context>
    <name>Orvessa::SyncClient</name>
    <message>
        <source>&quot;%1&quot; has no cloud address that can be used</source>
        <translation>„%1“ hat keine verwendbare Cloud-Adresse</translation>
    </message>
    <message>
        <source>Couldn&apos;t register calendar with Orvessa (no answer from the server)</source>
        <translation>Kalender konnte nicht bei Orvessa angemeldet werden (keine Antwort vom Server)</translation>
    </message>
    <message>
        <source>Couldn&apos;t register calendar with Orvessa (HTTP %1)</source>
        <translation>Kalender konnte nicht bei Orvessa angemeldet werden (HTTP %1)</translation>
    </message>
    <message>
        <source>Orvessa pull failed (HTTP %1)</source>
        <translation>Abruf von Orvessa fehlgeschlagen (HTTP %1)</translation>
    </message>
    <message>
        <source>Orvessa pull failed (unreadable answer)</source>
        <translation>Abruf von Orvessa fehlgeschlagen (unlesbare Antwort)</translation>
    </message>
    <message>
        <source>Orvessa pull failed (no answer from the server)</source>
        <translation>Abruf von Orvessa fehlgeschlagen (keine Antwort vom Server)</translation>
    </message>
    <message>
        <source>The events of &quot;%1&quot; could not be stored on this computer.</source>
        <translation>Die Termine von „%1“ konnten auf diesem Computer nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Orvessa push: %1 event(s) failed</source>
        <translation>Orvessa-Upload: %1 Termin(e) fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>OrvoAccount::AccountScreen</name>
    <message>
        <source>Open Account Website</source>
        <translation>Konto-Website öffnen</translation>
    </message>
    <message>
        <source>Sign In…</source>
        <translation>Anmelden…</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>Orvessa Account</source>
        <translation>Orvessa-Konto</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>You are signed in.</source>
        <translation>Sie sind angemeldet.</translation>
    </message>
    <message>
        <source>Signing in…</source>
        <translation>Anmeldung läuft…</translation>
    </message>
    <message>
        <source>You are not signed in.</source>
        <translation>Sie sind nicht angemeldet.</translation>
    </message>
    <message>
        <source>This device&apos;s calendars were synced with %1. Nothing of them goes to %2 until you choose: use them with %2, or sign out.</source>
        <translation>Die Kalender dieses Geräts wurden mit %1 synchronisiert. Nichts davon geht an %2, bis Sie entscheiden: sie mit %2 verwenden oder sich abmelden.</translation>
    </message>
    <message>
        <source>Use this device&apos;s calendars with %1</source>
        <translation>Kalender dieses Geräts mit %1 verwenden</translation>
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
    <name>PdfExportDialog</name>
    <message>
        <source>Export Agenda PDF</source>
        <translation>Agenda als PDF exportieren</translation>
    </message>
    <message>
        <source>Orvessa Calendar — Agenda</source>
        <translation>Orvessa Kalender — Agenda</translation>
    </message>
    <message>
        <source>&amp;Title:</source>
        <translation>&amp;Titel:</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>&amp;Von:</translation>
    </message>
    <message>
        <source>T&amp;o:</source>
        <translation>&amp;Bis:</translation>
    </message>
    <message>
        <source>Events use the active View&apos;s calendars, filtered through your current filter rules — the PDF mirrors what&apos;s on screen.</source>
        <translation>Die Termine stammen aus den Kalendern der aktiven Kalendergruppe und durchlaufen Ihre aktuellen Filterregeln — das PDF zeigt, was auf dem Bildschirm steht.</translation>
    </message>
    <message>
        <source>Save PDF…</source>
        <translation>PDF speichern…</translation>
    </message>
    <message>
        <source>Range invalid</source>
        <translation>Ungültiger Zeitraum</translation>
    </message>
    <message>
        <source>The end date is before the start date.</source>
        <translation>Das Enddatum liegt vor dem Startdatum.</translation>
    </message>
    <message>
        <source>Save Agenda PDF</source>
        <translation>Agenda-PDF speichern</translation>
    </message>
    <message>
        <source>PDF Documents (*.pdf)</source>
        <translation>PDF-Dokumente (*.pdf)</translation>
    </message>
    <message>
        <source>Export failed</source>
        <translation>Export fehlgeschlagen</translation>
    </message>
    <message>
        <source>Could not write %1.</source>
        <translation>%1 konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Exported</source>
        <translation>Exportiert</translation>
    </message>
    <message numerus="yes">
        <source>Wrote %n event(s) to %1.</source>
        <translation>
            <numerusform>%n Termin in %1 geschrieben.</numerusform>
            <numerusform>%n Termine in %1 geschrieben.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProviderHttp</name>
    <message>
        <source>The server sent the request on to %1, which was refused: only its own address may receive it.</source>
        <translation>Der Server hat die Anfrage an %1 weitergeleitet; das wurde abgelehnt, denn nur seine eigene Adresse darf sie erhalten.</translation>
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
    <message>
        <source>%1 min after the start</source>
        <translation>%1 Min. nach Beginn</translation>
    </message>
    <message>
        <source>%1 hour(s) after the start</source>
        <translation>%1 Std. nach Beginn</translation>
    </message>
    <message>
        <source>%1 day(s) after the start</source>
        <translation>%1 Tag(e) nach Beginn</translation>
    </message>
    <message>
        <source>Pattern Match</source>
        <translation>Textmuster</translation>
    </message>
    <message>
        <source>Filter events matching text patterns</source>
        <translation>Termine nach Textmustern filtern</translation>
    </message>
    <message>
        <source>Time-Based</source>
        <translation>Zeitbasiert</translation>
    </message>
    <message>
        <source>Filter events at specific times</source>
        <translation>Termine zu bestimmten Zeiten filtern</translation>
    </message>
    <message>
        <source>Specific Event</source>
        <translation>Bestimmter Termin</translation>
    </message>
    <message>
        <source>Filter a specific recurring event</source>
        <translation>Einen bestimmten wiederkehrenden Termin filtern</translation>
    </message>
    <message>
        <source>All-Day Events</source>
        <translation>Ganztägige Termine</translation>
    </message>
    <message>
        <source>Filter all-day events</source>
        <translation>Ganztägige Termine filtern</translation>
    </message>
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
    <name>QuickAddDialog</name>
    <message>
        <source>Quick Add</source>
        <translation>Schnelleingabe</translation>
    </message>
    <message>
        <source>Type an event or reminder in plain English.</source>
        <translation>Geben Sie einen Termin oder eine Erinnerung in einfachem Englisch ein.</translation>
    </message>
    <message>
        <source>e.g. &quot;lunch Thursday 1pm&quot;</source>
        <translation>z. B. „lunch Thursday 1pm“</translation>
    </message>
    <message>
        <source>Reminder</source>
        <translation>Erinnerung</translation>
    </message>
    <message>
        <source>No due date</source>
        <translation>Kein Fälligkeitsdatum</translation>
    </message>
    <message>
        <source>To-do</source>
        <translation>Aufgabe</translation>
    </message>
    <message>
        <source>All-day</source>
        <translation>Ganztägig</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Termin</translation>
    </message>
    <message>
        <source>Couldn&apos;t save event</source>
        <translation>Termin konnte nicht gespeichert werden</translation>
    </message>
</context>
<context>
    <name>RecurrenceEditDialog</name>
    <message>
        <source>Recurrence</source>
        <translation>Wiederholung</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Wöchentlich</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Monatlich</translation>
    </message>
    <message>
        <source>Yearly</source>
        <translation>Jährlich</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Häufigkeit</translation>
    </message>
    <message>
        <source>Every</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Ends</source>
        <translation>Endet</translation>
    </message>
    <message>
        <source>On day of the month</source>
        <translation>An einem Tag des Monats</translation>
    </message>
    <message>
        <source>of every month</source>
        <translation>jedes Monats</translation>
    </message>
    <message>
        <source>On the nth weekday</source>
        <translation>Am n-ten Wochentag</translation>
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
        <source>last</source>
        <translation>letzten</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Dienstag</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mittwoch</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Donnerstag</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Freitag</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Nach</translation>
    </message>
    <message>
        <source>occurrences</source>
        <translation>Wiederholungen</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Am</translation>
    </message>
    <message>
        <source>day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>months</source>
        <translation>Monate</translation>
    </message>
    <message>
        <source>year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>years</source>
        <translation>Jahre</translation>
    </message>
    <message>
        <source>week</source>
        <translation>Woche</translation>
    </message>
    <message>
        <source>weeks</source>
        <translation>Wochen</translation>
    </message>
</context>
<context>
    <name>RecurringEditScopeDialog</name>
    <message>
        <source>Edit Recurring Event</source>
        <translation>Wiederkehrenden Termin bearbeiten</translation>
    </message>
    <message>
        <source>Edit &quot;%1&quot;</source>
        <translation>„%1“ bearbeiten</translation>
    </message>
    <message>
        <source>This event repeats. Apply your changes to:</source>
        <translation>Dieser Termin wiederholt sich. Änderungen übernehmen für:</translation>
    </message>
    <message>
        <source>This event only</source>
        <translation>Nur diesen Termin</translation>
    </message>
    <message>
        <source>Only this occurrence is changed; the rest of the series stays as it was.</source>
        <translation>Nur dieser Termin wird geändert; der Rest der Serie bleibt, wie er war.</translation>
    </message>
    <message>
        <source>This and following events</source>
        <translation>Diesen und alle folgenden Termine</translation>
    </message>
    <message>
        <source>This occurrence and every later one inherit the change. Past occurrences keep their original times.</source>
        <translation>Dieser und jeder spätere Termin übernehmen die Änderung. Vergangene Termine behalten ihre ursprünglichen Zeiten.</translation>
    </message>
    <message>
        <source>All events in the series</source>
        <translation>Alle Termine der Serie</translation>
    </message>
    <message>
        <source>The master event shifts; every occurrence — past and future — moves with it.</source>
        <translation>Der Haupttermin wird verschoben; jeder Termin der Serie – vergangene wie künftige – wird mitverschoben.</translation>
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
    <message>
        <source>1 day after the start</source>
        <translation>1 Tag nach Beginn</translation>
    </message>
    <message>
        <source>%1 days after the start</source>
        <translation>%1 Tage nach Beginn</translation>
    </message>
    <message>
        <source>1 hour after the start</source>
        <translation>1 Stunde nach Beginn</translation>
    </message>
    <message>
        <source>%1 hours after the start</source>
        <translation>%1 Stunden nach Beginn</translation>
    </message>
    <message>
        <source>1 minute after the start</source>
        <translation>1 Minute nach Beginn</translation>
    </message>
    <message>
        <source>%1 minutes after the start</source>
        <translation>%1 Minuten nach Beginn</translation>
    </message>
</context>
<context>
    <name>RemindersPane</name>
    <message>
        <source>No reminders yet</source>
        <translation>Noch keine Erinnerungen</translation>
    </message>
    <message>
        <source>Add a reminder to get a nudge at the time you set.</source>
        <translation>Fügen Sie eine Erinnerung hinzu, um zur gewünschten Zeit einen Hinweis zu bekommen.</translation>
    </message>
    <message>
        <source>+ New Reminder</source>
        <translation>+ Neue Erinnerung</translation>
    </message>
    <message>
        <source>Reminders</source>
        <translation>Erinnerungen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Delete all completed reminders</source>
        <translation>Alle erledigten Erinnerungen löschen</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>Show completed reminders</source>
        <translation>Erledigte Erinnerungen anzeigen</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>Überfällig</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Upcoming</source>
        <translation>Demnächst</translation>
    </message>
    <message>
        <source>No date</source>
        <translation>Kein Datum</translation>
    </message>
    <message>
        <source>Delete reminder?</source>
        <translation>Erinnerung löschen?</translation>
    </message>
    <message>
        <source>Clear completed reminders?</source>
        <translation>Erledigte Erinnerungen leeren?</translation>
    </message>
    <message numerus="yes">
        <source>Delete all %n completed reminder(s)? This cannot be undone.</source>
        <translation>
            <numerusform>Die %n erledigte Erinnerung löschen? Das lässt sich nicht rückgängig machen.</numerusform>
            <numerusform>Alle %n erledigten Erinnerungen löschen? Das lässt sich nicht rückgängig machen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ReplyTimeout</name>
    <message numerus="yes">
        <source>No answer from the server within %n second(s).</source>
        <translation>
            <numerusform>Keine Antwort vom Server innerhalb von %n Sekunde.</numerusform>
            <numerusform>Keine Antwort vom Server innerhalb von %n Sekunden.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The server took longer than %n second(s) to answer.</source>
        <translation>
            <numerusform>Der Server hat länger als %n Sekunde für die Antwort gebraucht.</numerusform>
            <numerusform>Der Server hat länger als %n Sekunden für die Antwort gebraucht.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The server&apos;s answer is larger than %n MB and was not read.</source>
        <translation>
            <numerusform>Die Antwort des Servers ist größer als %n MB und wurde nicht gelesen.</numerusform>
            <numerusform>Die Antwort des Servers ist größer als %n MB und wurde nicht gelesen.</numerusform>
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
    <name>SearchDialog</name>
    <message>
        <source>%1 (all day)</source>
        <translation>%1 (ganztägig)</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Search events by title, location, or notes…</source>
        <translation>Termine nach Titel, Ort oder Notizen durchsuchen…</translation>
    </message>
    <message>
        <source>Range:</source>
        <translation>Zeitraum:</translation>
    </message>
    <message>
        <source>All time</source>
        <translation>Gesamter Zeitraum</translation>
    </message>
    <message>
        <source>Past 30 days</source>
        <translation>Letzte 30 Tage</translation>
    </message>
    <message>
        <source>Past 90 days</source>
        <translation>Letzte 90 Tage</translation>
    </message>
    <message>
        <source>Next 30 days</source>
        <translation>Nächste 30 Tage</translation>
    </message>
    <message>
        <source>Next 12 months</source>
        <translation>Nächste 12 Monate</translation>
    </message>
    <message>
        <source>Calendars</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>Type to search.</source>
        <translation>Zum Suchen tippen.</translation>
    </message>
    <message>
        <source>Keep typing…</source>
        <translation>Weiter tippen…</translation>
    </message>
    <message>
        <source>No matches in this range.</source>
        <translation>Keine Treffer in diesem Zeitraum.</translation>
    </message>
    <message numerus="yes">
        <source>%n result(s).</source>
        <translation>
            <numerusform>%n Treffer.</numerusform>
            <numerusform>%n Treffer.</numerusform>
        </translation>
    </message>
    <message>
        <source>(Untitled)</source>
        <translation>(Ohne Titel)</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Up to date</source>
        <translation>Auf dem neuesten Stand</translation>
    </message>
    <message>
        <source>Syncing…</source>
        <translation>Synchronisierung läuft…</translation>
    </message>
    <message>
        <source>Sync failed; will retry.</source>
        <translation>Synchronisierung fehlgeschlagen; neuer Versuch folgt.</translation>
    </message>
    <message>
        <source>Sign-in expired. Please sign in again.</source>
        <translation>Anmeldung abgelaufen. Bitte melden Sie sich erneut an.</translation>
    </message>
    <message>
        <source>Offline. Will sync when reconnected.</source>
        <translation>Offline. Die Synchronisierung folgt, sobald wieder eine Verbindung besteht.</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>&amp;Theme</source>
        <translation>&amp;Design</translation>
    </message>
    <message>
        <source>Use default</source>
        <translation>Standard verwenden</translation>
    </message>
    <message>
        <source>Accent color</source>
        <translation>Akzentfarbe</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Klein</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Groß</translation>
    </message>
    <message>
        <source>X-Large</source>
        <translation>Sehr groß</translation>
    </message>
    <message>
        <source>&amp;Font size</source>
        <translation>&amp;Schriftgröße</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>System default</source>
        <translation>Systemvorgabe</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Dienstag</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mittwoch</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Donnerstag</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Freitag</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>Week starts on</source>
        <translation>Woche beginnt am</translation>
    </message>
    <message>
        <source>to</source>
        <translation>bis</translation>
    </message>
    <message>
        <source>Workday hours</source>
        <translation>Arbeitszeit</translation>
    </message>
    <message>
        <source>Show week numbers in mini-cal</source>
        <translation>Kalenderwochen im Minikalender zeigen</translation>
    </message>
    <message>
        <source>Default for new events</source>
        <translation>Standard für neue Termine</translation>
    </message>
    <message>
        <source>Default for new tasks</source>
        <translation>Standard für neue Aufgaben</translation>
    </message>
    <message>
        <source>(use first available)</source>
        <translation>(ersten verfügbaren verwenden)</translation>
    </message>
    <message>
        <source>(use last calendar)</source>
        <translation>(zuletzt verwendeten Kalender)</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>12-hour (1:30 PM)</source>
        <translation>12 Stunden (1:30 PM)</translation>
    </message>
    <message>
        <source>24-hour (13:30)</source>
        <translation>24 Stunden (13:30)</translation>
    </message>
    <message>
        <source>Time format</source>
        <translation>Zeitformat</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>Wetter</translation>
    </message>
    <message>
        <source>Show weather in calendar headers</source>
        <translation>Wetter in den Kalenderköpfen zeigen</translation>
    </message>
    <message>
        <source>Configure location and units…</source>
        <translation>Ort und Einheiten einrichten…</translation>
    </message>
    <message>
        <source>Startup</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Open at login</source>
        <translation>Bei der Anmeldung öffnen</translation>
    </message>
    <message>
        <source>Launch Orvessa Calendar to the system tray when you log in so calendars keep syncing without you needing to open the window.</source>
        <translation>Orvessa Kalender bei der Anmeldung im Infobereich starten, damit die Kalender synchron bleiben, ohne dass Sie das Fenster öffnen müssen.</translation>
    </message>
    <message>
        <source>Close to tray</source>
        <translation>In den Infobereich schließen</translation>
    </message>
    <message>
        <source>When enabled, clicking the window&apos;s close button hides the window to the system tray instead of quitting. Use File → Quit to actually exit.</source>
        <translation>Wenn eingeschaltet, blendet die Schließen-Schaltfläche das Fenster in den Infobereich aus, statt das Programm zu beenden. Mit Datei → Beenden beenden Sie es wirklich.</translation>
    </message>
    <message>
        <source>Start minimized to tray</source>
        <translation>Minimiert im Infobereich starten</translation>
    </message>
    <message>
        <source>Launch directly to the tray without showing the window — pair with Open at login for a fully background-running app.</source>
        <translation>Direkt im Infobereich starten, ohne das Fenster zu zeigen — zusammen mit „Bei der Anmeldung öffnen“ läuft das Programm ganz im Hintergrund.</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>Aufgaben</translation>
    </message>
    <message>
        <source>Ask me each time</source>
        <translation>Jedes Mal fragen</translation>
    </message>
    <message>
        <source>Create a new event from the task</source>
        <translation>Neuen Termin aus der Aufgabe erstellen</translation>
    </message>
    <message>
        <source>Set the task&apos;s start date</source>
        <translation>Beginn der Aufgabe setzen</translation>
    </message>
    <message>
        <source>Set the task&apos;s due date</source>
        <translation>Fälligkeit der Aufgabe setzen</translation>
    </message>
    <message>
        <source>When you drag a task from the Tasks pane onto the calendar, Orvessa can create a new event from it, fill in the task&apos;s start or due date based on where you dropped it, or ask you each time.</source>
        <translation>Wenn Sie eine Aufgabe aus dem Aufgabenbereich auf den Kalender ziehen, kann Orvessa daraus einen neuen Termin erstellen, den Beginn oder die Fälligkeit der Aufgabe nach der Ablagestelle setzen oder jedes Mal nachfragen.</translation>
    </message>
    <message>
        <source>Drop a task onto the calendar:</source>
        <translation>Aufgabe auf den Kalender ziehen:</translation>
    </message>
    <message>
        <source>Cross-device sync</source>
        <translation>Geräteübergreifende Synchronisierung</translation>
    </message>
    <message>
        <source>Pick what syncs through your Orvessa account to your other devices. Calendar events from Google, Microsoft, and CalDAV servers sync directly with those services and aren&apos;t affected by these toggles.</source>
        <translation>Wählen Sie aus, was über Ihr Orvessa-Konto mit Ihren anderen Geräten synchronisiert wird. Termine aus Google, Microsoft und von CalDAV-Servern werden direkt mit diesen Diensten synchronisiert und hängen nicht von diesen Schaltern ab.</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Calendar groups</source>
        <translation>Kalendergruppen</translation>
    </message>
    <message>
        <source>Event templates</source>
        <translation>Terminvorlagen</translation>
    </message>
    <message>
        <source>App preferences (theme, time format, etc.)</source>
        <translation>Programmeinstellungen (Design, Zeitformat usw.)</translation>
    </message>
    <message>
        <source>Sync now</source>
        <translation>Jetzt synchronisieren</translation>
    </message>
    <message>
        <source>Sign in to your Orvessa account to start syncing.</source>
        <translation>Melden Sie sich bei Ihrem Orvessa-Konto an, um die Synchronisierung zu starten.</translation>
    </message>
    <message>
        <source>Default accent (%1). Click to override.</source>
        <translation>Standard-Akzentfarbe (%1). Zum Ändern klicken.</translation>
    </message>
    <message>
        <source>Custom accent (%1). Click to change.</source>
        <translation>Eigene Akzentfarbe (%1). Zum Ändern klicken.</translation>
    </message>
    <message>
        <source>Accounts (CalDAV servers, feeds, Google and Microsoft)</source>
        <translation>Konten (CalDAV-Server, Abonnements, Google und Microsoft)</translation>
    </message>
    <message>
        <source>Servers, user names and subscriptions reach your other devices; passwords and sign-ins stay on each device.</source>
        <translation>Server, Benutzernamen und Abonnements gelangen auf Ihre anderen Geräte; Passwörter und Anmeldungen bleiben auf jedem Gerät.</translation>
    </message>
</context>
<context>
    <name>StatusPills</name>
    <message>
        <source>Manage filters</source>
        <translation>Filter verwalten</translation>
    </message>
    <message numerus="yes">
        <source>%n account(s) need sign-in</source>
        <translation>
            <numerusform>%n Konto braucht Anmeldung</numerusform>
            <numerusform>%n Konten brauchen Anmeldung</numerusform>
        </translation>
    </message>
    <message>
        <source>Click to open Calendar Accounts and sign in.</source>
        <translation>Klicken, um die Kalenderkonten zu öffnen und sich anzumelden.</translation>
    </message>
    <message numerus="yes">
        <source>%n account(s) need password</source>
        <translation>
            <numerusform>%n Konto braucht Passwort</numerusform>
            <numerusform>%n Konten brauchen Passwort</numerusform>
        </translation>
    </message>
    <message>
        <source>Click to open Calendar Accounts and re-enter the password.</source>
        <translation>Klicken, um die Kalenderkonten zu öffnen und das Passwort erneut einzugeben.</translation>
    </message>
    <message numerus="yes">
        <source>%n account(s) need attention</source>
        <translation>
            <numerusform>%n Konto prüfen</numerusform>
            <numerusform>%n Konten prüfen</numerusform>
        </translation>
    </message>
    <message>
        <source>Click to open Calendar Accounts and resolve the issues.</source>
        <translation>Klicken, um die Kalenderkonten zu öffnen und die Probleme zu beheben.</translation>
    </message>
    <message>
        <source>No filters</source>
        <translation>Keine Filter</translation>
    </message>
    <message numerus="yes">
        <source>%n filter(s) applied</source>
        <translation>
            <numerusform>%n Filter aktiv</numerusform>
            <numerusform>%n Filter aktiv</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hidden</source>
        <translation>
            <numerusform>%n ausgeblendet</numerusform>
            <numerusform>%n ausgeblendet</numerusform>
        </translation>
    </message>
    <message>
        <source>Disable all filters</source>
        <translation>Alle Filter ausschalten</translation>
    </message>
    <message>
        <source>Enable all filters</source>
        <translation>Alle Filter einschalten</translation>
    </message>
    <message>
        <source>Add Filter…</source>
        <translation>Filter hinzufügen…</translation>
    </message>
    <message>
        <source>Manage Filters…</source>
        <translation>Filter verwalten…</translation>
    </message>
    <message>
        <source>Click to choose which version of each event to keep.</source>
        <translation>Klicken, um für jeden Termin die Version zu wählen, die bleiben soll.</translation>
    </message>
    <message numerus="yes">
        <source>%n sync conflict(s)</source>
        <translation>
            <numerusform>%n Synchronisationskonflikt</numerusform>
            <numerusform>%n Synchronisationskonflikte</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SyncOrchestrator</name>
    <message>
        <source>Synced %1 events</source>
        <translation>%1 Termine synchronisiert</translation>
    </message>
    <message numerus="yes">
        <source>Discovered %n new calendar(s).</source>
        <translation>
            <numerusform>%n neuer Kalender gefunden.</numerusform>
            <numerusform>%n neue Kalender gefunden.</numerusform>
        </translation>
    </message>
    <message>
        <source>Syncing %1 account(s)…</source>
        <translation>Synchronisierung von %1 Konto/Konten läuft…</translation>
    </message>
    <message>
        <source>All caught up, nothing waiting to sync.</source>
        <translation>Alles aktuell, nichts wartet auf die Synchronisierung.</translation>
    </message>
    <message>
        <source>No sync accounts configured. Add one in Calendar Accounts.</source>
        <translation>Keine Synchronisierungskonten eingerichtet. Fügen Sie unter Kalenderkonten eines hinzu.</translation>
    </message>
    <message numerus="yes">
        <source>Cleared %n calendar sync token(s), running full sync…</source>
        <translation>
            <numerusform>%n Sync-Token eines Kalenders gelöscht, vollständige Synchronisierung läuft…</numerusform>
            <numerusform>%n Sync-Tokens von Kalendern gelöscht, vollständige Synchronisierung läuft…</numerusform>
        </translation>
    </message>
    <message>
        <source>Password missing</source>
        <translation>Passwort fehlt</translation>
    </message>
</context>
<context>
    <name>SyncRunReport</name>
    <message>
        <source>&quot;%1&quot;: %2</source>
        <translation>„%1“: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) could not be synced: %1</source>
        <translation>
            <numerusform>%n Eintrag konnte nicht synchronisiert werden: %1</numerusform>
            <numerusform>%n Einträge konnten nicht synchronisiert werden: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n event(s) failed to save locally; will retry next sync.</source>
        <translation>
            <numerusform>%n Termin konnte nicht lokal gespeichert werden; die nächste Synchronisierung versucht es erneut.</numerusform>
            <numerusform>%n Termine konnten nicht lokal gespeichert werden; die nächste Synchronisierung versucht es erneut.</numerusform>
        </translation>
    </message>
    <message>
        <source>The events of &quot;%1&quot; could not be stored on this computer.</source>
        <translation>Die Termine von „%1“ konnten nicht auf diesem Computer gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>TaskDetailsPopover</name>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Morgen</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Gestern</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Edit…</source>
        <translation>Bearbeiten…</translation>
    </message>
    <message>
        <source>Add Subtask</source>
        <translation>Unteraufgabe hinzufügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>(Untitled task)</source>
        <translation>(Aufgabe ohne Titel)</translation>
    </message>
    <message>
        <source>(Untitled event)</source>
        <translation>(Termin ohne Titel)</translation>
    </message>
    <message>
        <source>Linked event:</source>
        <translation>Verknüpfter Termin:</translation>
    </message>
    <message>
        <source>Linked events:</source>
        <translation>Verknüpfte Termine:</translation>
    </message>
    <message>
        <source>Mark incomplete</source>
        <translation>Als nicht erledigt markieren</translation>
    </message>
    <message>
        <source>Mark complete</source>
        <translation>Als erledigt markieren</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Aufgabe</translation>
    </message>
    <message>
        <source>Delete task?</source>
        <translation>Aufgabe löschen?</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? This cannot be undone.</source>
        <translation>„%1“ löschen? Das lässt sich nicht rückgängig machen.</translation>
    </message>
</context>
<context>
    <name>TaskDropHandler</name>
    <message>
        <source>Couldn&apos;t update task — see log.</source>
        <translation>Die Aufgabe konnte nicht aktualisiert werden – siehe Protokoll.</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Aufgabe</translation>
    </message>
    <message>
        <source>Set start date for &quot;%1&quot; to %2</source>
        <translation>Beginn von „%1“ auf %2 gesetzt</translation>
    </message>
    <message>
        <source>Set due date for &quot;%1&quot; to %2</source>
        <translation>Fälligkeit von „%1“ auf %2 gesetzt</translation>
    </message>
    <message>
        <source>Create event from task</source>
        <translation>Termin aus Aufgabe erstellen</translation>
    </message>
    <message>
        <source>Set start date</source>
        <translation>Beginn festlegen</translation>
    </message>
    <message>
        <source>Set due date</source>
        <translation>Fälligkeit festlegen</translation>
    </message>
</context>
<context>
    <name>TaskFormDialog</name>
    <message>
        <source>New Task</source>
        <translation>Neue Aufgabe</translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation>Aufgabe bearbeiten</translation>
    </message>
    <message>
        <source>Edit task</source>
        <translation>Aufgabe bearbeiten</translation>
    </message>
    <message>
        <source>New task</source>
        <translation>Neue Aufgabe</translation>
    </message>
    <message>
        <source>Update the task and save to apply.</source>
        <translation>Ändern Sie die Aufgabe und speichern Sie, um sie zu übernehmen.</translation>
    </message>
    <message>
        <source>Drop a quick to-do; due date and priority are optional.</source>
        <translation>Notieren Sie schnell eine Aufgabe; Fälligkeit und Priorität sind optional.</translation>
    </message>
    <message>
        <source>Buy birthday gift, prep Q1 report…</source>
        <translation>Geburtstagsgeschenk kaufen, Q1-Bericht vorbereiten…</translation>
    </message>
    <message>
        <source>&amp;Title</source>
        <translation>&amp;Titel</translation>
    </message>
    <message>
        <source>&amp;Calendar</source>
        <translation>&amp;Kalender</translation>
    </message>
    <message>
        <source>Set start date</source>
        <translation>Beginn festlegen</translation>
    </message>
    <message>
        <source>&amp;Starts</source>
        <translation>&amp;Beginn</translation>
    </message>
    <message>
        <source>Set due date</source>
        <translation>Fälligkeit festlegen</translation>
    </message>
    <message>
        <source>&amp;Due</source>
        <translation>&amp;Fällig</translation>
    </message>
    <message>
        <source>Re&amp;minders</source>
        <translation>E&amp;rinnerungen</translation>
    </message>
    <message>
        <source>Does not repeat</source>
        <translation>Keine Wiederholung</translation>
    </message>
    <message>
        <source>&amp;Repeat</source>
        <translation>&amp;Wiederholung</translation>
    </message>
    <message>
        <source>Due date</source>
        <translation>Fälligkeitsdatum</translation>
    </message>
    <message>
        <source>Completion date</source>
        <translation>Erledigungsdatum</translation>
    </message>
    <message>
        <source>Due date: next due = current due + interval.
Completion date: next due = today + interval.</source>
        <translation>Fälligkeitsdatum: nächste Fälligkeit = aktuelle Fälligkeit + Intervall.
Erledigungsdatum: nächste Fälligkeit = heute + Intervall.</translation>
    </message>
    <message>
        <source>Repeats &amp;from</source>
        <translation>Wiederholen &amp;ab</translation>
    </message>
    <message>
        <source>— None</source>
        <translation>— Keine</translation>
    </message>
    <message>
        <source>● High</source>
        <translation>● Hoch</translation>
    </message>
    <message>
        <source>● Medium</source>
        <translation>● Mittel</translation>
    </message>
    <message>
        <source>● Low</source>
        <translation>● Niedrig</translation>
    </message>
    <message>
        <source>&amp;Priority</source>
        <translation>&amp;Priorität</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>e.g. Personal, Health, Errands</source>
        <translation>z. B. Privat, Gesundheit, Besorgungen</translation>
    </message>
    <message>
        <source>&amp;Categories</source>
        <translation>Kate&amp;gorien</translation>
    </message>
    <message>
        <source>Steps, links, context…</source>
        <translation>Schritte, Links, Hintergrund…</translation>
    </message>
    <message>
        <source>&amp;Notes</source>
        <translation>&amp;Notizen</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Änderungen speichern</translation>
    </message>
    <message>
        <source>Create task</source>
        <translation>Aufgabe erstellen</translation>
    </message>
    <message>
        <source>At due time</source>
        <translation>Zum Fälligkeitszeitpunkt</translation>
    </message>
    <message>
        <source>10 minutes before</source>
        <translation>10 Minuten vorher</translation>
    </message>
    <message>
        <source>30 minutes before</source>
        <translation>30 Minuten vorher</translation>
    </message>
    <message>
        <source>1 hour before</source>
        <translation>1 Stunde vorher</translation>
    </message>
    <message>
        <source>1 day before</source>
        <translation>1 Tag vorher</translation>
    </message>
    <message>
        <source>2 days before</source>
        <translation>2 Tage vorher</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Subtasks stay in their parent task&apos;s calendar.</source>
        <translation>Unteraufgaben bleiben im Kalender ihrer übergeordneten Aufgabe.</translation>
    </message>
    <message>
        <source>Edit Reminder</source>
        <translation>Erinnerung bearbeiten</translation>
    </message>
    <message>
        <source>New Reminder</source>
        <translation>Neue Erinnerung</translation>
    </message>
    <message>
        <source>Edit reminder</source>
        <translation>Erinnerung bearbeiten</translation>
    </message>
    <message>
        <source>New reminder</source>
        <translation>Neue Erinnerung</translation>
    </message>
    <message>
        <source>A reminder is a to-do that nudges you at the time you set.</source>
        <translation>Eine Erinnerung ist eine Aufgabe, die Sie zur gewünschten Zeit daran erinnert.</translation>
    </message>
    <message>
        <source>Remind me</source>
        <translation>Erinnern am</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Schlagwörter</translation>
    </message>
    <message>
        <source>Create reminder</source>
        <translation>Erinnerung erstellen</translation>
    </message>
    <message>
        <source>No reminders</source>
        <translation>Keine Erinnerungen</translation>
    </message>
    <message>
        <source>Remove reminder</source>
        <translation>Erinnerung entfernen</translation>
    </message>
    <message>
        <source>%1 minutes before</source>
        <translation>%1 Minuten vorher</translation>
    </message>
    <message>
        <source>%1 hours before</source>
        <translation>%1 Stunden vorher</translation>
    </message>
    <message>
        <source>%1 days before</source>
        <translation>%1 Tage vorher</translation>
    </message>
    <message>
        <source>Title required</source>
        <translation>Titel erforderlich</translation>
    </message>
    <message>
        <source>Please enter a title for the task.</source>
        <translation>Bitte geben Sie einen Titel für die Aufgabe ein.</translation>
    </message>
    <message>
        <source>No calendars</source>
        <translation>Keine Kalender</translation>
    </message>
    <message>
        <source>Create a calendar first.</source>
        <translation>Erstellen Sie zuerst einen Kalender.</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Datenbankfehler</translation>
    </message>
    <message>
        <source>Could not save the task.</source>
        <translation>Die Aufgabe konnte nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>TaskRowMenu</name>
    <message>
        <source>Edit…</source>
        <translation>Bearbeiten…</translation>
    </message>
    <message>
        <source>Mark Incomplete</source>
        <comment>reminder</comment>
        <translation>Als nicht erledigt markieren</translation>
    </message>
    <message>
        <source>Mark Complete</source>
        <comment>reminder</comment>
        <translation>Als erledigt markieren</translation>
    </message>
    <message>
        <source>Mark Incomplete</source>
        <translation>Als nicht erledigt markieren</translation>
    </message>
    <message>
        <source>Mark Complete</source>
        <translation>Als erledigt markieren</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>TasksPane</name>
    <message>
        <source>All tasks</source>
        <translation>Alle Aufgaben</translation>
    </message>
    <message>
        <source>No tasks yet</source>
        <translation>Noch keine Aufgaben</translation>
    </message>
    <message>
        <source>Create a task to track what needs doing.</source>
        <translation>Erstellen Sie eine Aufgabe, um festzuhalten, was zu tun ist.</translation>
    </message>
    <message>
        <source>Due today</source>
        <translation>Heute fällig</translation>
    </message>
    <message>
        <source>Nothing due today</source>
        <translation>Heute ist nichts fällig</translation>
    </message>
    <message>
        <source>Switch the filter to see other tasks.</source>
        <translation>Wechseln Sie den Filter, um andere Aufgaben zu sehen.</translation>
    </message>
    <message>
        <source>Due this week</source>
        <translation>Diese Woche fällig</translation>
    </message>
    <message>
        <source>Nothing due this week</source>
        <translation>Diese Woche ist nichts fällig</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>Überfällig</translation>
    </message>
    <message>
        <source>Nothing overdue</source>
        <translation>Nichts überfällig</translation>
    </message>
    <message>
        <source>You&apos;re caught up. Nice.</source>
        <translation>Sie sind auf dem neuesten Stand. Prima.</translation>
    </message>
    <message>
        <source>+ New Task</source>
        <translation>+ Neue Aufgabe</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>Aufgaben</translation>
    </message>
    <message>
        <source>Filter tasks</source>
        <translation>Aufgaben filtern</translation>
    </message>
    <message>
        <source>Group by calendar</source>
        <translation>Nach Kalender gruppieren</translation>
    </message>
    <message>
        <source>Hide completed</source>
        <translation>Erledigte ausblenden</translation>
    </message>
    <message>
        <source>Show notes</source>
        <translation>Notizen anzeigen</translation>
    </message>
    <message>
        <source>Show categories</source>
        <translation>Kategorien anzeigen</translation>
    </message>
    <message>
        <source>Add Subtask</source>
        <translation>Unteraufgabe hinzufügen</translation>
    </message>
    <message>
        <source>Clear In Progress</source>
        <translation>„In Arbeit“ entfernen</translation>
    </message>
    <message>
        <source>Mark In Progress</source>
        <translation>Als in Arbeit markieren</translation>
    </message>
    <message>
        <source>Restore Task</source>
        <translation>Aufgabe wiederherstellen</translation>
    </message>
    <message>
        <source>Mark Cancelled</source>
        <translation>Als abgebrochen markieren</translation>
    </message>
    <message>
        <source>Make Top-Level</source>
        <translation>Zur Hauptaufgabe machen</translation>
    </message>
    <message>
        <source>Delete task?</source>
        <translation>Aufgabe löschen?</translation>
    </message>
    <message>
        <source>Can&apos;t move task</source>
        <translation>Aufgabe kann nicht verschoben werden</translation>
    </message>
    <message>
        <source>Subtasks must belong to the same calendar as their parent. Move &quot;%1&quot; to the same calendar first.</source>
        <translation>Unteraufgaben müssen im selben Kalender liegen wie ihre übergeordnete Aufgabe. Verschieben Sie „%1“ zuerst in diesen Kalender.</translation>
    </message>
    <message>
        <source>Couldn&apos;t update task — see log.</source>
        <translation>Die Aufgabe konnte nicht aktualisiert werden – siehe Protokoll.</translation>
    </message>
    <message>
        <source>Couldn&apos;t update task</source>
        <translation>Aufgabe konnte nicht aktualisiert werden</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? This cannot be undone.</source>
        <translation>„%1“ löschen? Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
        <source>No calendars</source>
        <translation>Keine Kalender</translation>
    </message>
    <message>
        <source>Create a calendar first.</source>
        <translation>Erstellen Sie zuerst einen Kalender.</translation>
    </message>
    <message>
        <source>%1 / %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>The task</source>
        <translation>Die Aufgabe</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was deleted meanwhile.</source>
        <translation>„%1“ wurde inzwischen gelöscht.</translation>
    </message>
</context>
<context>
    <name>TasksPaneFormat</name>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Morgen</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Gestern</translation>
    </message>
</context>
<context>
    <name>TasksPaneRow</name>
    <message>
        <source>(Untitled)</source>
        <translation>(Ohne Titel)</translation>
    </message>
    <message>
        <source>IN PROGRESS</source>
        <translation>IN ARBEIT</translation>
    </message>
    <message>
        <source>CANCELLED</source>
        <translation>ABGEBROCHEN</translation>
    </message>
    <message>
        <source>Waiting to sync</source>
        <translation>Wartet auf Synchronisierung</translation>
    </message>
    <message>
        <source>↳ subtask</source>
        <translation>↳ Unteraufgabe</translation>
    </message>
</context>
<context>
    <name>TemplateEditorDialog</name>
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
    <message>
        <source>1 hour before</source>
        <translation>1 Stunde vorher</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) before</source>
        <translation>
            <numerusform>%n Tag vorher</numerusform>
            <numerusform>%n Tage vorher</numerusform>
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
        <source>New Template</source>
        <translation>Neue Vorlage</translation>
    </message>
    <message>
        <source>Edit Template</source>
        <translation>Vorlage bearbeiten</translation>
    </message>
    <message>
        <source>e.g., Standup, Doctor visit</source>
        <translation>z. B. Stand-up, Arzttermin</translation>
    </message>
    <message>
        <source>Template name</source>
        <translation>Name der Vorlage</translation>
    </message>
    <message>
        <source>Event title shown on the calendar</source>
        <translation>Titel im Kalender</translation>
    </message>
    <message>
        <source>Event title</source>
        <translation>Termintitel</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Optional location</source>
        <translation>Ort (optional)</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Use calendar color</source>
        <translation>Kalenderfarbe verwenden</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>(use default)</source>
        <translation>(Standard verwenden)</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>All-day event</source>
        <translation>Ganztägiger Termin</translation>
    </message>
    <message>
        <source>h</source>
        <translation> Std.</translation>
    </message>
    <message>
        <source>m</source>
        <translation> Min.</translation>
    </message>
    <message>
        <source>Default duration</source>
        <translation>Standarddauer</translation>
    </message>
    <message>
        <source>Recurrence</source>
        <translation>Wiederholung</translation>
    </message>
    <message>
        <source>Reminders</source>
        <translation>Erinnerungen</translation>
    </message>
    <message>
        <source>+ Add reminder</source>
        <translation>+ Erinnerung hinzufügen</translation>
    </message>
    <message>
        <source>Inherits the calendar&apos;s color. Click to override.</source>
        <translation>Übernimmt die Farbe des Kalenders. Zum Überschreiben klicken.</translation>
    </message>
    <message>
        <source>%1, click to change.</source>
        <translation>%1, zum Ändern klicken.</translation>
    </message>
    <message>
        <source>Template color</source>
        <translation>Vorlagenfarbe</translation>
    </message>
    <message>
        <source>Does not repeat</source>
        <translation>Keine Wiederholung</translation>
    </message>
    <message>
        <source>No reminders</source>
        <translation>Keine Erinnerungen</translation>
    </message>
    <message>
        <source>Remove reminder</source>
        <translation>Erinnerung entfernen</translation>
    </message>
    <message>
        <source>Missing name</source>
        <translation>Name fehlt</translation>
    </message>
    <message>
        <source>Give this template a name so you can pick it later.</source>
        <translation>Geben Sie dieser Vorlage einen Namen, damit Sie sie später auswählen können.</translation>
    </message>
    <message>
        <source>Missing event title</source>
        <translation>Termintitel fehlt</translation>
    </message>
    <message>
        <source>Set the event title. That&apos;s what events created from this template will be called.</source>
        <translation>Legen Sie den Termintitel fest. So heißen die Termine, die aus dieser Vorlage erstellt werden.</translation>
    </message>
</context>
<context>
    <name>TimelineWidget</name>
    <message>
        <source>%1 min</source>
        <translation>%1 Min.</translation>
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
<context>
    <name>ViewArea</name>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Woche</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Raster</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Days timeline span — Ctrl+Shift+1..5 for 3 / 5 / 7 / 10 / 14 days</source>
        <translation>Spanne der Ansicht „Tage“ — Strg+Umschalt+1..5 für 3 / 5 / 7 / 10 / 14 Tage</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n Tag</numerusform>
            <numerusform>%n Tage</numerusform>
        </translation>
    </message>
    <message>
        <source>%1d</source>
        <translation>%1 T</translation>
    </message>
    <message>
        <source>Today · %1</source>
        <translation>Heute · %1</translation>
    </message>
    <message>
        <source>All Calendars</source>
        <translation>Alle Kalender</translation>
    </message>
    <message>
        <source>Add Calendar Group…</source>
        <translation>Kalendergruppe hinzufügen…</translation>
    </message>
    <message>
        <source>Edit Current Group…</source>
        <translation>Aktuelle Gruppe bearbeiten…</translation>
    </message>
    <message>
        <source>Delete Current Group</source>
        <translation>Aktuelle Gruppe löschen</translation>
    </message>
    <message>
        <source>Delete group?</source>
        <translation>Gruppe löschen?</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? You can recreate it later.</source>
        <translation>„%1“ löschen? Sie können die Gruppe später neu anlegen.</translation>
    </message>
</context>
<context>
    <name>ViewFormDialog</name>
    <message>
        <source>Add Calendar Group</source>
        <translation>Kalendergruppe hinzufügen</translation>
    </message>
    <message>
        <source>Edit Calendar Group</source>
        <translation>Kalendergruppe bearbeiten</translation>
    </message>
    <message>
        <source>Calendar Groups are saved sets of calendars you switch between. Pick which calendars belong to this group, leave the list empty to include every visible calendar.</source>
        <translation>Kalendergruppen sind gespeicherte Zusammenstellungen von Kalendern, zwischen denen Sie wechseln. Wählen Sie aus, welche Kalender zu dieser Gruppe gehören; lassen Sie die Liste leer, um alle sichtbaren Kalender einzuschließen.</translation>
    </message>
    <message>
        <source>e.g. Work, Personal, Travel</source>
        <translation>z. B. Arbeit, Privat, Reisen</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Accent:</source>
        <translation>&amp;Akzentfarbe:</translation>
    </message>
    <message>
        <source>Calendars:</source>
        <translation>Kalender:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Create Group</source>
        <translation>Gruppe erstellen</translation>
    </message>
    <message>
        <source>“All Calendars” always covers every visible calendar — its membership can&apos;t be edited. Toggle individual calendars from their own menus instead.</source>
        <translation>„All Calendars“ umfasst immer alle sichtbaren Kalender – die Zugehörigkeit lässt sich nicht bearbeiten. Schalten Sie einzelne Kalender stattdessen über deren eigene Menüs ein oder aus.</translation>
    </message>
    <message>
        <source>Pick a group accent color</source>
        <translation>Akzentfarbe der Gruppe wählen</translation>
    </message>
    <message>
        <source>(no accent)</source>
        <translation>(keine Akzentfarbe)</translation>
    </message>
    <message>
        <source>Name required</source>
        <translation>Name erforderlich</translation>
    </message>
    <message>
        <source>Please enter a name for the group.</source>
        <translation>Bitte geben Sie einen Namen für die Gruppe ein.</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Datenbankfehler</translation>
    </message>
    <message>
        <source>Could not save the group.</source>
        <translation>Die Gruppe konnte nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>Weather::GeocodingClient</name>
    <message numerus="yes">
        <source>Geocoding did not answer within %n second(s).</source>
        <translation>
            <numerusform>Die Ortssuche hat nicht innerhalb von %n Sekunde geantwortet.</numerusform>
            <numerusform>Die Ortssuche hat nicht innerhalb von %n Sekunden geantwortet.</numerusform>
        </translation>
    </message>
    <message>
        <source>Geocoding returned HTTP %1</source>
        <translation>Die Ortssuche hat HTTP %1 zurückgegeben</translation>
    </message>
</context>
<context>
    <name>Weather::Service</name>
    <message numerus="yes">
        <source>Open-Meteo did not answer within %n second(s).</source>
        <translation>
            <numerusform>Open-Meteo hat nicht innerhalb von %n Sekunde geantwortet.</numerusform>
            <numerusform>Open-Meteo hat nicht innerhalb von %n Sekunden geantwortet.</numerusform>
        </translation>
    </message>
    <message>
        <source>Open-Meteo returned HTTP %1</source>
        <translation>Open-Meteo hat HTTP %1 zurückgegeben</translation>
    </message>
</context>
<context>
    <name>WeatherSettingsDialog</name>
    <message>
        <source>Weather</source>
        <translation>Wetter</translation>
    </message>
    <message>
        <source>Show weather alongside your calendar. Forecast comes from Open-Meteo (free, no signup). Search for a city below to set the location.</source>
        <translation>Zeigen Sie das Wetter neben Ihrem Kalender an. Die Vorhersage kommt von Open-Meteo (kostenlos, ohne Anmeldung). Suchen Sie unten nach einer Stadt, um den Ort festzulegen.</translation>
    </message>
    <message>
        <source>Enable weather</source>
        <translation>Wetter aktivieren</translation>
    </message>
    <message>
        <source>City name or postal code</source>
        <translation>Stadt oder Postleitzahl</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>&amp;City:</source>
        <translation>&amp;Stadt:</translation>
    </message>
    <message>
        <source>No location set.</source>
        <translation>Kein Ort festgelegt.</translation>
    </message>
    <message>
        <source>Current location: %1</source>
        <translation>Aktueller Ort: %1</translation>
    </message>
    <message>
        <source>Celsius (°C)</source>
        <translation>Celsius (°C)</translation>
    </message>
    <message>
        <source>Fahrenheit (°F)</source>
        <translation>Fahrenheit (°F)</translation>
    </message>
    <message>
        <source>&amp;Units:</source>
        <translation>&amp;Einheit:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Suche läuft…</translation>
    </message>
    <message>
        <source>No matches found.</source>
        <translation>Keine Treffer gefunden.</translation>
    </message>
    <message>
        <source>Search failed: %1</source>
        <translation>Suche fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Datenbankfehler</translation>
    </message>
    <message>
        <source>Could not save the weather settings.</source>
        <translation>Die Wettereinstellungen konnten nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>Webcal</name>
    <message>
        <source>Calendar Subscriptions</source>
        <translation>Kalenderabonnements</translation>
    </message>
</context>
<context>
    <name>Webcal::SyncClient</name>
    <message>
        <source>Invalid subscription URL: %1</source>
        <translation>Ungültige Abonnement-URL: %1</translation>
    </message>
    <message>
        <source>Subscription fetch failed (%1): %2</source>
        <translation>Abruf des Abonnements fehlgeschlagen (%1): %2</translation>
    </message>
    <message>
        <source>Subscription fetch failed: HTTP %1</source>
        <translation>Abruf des Abonnements fehlgeschlagen: HTTP %1</translation>
    </message>
    <message>
        <source>Subscription returned an empty body</source>
        <translation>Das Abonnement hat eine leere Antwort geliefert</translation>
    </message>
    <message>
        <source>The feed did not return a calendar.</source>
        <translation>Der Feed hat keinen Kalender geliefert.</translation>
    </message>
    <message>
        <source>The feed could not be stored.</source>
        <translation>Der Feed konnte nicht gespeichert werden.</translation>
    </message>
    <message numerus="yes">
        <source>The feed is larger than %n MB and was not loaded.</source>
        <translation>
            <numerusform>Der Feed ist größer als %n MB und wurde nicht geladen.</numerusform>
            <numerusform>Der Feed ist größer als %n MB und wurde nicht geladen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WebcalSubscriptionDialog</name>
    <message>
        <source>Add Subscription</source>
        <translation>Abonnement hinzufügen</translation>
    </message>
    <message>
        <source>Subscribe to a public ICS feed (holidays, sports schedules, shared calendars). Updates pull on every sync; the calendar is read-only.</source>
        <translation>Einen öffentlichen ICS-Feed abonnieren (Feiertage, Spielpläne, geteilte Kalender). Änderungen werden bei jeder Synchronisierung abgerufen; der Kalender ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Optional, derived from URL when blank</source>
        <translation>Optional, sonst aus der URL abgeleitet</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Calendar Color</source>
        <translation>Kalenderfarbe</translation>
    </message>
    <message>
        <source>Subscribe</source>
        <translation>Abonnieren</translation>
    </message>
    <message>
        <source>URL required</source>
        <translation>URL erforderlich</translation>
    </message>
    <message>
        <source>Enter a feed URL to subscribe.</source>
        <translation>Geben Sie zum Abonnieren eine Feed-URL ein.</translation>
    </message>
    <message>
        <source>Invalid URL</source>
        <translation>Ungültige URL</translation>
    </message>
    <message>
        <source>Couldn&apos;t parse &quot;%1&quot;. Provide a full URL (https://, http://, or webcal://).</source>
        <translation>„%1“ konnte nicht gelesen werden. Geben Sie eine vollständige URL an (https://, http:// oder webcal://).</translation>
    </message>
    <message>
        <source>Couldn&apos;t save</source>
        <translation>Speichern fehlgeschlagen</translation>
    </message>
    <message>
        <source>Couldn&apos;t create the subscription calendar.</source>
        <translation>Der Abonnementkalender konnte nicht erstellt werden.</translation>
    </message>
</context>
<context>
    <name>WeekGridWidget</name>
    <message numerus="yes">
        <source>+%n more</source>
        <translation>
            <numerusform>+%n weiterer</numerusform>
            <numerusform>+%n weitere</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WelcomeDialog</name>
    <message>
        <source>Welcome</source>
        <translation>Willkommen</translation>
    </message>
    <message>
        <source>Welcome to Orvessa Calendar</source>
        <translation>Willkommen bei Orvessa Kalender</translation>
    </message>
    <message>
        <source>We&apos;ve set up a Personal calendar so you can start adding events right away. Everything you create stays on this device unless you choose to sync it.

When you&apos;re ready, open Calendar Accounts to connect Google, Microsoft, or any CalDAV server (Synology, Nextcloud, Radicale, iCloud), or add another local calendar.</source>
        <translation>Wir haben den Kalender „Personal“ eingerichtet, damit Sie sofort Termine eintragen können. Alles, was Sie anlegen, bleibt auf diesem Gerät, solange Sie es nicht synchronisieren.

Wenn Sie so weit sind, öffnen Sie die Kalenderkonten, um Google, Microsoft oder einen beliebigen CalDAV-Server (Synology, Nextcloud, Radicale, iCloud) zu verbinden oder einen weiteren lokalen Kalender hinzuzufügen.</translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation>Los geht’s</translation>
    </message>
    <message>
        <source>Add Account…</source>
        <translation>Konto hinzufügen…</translation>
    </message>
</context>
</TS>
