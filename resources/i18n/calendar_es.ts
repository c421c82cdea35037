<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>AccessTokenGate</name>
    <message>
        <source>Parent account missing</source>
        <translation>Falta la cuenta principal</translation>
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
        <translation>Use su contraseña de Zoho o, si tiene activada la verificación en dos pasos, una contraseña específica de la aplicación. Créela en Cuenta de Zoho &gt; Seguridad &gt; Contraseñas de aplicación.</translation>
    </message>
    <message>
        <source>iCloud</source>
        <translation>iCloud</translation>
    </message>
    <message>
        <source>iCloud requires an app-specific password. Generate one at</source>
        <translation>iCloud requiere una contraseña específica de la app. Créela en</translation>
    </message>
    <message>
        <source> &gt; Sign-In and Security &gt; App-Specific Passwords.</source>
        <translation> &gt; Inicio de sesión y seguridad &gt; Contraseñas específicas de apps.</translation>
    </message>
    <message>
        <source>CalDAV</source>
        <translation>CalDAV</translation>
    </message>
    <message>
        <source>Google Calendar</source>
        <translation>Google Calendar</translation>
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
        <translation>Suscripción webcal</translation>
    </message>
    <message>
        <source>Manual only</source>
        <translation>Solo manual</translation>
    </message>
    <message>
        <source>Every 5 minutes</source>
        <translation>Cada 5 minutos</translation>
    </message>
    <message>
        <source>Every 15 minutes</source>
        <translation>Cada 15 minutos</translation>
    </message>
    <message>
        <source>Every 30 minutes</source>
        <translation>Cada 30 minutos</translation>
    </message>
    <message>
        <source>Every hour</source>
        <translation>Cada hora</translation>
    </message>
    <message>
        <source>Every 4 hours</source>
        <translation>Cada 4 horas</translation>
    </message>
    <message>
        <source>Once a day</source>
        <translation>Una vez al día</translation>
    </message>
    <message numerus="yes">
        <source>Every %n minute(s)</source>
        <translation>
            <numerusform>Cada minuto</numerusform>
            <numerusform>Cada %n minutos</numerusform>
        </translation>
    </message>
    <message>
        <source>Edit Account</source>
        <translation>Editar la cuenta</translation>
    </message>
    <message>
        <source>Provider:</source>
        <translation>Proveedor:</translation>
    </message>
    <message>
        <source>Account name</source>
        <translation>Nombre de la cuenta</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Server URL</source>
        <translation>URL del servidor</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nombre de usuario</translation>
    </message>
    <message>
        <source>(unchanged, type to replace)</source>
        <translation>(sin cambios; escriba para sustituirla)</translation>
    </message>
    <message>
        <source>App password</source>
        <translation>Contraseña de aplicación</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Sync interval</source>
        <translation>Intervalo de sincronización</translation>
    </message>
    <message>
        <source>The password is stored in your platform&apos;s secure credential store, not in the app&apos;s database.</source>
        <translation>La contraseña se guarda en el almacén seguro de credenciales del sistema, no en la base de datos de la aplicación.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Missing field</source>
        <translation>Falta un campo</translation>
    </message>
    <message>
        <source>Account name is required.</source>
        <translation>El nombre de la cuenta es obligatorio.</translation>
    </message>
    <message>
        <source>Server URL and username are required.</source>
        <translation>La URL del servidor y el nombre de usuario son obligatorios.</translation>
    </message>
    <message>
        <source>Password not saved</source>
        <translation>Contraseña no guardada</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Error de la base de datos</translation>
    </message>
    <message>
        <source>Could not save the account.</source>
        <translation>No se pudo guardar la cuenta.</translation>
    </message>
</context>
<context>
    <name>AccountSecrets</name>
    <message>
        <source>No secret store answered, so the password could not be saved. Start or unlock your desktop&apos;s keyring and try again.</source>
        <translation>No respondió ningún almacén de secretos, así que no se pudo guardar la contraseña. Inicie o desbloquee el llavero del escritorio e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>The secret store did not save the password. Unlock your desktop&apos;s keyring and try again.</source>
        <translation>El almacén de secretos no guardó la contraseña. Desbloquee el llavero del escritorio e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>No secret store answered, so the sign-in could not be saved. Start or unlock your desktop&apos;s keyring and try again.</source>
        <translation>Ningún almacén de secretos respondió, así que no se pudo guardar el inicio de sesión. Inicie o desbloquee el llavero de su escritorio e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>The secret store did not save the sign-in. Unlock your desktop&apos;s keyring and try again.</source>
        <translation>El almacén de secretos no guardó el inicio de sesión. Desbloquee el llavero de su escritorio e inténtelo de nuevo.</translation>
    </message>
</context>
<context>
    <name>AgendaEventRow</name>
    <message>
        <source>(Untitled)</source>
        <translation>(Sin título)</translation>
    </message>
    <message>
        <source>All-day</source>
        <translation>Todo el día</translation>
    </message>
</context>
<context>
    <name>AgendaListWidget</name>
    <message>
        <source>Today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Mañana</translation>
    </message>
    <message>
        <source>No upcoming events</source>
        <translation>No hay eventos próximos</translation>
    </message>
    <message>
        <source>Delete task?</source>
        <translation>¿Eliminar la tarea?</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? This cannot be undone.</source>
        <translation>¿Eliminar «%1»? No se puede deshacer.</translation>
    </message>
</context>
<context>
    <name>AgendaTaskRow</name>
    <message>
        <source>(Untitled)</source>
        <translation>(Sin título)</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>Vencida</translation>
    </message>
</context>
<context>
    <name>AllDayStrip</name>
    <message>
        <source>all-day</source>
        <translation>todo el día</translation>
    </message>
    <message>
        <source>+%1 more</source>
        <translation>+%1 más</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Failed to initialize the database.

Data directory: %1

Please check file permissions and try again.</source>
        <translation>No se pudo inicializar la base de datos.

Carpeta de datos: %1

Compruebe los permisos de los archivos e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Error de la base de datos</translation>
    </message>
    <message>
        <source>This calendar was written by a newer version of Orvessa Calendar; some changes may not be saved.</source>
        <translation>Este calendario lo escribió una versión más reciente de Orvessa Calendario; es posible que algunos cambios no se guarden.</translation>
    </message>
    <message>
        <source>Later starts of Orvessa Calendar cannot reach this window: its single-instance channel is not available.</source>
        <translation>Los inicios posteriores de Orvessa Calendario no pueden llegar a esta ventana: su canal de instancia única no está disponible.</translation>
    </message>
    <message>
        <source>Database Warning</source>
        <translation>Advertencia de la base de datos</translation>
    </message>
    <message>
        <source>Failed to initialize the database.

Data directory: %1

%2</source>
        <translation>No se pudo inicializar la base de datos.

Carpeta de datos: %1

%2</translation>
    </message>
    <message>
        <source>The calendar database is damaged (%1).

Orvessa Calendar has stopped saving changes, so that nothing more is written into the damaged file; what it has read stays on screen.

The file is %2. To restore it, quit Orvessa Calendar, move that file and the files beside it whose names begin with its name to another folder, and copy a backup of the file in its place. Without a backup, the next start makes a new, empty file, and calendars that sync with a server fill up again from it.</source>
        <translation>La base de datos del calendario está dañada (%1).

Orvessa Calendar ha dejado de guardar cambios para que no se escriba nada más en el archivo dañado; lo que ya ha leído sigue en pantalla.

El archivo es %2. Para restaurarlo, cierre Orvessa Calendar, mueva ese archivo y los archivos junto a él cuyo nombre empieza por el suyo a otra carpeta, y copie una copia de seguridad del archivo en su lugar. Sin copia de seguridad, el próximo inicio crea un archivo nuevo y vacío, y los calendarios que se sincronizan con un servidor se vuelven a llenar desde él.</translation>
    </message>
    <message>
        <source>Orvessa Calendar could not read its calendar database (%1). What is shown may be incomplete.

The file is %2.</source>
        <translation>Orvessa Calendar no pudo leer su base de datos del calendario (%1). Lo que se muestra puede estar incompleto.

El archivo es %2.</translation>
    </message>
</context>
<context>
    <name>CalDavCertificateDialog</name>
    <message>
        <source>Untrusted certificate</source>
        <translation>Certificado no fiable</translation>
    </message>
    <message>
        <source>Trust this certificate?</source>
        <translation>¿Confiar en este certificado?</translation>
    </message>
    <message>
        <source>%1:%2 presented a TLS certificate that doesn&apos;t chain to a trusted root. Compare the fingerprint with your server&apos;s. Once trusted, whoever holds this certificate&apos;s private key can read and change your calendar data.</source>
        <translation>%1:%2 presentó un certificado TLS que no enlaza con una raíz de confianza. Compare la huella digital con la de su servidor. Una vez que confíe en él, quien tenga la clave privada de este certificado podrá leer y cambiar los datos de su calendario.</translation>
    </message>
    <message>
        <source>(unknown)</source>
        <translation>(desconocido)</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Sujeto</translation>
    </message>
    <message>
        <source>Issuer</source>
        <translation>Emisor</translation>
    </message>
    <message>
        <source>Valid from</source>
        <translation>Válido desde</translation>
    </message>
    <message>
        <source>Valid until</source>
        <translation>Válido hasta</translation>
    </message>
    <message>
        <source>SHA-256</source>
        <translation>SHA-256</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Errores</translation>
    </message>
    <message>
        <source>Only trust this certificate if you control the server and recognize the fingerprint. Trusting a malicious certificate gives attackers full access to your calendar data.</source>
        <translation>Confíe en este certificado solo si controla el servidor y reconoce la huella digital. Confiar en un certificado malicioso da a los atacantes acceso total a los datos de su calendario.</translation>
    </message>
    <message>
        <source>Trust certificate</source>
        <translation>Confiar en el certificado</translation>
    </message>
</context>
<context>
    <name>CalDavClient</name>
    <message>
        <source>Refused to leave the secure connection for the unencrypted address %1.</source>
        <translation>Se rechazó abandonar la conexión segura por la dirección sin cifrar %1.</translation>
    </message>
</context>
<context>
    <name>CalDavConnectionDialog</name>
    <message>
        <source>Add CalDAV Server</source>
        <translation>Añadir servidor CalDAV</translation>
    </message>
    <message>
        <source>Connect to a CalDAV server (Radicale, Baikal, Nextcloud, iCloud, Fastmail, Zoho, ...). Enter the server URL or your account URL, discovery will find your calendars from there.</source>
        <translation>Conéctese a un servidor CalDAV (Radicale, Baikal, Nextcloud, iCloud, Fastmail, Zoho, ...). Introduzca la URL del servidor o la de su cuenta; la detección encontrará sus calendarios a partir de ahí.</translation>
    </message>
    <message>
        <source>&amp;Server URL:</source>
        <translation>URL del &amp;servidor:</translation>
    </message>
    <message>
        <source>Your username or email</source>
        <translation>Su nombre de usuario o correo electrónico</translation>
    </message>
    <message>
        <source>&amp;Username:</source>
        <translation>Nombre de &amp;usuario:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Contraseña:</translation>
    </message>
    <message>
        <source>e.g. Work Nextcloud</source>
        <translation>p. ej., Nextcloud del trabajo</translation>
    </message>
    <message>
        <source>&amp;Account name:</source>
        <translation>Nombre de la &amp;cuenta:</translation>
    </message>
    <message>
        <source>Discover Calendars</source>
        <translation>Detectar calendarios</translation>
    </message>
    <message>
        <source>Add Calendars</source>
        <translation>Añadir calendarios</translation>
    </message>
    <message>
        <source>Unencrypted connection</source>
        <translation>Conexión sin cifrar</translation>
    </message>
    <message>
        <source>%1 is plain http: your password and your calendars would cross the network unencrypted, readable by anyone on the way. Use an https:// address if the server has one.

Connect anyway?</source>
        <translation>%1 es http sin cifrar: su contraseña y sus calendarios viajarían por la red sin cifrar y cualquiera en el camino podría leerlos. Use una dirección https:// si el servidor la tiene.

¿Conectar de todos modos?</translation>
    </message>
    <message>
        <source>Enter the server URL and your username first.</source>
        <translation>Introduzca primero la URL del servidor y su nombre de usuario.</translation>
    </message>
    <message>
        <source>Not connected: the password would have been sent unencrypted.</source>
        <translation>No se conectó: la contraseña se habría enviado sin cifrar.</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Conectando…</translation>
    </message>
    <message>
        <source>Found %1 calendar(s). Pick which to add.</source>
        <translation>Calendarios encontrados: %1. Elija cuáles añadir.</translation>
    </message>
    <message>
        <source>Connection cancelled, certificate not trusted.</source>
        <translation>Conexión cancelada: no se confió en el certificado.</translation>
    </message>
    <message>
        <source>Certificate trusted. Retrying…</source>
        <translation>Certificado de confianza. Reintentando…</translation>
    </message>
    <message>
        <source>Discover first</source>
        <translation>Primero detecte</translation>
    </message>
    <message>
        <source>Click &quot;Discover Calendars&quot; before saving.</source>
        <translation>Haga clic en «Detectar calendarios» antes de guardar.</translation>
    </message>
    <message>
        <source>Pick at least one</source>
        <translation>Elija al menos uno</translation>
    </message>
    <message>
        <source>Select one or more calendars to add.</source>
        <translation>Seleccione uno o varios calendarios para añadir.</translation>
    </message>
    <message>
        <source>Already added</source>
        <translation>Ya añadido</translation>
    </message>
    <message>
        <source>This server is already added as &quot;%1&quot;. Its calendars are already available — no need to add it again.</source>
        <translation>Este servidor ya está añadido como «%1». Sus calendarios ya están disponibles; no hace falta añadirlo de nuevo.</translation>
    </message>
    <message>
        <source>Password not saved</source>
        <translation>Contraseña no guardada</translation>
    </message>
    <message>
        <source>CalDAV (%1)</source>
        <translation>CalDAV (%1)</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Error de la base de datos</translation>
    </message>
    <message>
        <source>Could not save the account.</source>
        <translation>No se pudo guardar la cuenta.</translation>
    </message>
</context>
<context>
    <name>CalDavDiscovery</name>
    <message>
        <source>Enter a CalDAV URL starting with http:// or https://</source>
        <translation>Introduzca una URL de CalDAV que empiece por http:// o https://</translation>
    </message>
    <message>
        <source>The server rejected the username or password.</source>
        <translation>El servidor rechazó el nombre de usuario o la contraseña.</translation>
    </message>
    <message>
        <source>Could not find a CalDAV account on that server. Check the URL.</source>
        <translation>No se encontró ninguna cuenta CalDAV en ese servidor. Compruebe la URL.</translation>
    </message>
    <message>
        <source>Could not reach the server: %1</source>
        <translation>No se pudo contactar con el servidor: %1</translation>
    </message>
    <message>
        <source>Lost connection during calendar-home-set discovery: %1</source>
        <translation>Se perdió la conexión al buscar el calendar-home-set: %1</translation>
    </message>
    <message>
        <source>Server returned HTTP %1 during home-set discovery.</source>
        <translation>El servidor devolvió HTTP %1 al buscar el home-set.</translation>
    </message>
    <message>
        <source>Lost connection during calendar enumeration: %1</source>
        <translation>Se perdió la conexión al enumerar los calendarios: %1</translation>
    </message>
    <message>
        <source>Server returned HTTP %1 during calendar enumeration.</source>
        <translation>El servidor devolvió HTTP %1 al enumerar los calendarios.</translation>
    </message>
    <message>
        <source>No calendars found at the discovered home set.</source>
        <translation>No se encontraron calendarios en el home-set detectado.</translation>
    </message>
    <message>
        <source>%1 asked for the password, but it is not the server you entered, so the password was not sent there.</source>
        <translation>%1 pidió la contraseña, pero no es el servidor que introdujo, así que no se le envió la contraseña.</translation>
    </message>
</context>
<context>
    <name>CalDavSyncClient</name>
    <message>
        <source>Network error: %1</source>
        <translation>Error de red: %1</translation>
    </message>
    <message>
        <source>Server returned HTTP %1 during ctag check</source>
        <translation>El servidor devolvió HTTP %1 al comprobar el ctag</translation>
    </message>
    <message>
        <source>Server returned HTTP %1</source>
        <translation>El servidor devolvió HTTP %1</translation>
    </message>
    <message>
        <source>The events of &quot;%1&quot; could not be stored on this computer.</source>
        <translation>No se pudieron guardar en este equipo los eventos de «%1».</translation>
    </message>
    <message>
        <source>Push error: %1</source>
        <translation>Error al enviar: %1</translation>
    </message>
    <message>
        <source>Server returned HTTP %1 pushing &quot;%2&quot;</source>
        <translation>El servidor devolvió HTTP %1 al enviar «%2»</translation>
    </message>
    <message>
        <source>The tasks of &quot;%1&quot; could not be stored on this computer.</source>
        <translation>No se pudieron guardar en este equipo las tareas de «%1».</translation>
    </message>
    <message>
        <source>Task push error: %1</source>
        <translation>Error al enviar la tarea: %1</translation>
    </message>
    <message>
        <source>Server returned HTTP %1 pushing task &quot;%2&quot;</source>
        <translation>El servidor devolvió HTTP %1 al enviar la tarea «%2»</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was moved to your local task list: this calendar does not accept tasks. Task support has been turned off for it.</source>
        <translation>«%1» se movió a su lista de tareas local: este calendario no admite tareas. Se ha desactivado la compatibilidad con tareas para él.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was rejected: this calendar does not accept tasks. Task support has been turned off for it.</source>
        <translation>«%1» fue rechazada: este calendario no admite tareas. Se ha desactivado la compatibilidad con tareas para él.</translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) could not be synced: %1</source>
        <translation>
            <numerusform>No se pudo sincronizar %n elemento: %1</numerusform>
            <numerusform>No se pudieron sincronizar %n elementos: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>The server did not answer as a CalDAV server (%1).</source>
        <translation>El servidor no respondió como un servidor CalDAV (%1).</translation>
    </message>
    <message>
        <source>The calendar &quot;%1&quot; is gone from the server. Its events and tasks stay on this computer.</source>
        <translation>El calendario «%1» ya no está en el servidor. Sus eventos y tareas se quedan en este equipo.</translation>
    </message>
    <message numerus="yes">
        <source>The server listed the calendar &quot;%1&quot; as empty, so its %n event(s) stay on this computer. If it was emptied on purpose, Force Full Sync removes them here too.</source>
        <translation>
            <numerusform>El servidor mostró el calendario «%1» vacío, así que su %n evento se queda en este equipo. Si se vació a propósito, Forzar sincronización completa también lo elimina aquí.</numerusform>
            <numerusform>El servidor mostró el calendario «%1» vacío, así que sus %n eventos se quedan en este equipo. Si se vació a propósito, Forzar sincronización completa también los elimina aquí.</numerusform>
        </translation>
    </message>
    <message>
        <source>The server did not confirm that it stored &quot;%1&quot;.</source>
        <translation>El servidor no confirmó que guardara «%1».</translation>
    </message>
    <message numerus="yes">
        <source>The server listed the calendar &quot;%1&quot; without tasks, so its %n task(s) stay on this computer. If they were removed on purpose, Force Full Sync removes them here too.</source>
        <translation>
            <numerusform>El servidor mostró el calendario «%1» sin tareas, así que su %n tarea se queda en este equipo. Si se eliminó a propósito, Forzar sincronización completa también la elimina aquí.</numerusform>
            <numerusform>El servidor mostró el calendario «%1» sin tareas, así que sus %n tareas se quedan en este equipo. Si se eliminaron a propósito, Forzar sincronización completa también las elimina aquí.</numerusform>
        </translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be stored on this computer.</source>
        <translation>No se pudo guardar «%1» en este equipo.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is on the server twice; only one copy is shown here.</source>
        <translation>«%1» está dos veces en el servidor; aquí solo se muestra una copia.</translation>
    </message>
</context>
<context>
    <name>CalendarDeleteConfirm</name>
    <message>
        <source>Delete &quot;%1&quot; and all of its events?</source>
        <translation>¿Eliminar «%1» y todos sus eventos?</translation>
    </message>
    <message numerus="yes">
        <source>This calendar contains %n event(s).</source>
        <translation>
            <numerusform>Este calendario contiene %n evento.</numerusform>
            <numerusform>Este calendario contiene %n eventos.</numerusform>
        </translation>
    </message>
    <message>
        <source>This will delete the calendar from the CalDAV server for everyone with access.</source>
        <translation>Se eliminará el calendario del servidor CalDAV para todas las personas con acceso.</translation>
    </message>
    <message>
        <source>This will delete the calendar from your Orvessa account, on your other devices too.</source>
        <translation>Se eliminará el calendario de su cuenta de Orvessa, también en sus otros dispositivos.</translation>
    </message>
    <message>
        <source>Delete Calendar?</source>
        <translation>¿Eliminar el calendario?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation>¿Está seguro?</translation>
    </message>
    <message>
        <source>Type DELETE to permanently delete &quot;%1&quot;. This cannot be undone.</source>
        <translation>Escriba DELETE para eliminar «%1» de forma permanente. No se puede deshacer.</translation>
    </message>
    <message>
        <source>Type DELETE</source>
        <translation>Escriba DELETE</translation>
    </message>
    <message>
        <source>Delete Permanently</source>
        <translation>Eliminar definitivamente</translation>
    </message>
</context>
<context>
    <name>CalendarFormDialog</name>
    <message>
        <source>Add Calendar</source>
        <translation>Añadir calendario</translation>
    </message>
    <message>
        <source>Add Calendar to %1</source>
        <translation>Añadir calendario a %1</translation>
    </message>
    <message>
        <source>Edit Calendar</source>
        <translation>Editar el calendario</translation>
    </message>
    <message>
        <source>Create a new calendar on the CalDAV server. The server must allow MKCALENDAR for your user; if it refuses, the calendar will not be created.</source>
        <translation>Crea un calendario nuevo en el servidor CalDAV. El servidor debe permitir MKCALENDAR a su usuario; si lo rechaza, el calendario no se creará.</translation>
    </message>
    <message>
        <source>e.g. Personal, Work, Family</source>
        <translation>p. ej., Personal, Trabajo, Familia</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nombre:</translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <translation>&amp;Color:</translation>
    </message>
    <message>
        <source>Allow tasks on this calendar</source>
        <translation>Permitir tareas en este calendario</translation>
    </message>
    <message>
        <source>Store tasks here even if the server doesn&apos;t advertise task support. Enable only if your provider (such as Fastmail) accepts tasks.</source>
        <translation>Guarda tareas aquí aunque el servidor no anuncie que las admite. Actívelo solo si su proveedor (como Fastmail) acepta tareas.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Crear</translation>
    </message>
    <message>
        <source>Pick a calendar color</source>
        <translation>Elegir el color del calendario</translation>
    </message>
    <message>
        <source>Name required</source>
        <translation>Nombre obligatorio</translation>
    </message>
    <message>
        <source>Please enter a name for the calendar.</source>
        <translation>Introduzca un nombre para el calendario.</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Error de la base de datos</translation>
    </message>
    <message>
        <source>Could not create the local account row.</source>
        <translation>No se pudo crear la cuenta local.</translation>
    </message>
    <message>
        <source>Could not save the calendar.</source>
        <translation>No se pudo guardar el calendario.</translation>
    </message>
    <message>
        <source>Missing password</source>
        <translation>Falta la contraseña</translation>
    </message>
    <message>
        <source>No saved password for this account. Edit the account first to re-enter your credentials.</source>
        <translation>No hay ninguna contraseña guardada para esta cuenta. Edite primero la cuenta para volver a introducir sus credenciales.</translation>
    </message>
    <message>
        <source>Checking whether this calendar accepts tasks…</source>
        <translation>Comprobando si este calendario acepta tareas…</translation>
    </message>
    <message>
        <source>Couldn&apos;t verify task support: %1</source>
        <translation>No se pudo comprobar si admite tareas: %1</translation>
    </message>
    <message>
        <source>This calendar does not accept tasks (server returned HTTP %1).</source>
        <translation>Este calendario no acepta tareas (el servidor devolvió HTTP %1).</translation>
    </message>
    <message>
        <source>Test task left on the server</source>
        <translation>Tarea de prueba en el servidor</translation>
    </message>
    <message>
        <source>This calendar accepts tasks, but the test task &quot;Orvessa task-support check&quot; could not be deleted again (%1). Delete it in another calendar app if it shows up:
%2</source>
        <translation>Este calendario acepta tareas, pero no se pudo eliminar la tarea de prueba «Orvessa task-support check» (%1). Elimínela en otra aplicación de calendario si aparece:
%2</translation>
    </message>
    <message>
        <source>Creating calendar on server…</source>
        <translation>Creando el calendario en el servidor…</translation>
    </message>
    <message>
        <source>Network error: %1</source>
        <translation>Error de red: %1</translation>
    </message>
    <message>
        <source>Server refused (HTTP %1). Your account may not have permission to create calendars on this server.</source>
        <translation>El servidor lo rechazó (HTTP %1). Es posible que su cuenta no tenga permiso para crear calendarios en este servidor.</translation>
    </message>
    <message>
        <source>Server returned success but the new calendar isn&apos;t reachable. This server may not support MKCALENDAR.</source>
        <translation>El servidor indicó éxito, pero no se puede acceder al calendario nuevo. Es posible que este servidor no admita MKCALENDAR.</translation>
    </message>
    <message>
        <source>Created on server, but couldn&apos;t save locally. Run sync to recover.</source>
        <translation>Creado en el servidor, pero no se pudo guardar localmente. Sincronice para recuperarlo.</translation>
    </message>
    <message>
        <source>Account missing</source>
        <translation>Falta la cuenta</translation>
    </message>
    <message>
        <source>Could not find the parent account.</source>
        <translation>No se encontró la cuenta a la que pertenece.</translation>
    </message>
    <message>
        <source>Saving changes to server…</source>
        <translation>Guardando los cambios en el servidor…</translation>
    </message>
    <message>
        <source>Server refused (HTTP %1). You may not have permission to rename or recolour this calendar.</source>
        <translation>El servidor lo rechazó (HTTP %1). Es posible que no tenga permiso para cambiar el nombre o el color de este calendario.</translation>
    </message>
    <message>
        <source>Saved on server, but couldn&apos;t update locally.</source>
        <translation>Guardado en el servidor, pero no se pudo actualizar localmente.</translation>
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
        <translation>Calendario desconocido</translation>
    </message>
</context>
<context>
    <name>CommandPalette</name>
    <message>
        <source>Find an event or run a command — today, goto, view, new, resync…</source>
        <translation>Busque un evento o ejecute un comando — today, goto, view, new, resync…</translation>
    </message>
    <message>
        <source>today</source>
        <translation>today</translation>
    </message>
    <message>
        <source>Snap the calendar to today</source>
        <translation>Llevar el calendario a hoy</translation>
    </message>
    <message>
        <source>goto YYYY-MM-DD</source>
        <translation>goto AAAA-MM-DD</translation>
    </message>
    <message>
        <source>Jump to a specific date in Day view</source>
        <translation>Ir a una fecha concreta en la vista Día</translation>
    </message>
    <message>
        <source>view &lt;mode|name&gt;</source>
        <translation>view &lt;modo|nombre&gt;</translation>
    </message>
    <message>
        <source>Switch view mode (day/week/grid/month/year) or active calendar group</source>
        <translation>Cambiar el modo de vista (day/week/grid/month/year) o el grupo de calendarios activo</translation>
    </message>
    <message>
        <source>new &lt;event description&gt;</source>
        <translation>new &lt;descripción del evento&gt;</translation>
    </message>
    <message>
        <source>Quick-add an event using the NL parser</source>
        <translation>Añadir un evento rápido escrito en lenguaje natural</translation>
    </message>
    <message>
        <source>resync</source>
        <translation>resync</translation>
    </message>
    <message>
        <source>Pull + push every CalDAV calendar</source>
        <translation>Descargar y subir todos los calendarios CalDAV</translation>
    </message>
    <message>
        <source>notifytest</source>
        <translation>notifytest</translation>
    </message>
    <message>
        <source>Fire a test tray notification (verifies the pipeline)</source>
        <translation>Enviar una notificación de prueba (comprueba la entrega)</translation>
    </message>
    <message>
        <source>Switch to Day view</source>
        <translation>Cambiar a la vista Día</translation>
    </message>
    <message>
        <source>Switch to Week view (locale-bracketed 7 days)</source>
        <translation>Cambiar a la vista Semana (7 días desde el inicio de semana regional)</translation>
    </message>
    <message>
        <source>Switch to Days view (sliding window)</source>
        <translation>Cambiar a la vista Días (ventana móvil)</translation>
    </message>
    <message>
        <source>Switch to Grid view</source>
        <translation>Cambiar a la vista Cuadrícula</translation>
    </message>
    <message>
        <source>Switch to Month view</source>
        <translation>Cambiar a la vista Mes</translation>
    </message>
    <message>
        <source>Switch to Year view</source>
        <translation>Cambiar a la vista Año</translation>
    </message>
    <message>
        <source>Days view, 3-day sliding window</source>
        <translation>Vista Días, ventana móvil de 3 días</translation>
    </message>
    <message>
        <source>Days view, 5-day sliding window</source>
        <translation>Vista Días, ventana móvil de 5 días</translation>
    </message>
    <message>
        <source>Days view, 10-day medium-term horizon</source>
        <translation>Vista Días, horizonte de 10 días a medio plazo</translation>
    </message>
    <message>
        <source>Days view, 14-day fortnight horizon</source>
        <translation>Vista Días, horizonte de 14 días (dos semanas)</translation>
    </message>
    <message>
        <source>Event: %1   —   %2 · %3</source>
        <translation>Evento: %1   —   %2 · %3</translation>
    </message>
    <message>
        <source>(Untitled)</source>
        <translation>(Sin título)</translation>
    </message>
    <message>
        <source>all-day</source>
        <translation>todo el día</translation>
    </message>
</context>
<context>
    <name>ConflictResolutionDialog</name>
    <message>
        <source>(Untitled)</source>
        <translation>(Sin título)</translation>
    </message>
    <message>
        <source>Keep local</source>
        <translation>Conservar la local</translation>
    </message>
    <message>
        <source>Use server version</source>
        <translation>Usar la versión del servidor</translation>
    </message>
    <message>
        <source>Decide later</source>
        <translation>Decidir más tarde</translation>
    </message>
    <message>
        <source>Sync conflicts</source>
        <translation>Conflictos de sincronización</translation>
    </message>
    <message>
        <source>These events were edited both locally and on the server. Pick which version to keep for each one.</source>
        <translation>Estos eventos se editaron tanto aquí como en el servidor. Elija qué versión conservar de cada uno.</translation>
    </message>
    <message>
        <source>No conflicts. Run a sync to detect any.</source>
        <translation>No hay conflictos. Sincronice para detectarlos.</translation>
    </message>
    <message>
        <source>Conflict: %1</source>
        <translation>Conflicto: %1</translation>
    </message>
    <message>
        <source>Your version (local)</source>
        <translation>Su versión (local)</translation>
    </message>
    <message>
        <source>Server version</source>
        <translation>Versión del servidor</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>The data folder %1 does not exist and could not be made.</source>
        <translation>La carpeta de datos %1 no existe y no se pudo crear.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a database file.</source>
        <translation>%1 es una carpeta, no un archivo de base de datos.</translation>
    </message>
    <message>
        <source>Another Orvessa Calendar (process %1) is using the calendar in this data folder. Quit it, then start again.</source>
        <translation>Otro Orvessa Calendar (proceso %1) está usando el calendario de esta carpeta de datos. Ciérrelo y vuelva a iniciar.</translation>
    </message>
    <message>
        <source>The data folder %1 cannot be written.</source>
        <translation>No se puede escribir en la carpeta de datos %1.</translation>
    </message>
    <message>
        <source>The database file %1 cannot be read: its permissions do not let you.</source>
        <translation>No se puede leer el archivo de base de datos %1: sus permisos no lo permiten.</translation>
    </message>
    <message>
        <source>The database file %1 is read-only: make it writable for your user.</source>
        <translation>El archivo de base de datos %1 es de solo lectura: permita que su usuario lo escriba.</translation>
    </message>
    <message>
        <source>The database&apos;s log file %1 is read-only: make it writable for your user, as the database file is.</source>
        <translation>El archivo de registro de la base de datos %1 es de solo lectura: permita que su usuario lo escriba, como el archivo de base de datos.</translation>
    </message>
    <message>
        <source>%1 is not a database, or it is damaged beyond reading.</source>
        <translation>%1 no es una base de datos o está tan dañado que no se puede leer.</translation>
    </message>
    <message>
        <source>The database file %1 is damaged.</source>
        <translation>El archivo de base de datos %1 está dañado.</translation>
    </message>
    <message>
        <source>The disk that holds %1 is full.</source>
        <translation>El disco que contiene %1 está lleno.</translation>
    </message>
    <message>
        <source>Another program keeps %1 locked.</source>
        <translation>Otro programa mantiene %1 bloqueado.</translation>
    </message>
    <message>
        <source>%1 cannot be opened.</source>
        <translation>No se puede abrir %1.</translation>
    </message>
    <message>
        <source>The disk could not read or write %1.</source>
        <translation>El disco no pudo leer ni escribir %1.</translation>
    </message>
    <message>
        <source>SQLite reported: %1</source>
        <translation>SQLite informó: %1</translation>
    </message>
    <message>
        <source>The program&apos;s SQL driver does not use its own SQLite library.</source>
        <translation>El controlador SQL del programa no usa su propia biblioteca SQLite.</translation>
    </message>
    <message>
        <source>%1 holds another program&apos;s database, not a calendar. It was left as it is; move it elsewhere to start with a new calendar.</source>
        <translation>%1 contiene la base de datos de otro programa, no un calendario. Se ha dejado como estaba; muévalo a otro lugar para empezar con un calendario nuevo.</translation>
    </message>
    <message>
        <source>The calendar database could not be brought up to date.</source>
        <translation>No se pudo actualizar la base de datos del calendario.</translation>
    </message>
    <message>
        <source>The calendar database could not be brought up to date (step %1): %2</source>
        <translation>No se pudo actualizar la base de datos del calendario (paso %1): %2</translation>
    </message>
</context>
<context>
    <name>DateTimePicker</name>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 hr %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>%1 hr</source>
        <translation>%1 h</translation>
    </message>
</context>
<context>
    <name>DetachedAgendaWindow</name>
    <message>
        <source>Agenda — Orvessa Calendar</source>
        <translation>Agenda — Orvessa Calendario</translation>
    </message>
</context>
<context>
    <name>DetachedRemindersWindow</name>
    <message>
        <source>Reminders — Orvessa Calendar</source>
        <translation>Recordatorios — Orvessa Calendario</translation>
    </message>
</context>
<context>
    <name>DetachedTasksWindow</name>
    <message>
        <source>Tasks — Orvessa Calendar</source>
        <translation>Tareas — Orvessa Calendario</translation>
    </message>
</context>
<context>
    <name>EditorFrame</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>EventActions</name>
    <message>
        <source>Edit…</source>
        <translation>Editar…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Edit filter &quot;%1&quot;…</source>
        <translation>Editar el filtro «%1»…</translation>
    </message>
    <message>
        <source>Create Filter from Event…</source>
        <translation>Crear filtro a partir del evento…</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot; and all its occurrences? You can undo with %2.</source>
        <translation>¿Eliminar «%1» y todas sus repeticiones? Puede deshacerlo con %2.</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? You can undo with %2.</source>
        <translation>¿Eliminar «%1»? Puede deshacerlo con %2.</translation>
    </message>
    <message>
        <source>Delete event?</source>
        <translation>¿Eliminar el evento?</translation>
    </message>
    <message>
        <source>Could not delete the event.</source>
        <translation>No se pudo eliminar el evento.</translation>
    </message>
    <message>
        <source>Deleted &quot;%1&quot;</source>
        <translation>Se eliminó «%1»</translation>
    </message>
    <message>
        <source>Moved &quot;%1&quot;</source>
        <translation>Se movió «%1»</translation>
    </message>
    <message>
        <source>Resized &quot;%1&quot;</source>
        <translation>Se cambió la duración de «%1»</translation>
    </message>
    <message>
        <source>Could not save the change.</source>
        <translation>No se pudo guardar el cambio.</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Calendario</translation>
    </message>
</context>
<context>
    <name>EventDetailsPopover</name>
    <message>
        <source>All-day</source>
        <translation>Todo el día</translation>
    </message>
    <message>
        <source>Edit…</source>
        <translation>Editar…</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplicar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>(Untitled)</source>
        <translation>(Sin título)</translation>
    </message>
    <message>
        <source>(Untitled task)</source>
        <translation>(Tarea sin título)</translation>
    </message>
    <message>
        <source>Linked task:</source>
        <translation>Tarea vinculada:</translation>
    </message>
    <message>
        <source>Organizer: %1</source>
        <translation>Organizador: %1</translation>
    </message>
    <message>
        <source>%1 (copy)</source>
        <translation>%1 (copia)</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Evento</translation>
    </message>
    <message>
        <source>Could not duplicate the event.</source>
        <translation>No se pudo duplicar el evento.</translation>
    </message>
</context>
<context>
    <name>EventFormDialog</name>
    <message>
        <source>At time of event</source>
        <translation>A la hora del evento</translation>
    </message>
    <message>
        <source>5 minutes before</source>
        <translation>5 minutos antes</translation>
    </message>
    <message>
        <source>10 minutes before</source>
        <translation>10 minutos antes</translation>
    </message>
    <message>
        <source>15 minutes before</source>
        <translation>15 minutos antes</translation>
    </message>
    <message>
        <source>30 minutes before</source>
        <translation>30 minutos antes</translation>
    </message>
    <message>
        <source>1 hour before</source>
        <translation>1 hora antes</translation>
    </message>
    <message>
        <source>2 hours before</source>
        <translation>2 horas antes</translation>
    </message>
    <message>
        <source>1 day before</source>
        <translation>1 día antes</translation>
    </message>
    <message>
        <source>2 days before</source>
        <translation>2 días antes</translation>
    </message>
    <message>
        <source>1 week before</source>
        <translation>1 semana antes</translation>
    </message>
    <message>
        <source>%1 minutes before</source>
        <translation>%1 minutos antes</translation>
    </message>
    <message>
        <source>%1 days before</source>
        <translation>%1 días antes</translation>
    </message>
    <message>
        <source>%1 hours before</source>
        <translation>%1 horas antes</translation>
    </message>
    <message>
        <source>Going</source>
        <translation>Asistirá</translation>
    </message>
    <message>
        <source>Declined</source>
        <translation>Rechazado</translation>
    </message>
    <message>
        <source>Maybe</source>
        <translation>Quizás</translation>
    </message>
    <message>
        <source>Delegated</source>
        <translation>Delegado</translation>
    </message>
    <message>
        <source>No response</source>
        <translation>Sin respuesta</translation>
    </message>
    <message>
        <source>New Event</source>
        <translation>Nuevo evento</translation>
    </message>
    <message>
        <source>Edit Event</source>
        <translation>Editar evento</translation>
    </message>
    <message>
        <source>Edit event</source>
        <translation>Editar evento</translation>
    </message>
    <message>
        <source>New event</source>
        <translation>Nuevo evento</translation>
    </message>
    <message>
        <source>From template…</source>
        <translation>Desde plantilla…</translation>
    </message>
    <message>
        <source>Update the details below and save to apply.</source>
        <translation>Cambie los detalles de abajo y guarde para aplicarlos.</translation>
    </message>
    <message>
        <source>Fill in the basics. Start time and calendar are required.</source>
        <translation>Rellene lo básico. La hora de inicio y el calendario son obligatorios.</translation>
    </message>
    <message>
        <source>Team sync, Dentist appointment…</source>
        <translation>Reunión de equipo, cita con el dentista…</translation>
    </message>
    <message>
        <source>&amp;Title</source>
        <translation>&amp;Título</translation>
    </message>
    <message>
        <source>&amp;Calendar</source>
        <translation>&amp;Calendario</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>&amp;Starts</source>
        <translation>&amp;Inicio</translation>
    </message>
    <message>
        <source>&amp;Ends</source>
        <translation>&amp;Fin</translation>
    </message>
    <message>
        <source>All day</source>
        <translation>Todo el día</translation>
    </message>
    <message>
        <source>&amp;Repeats</source>
        <translation>&amp;Repetición</translation>
    </message>
    <message>
        <source>+ Add reminder</source>
        <translation>+ Añadir recordatorio</translation>
    </message>
    <message>
        <source>Re&amp;minders</source>
        <translation>Recor&amp;datorios</translation>
    </message>
    <message>
        <source>Address, room, or video link</source>
        <translation>Dirección, sala o enlace de vídeo</translation>
    </message>
    <message>
        <source>&amp;Location</source>
        <translation>&amp;Ubicación</translation>
    </message>
    <message>
        <source>Notes, agenda, links…</source>
        <translation>Notas, orden del día, enlaces…</translation>
    </message>
    <message>
        <source>&amp;Notes</source>
        <translation>&amp;Notas</translation>
    </message>
    <message>
        <source>+ Add attendee</source>
        <translation>+ Añadir asistente</translation>
    </message>
    <message>
        <source>Attendees</source>
        <translation>Asistentes</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Guardar cambios</translation>
    </message>
    <message>
        <source>Create event</source>
        <translation>Crear evento</translation>
    </message>
    <message>
        <source>Use calendar color</source>
        <translation>Usar el color del calendario</translation>
    </message>
    <message>
        <source>Inheriting calendar color (%1). Click to override.</source>
        <translation>Usa el color del calendario (%1). Haga clic para cambiarlo.</translation>
    </message>
    <message>
        <source>Custom color (%1). Click to change.</source>
        <translation>Color personalizado (%1). Haga clic para cambiarlo.</translation>
    </message>
    <message>
        <source>Event color</source>
        <translation>Color del evento</translation>
    </message>
    <message>
        <source>Does not repeat</source>
        <translation>No se repite</translation>
    </message>
    <message>
        <source>Remove reminder</source>
        <translation>Quitar recordatorio</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>name@example.com</source>
        <translation>name@example.com</translation>
    </message>
    <message>
        <source>Remove attendee</source>
        <translation>Quitar asistente</translation>
    </message>
    <message>
        <source>No templates</source>
        <translation>No hay plantillas</translation>
    </message>
    <message>
        <source>You haven&apos;t created any event templates yet. Open Tools → Manage Templates to create one.</source>
        <translation>Aún no ha creado ninguna plantilla de evento. Abra Herramientas → Administrar plantillas para crear una.</translation>
    </message>
    <message>
        <source>Title required</source>
        <translation>Se necesita un título</translation>
    </message>
    <message>
        <source>Please enter a title for the event.</source>
        <translation>Introduzca un título para el evento.</translation>
    </message>
    <message>
        <source>No calendars</source>
        <translation>No hay calendarios</translation>
    </message>
    <message>
        <source>Create a calendar first.</source>
        <translation>Cree primero un calendario.</translation>
    </message>
    <message>
        <source>End before start</source>
        <translation>Fin anterior al inicio</translation>
    </message>
    <message>
        <source>The end time is earlier than the start time.</source>
        <translation>La hora de fin es anterior a la de inicio.</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Error de la base de datos</translation>
    </message>
    <message>
        <source>Could not save the event.</source>
        <translation>No se pudo guardar el evento.</translation>
    </message>
</context>
<context>
    <name>FilterFormDialog</name>
    <message>
        <source>Add Filter</source>
        <translation>Añadir filtro</translation>
    </message>
    <message>
        <source>Edit Filter</source>
        <translation>Editar filtro</translation>
    </message>
    <message>
        <source>Edit filter</source>
        <translation>Editar filtro</translation>
    </message>
    <message>
        <source>New filter</source>
        <translation>Nuevo filtro</translation>
    </message>
    <message>
        <source>Filters hide or dim events that match — they don&apos;t delete anything, and you can toggle the whole set off from the filters pill in the status bar.</source>
        <translation>Los filtros ocultan o atenúan los eventos que coinciden; no eliminan nada, y puede desactivar todo el conjunto desde el indicador de filtros de la barra de estado.</translation>
    </message>
    <message>
        <source>Hide standups, Dim birthdays…</source>
        <translation>Ocultar reuniones diarias, atenuar cumpleaños…</translation>
    </message>
    <message>
        <source>&amp;Name</source>
        <translation>&amp;Nombre</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Hide completely</source>
        <translation>Ocultar por completo</translation>
    </message>
    <message>
        <source>Dim (still visible, faded)</source>
        <translation>Atenuar (sigue visible, más tenue)</translation>
    </message>
    <message>
        <source>&amp;Action</source>
        <translation>&amp;Acción</translation>
    </message>
    <message>
        <source>Suppress reminders for matched events</source>
        <translation>Silenciar los recordatorios de los eventos que coinciden</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>Apply to calendars</source>
        <translation>Aplicar a los calendarios</translation>
    </message>
    <message>
        <source>Leave empty to apply to every calendar.</source>
        <translation>Déjelo vacío para aplicarlo a todos los calendarios.</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Guardar cambios</translation>
    </message>
    <message>
        <source>Create filter</source>
        <translation>Crear filtro</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Title contains</source>
        <translation>El título contiene</translation>
    </message>
    <message>
        <source>e.g. standup, lunch, 1:1 — comma separated</source>
        <translation>p. ej., reunión diaria, comida, 1:1 — separados por comas</translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation>Distinguir mayúsculas y minúsculas</translation>
    </message>
    <message>
        <source>Exact start time</source>
        <translation>Hora de inicio exacta</translation>
    </message>
    <message>
        <source>Time range</source>
        <translation>Intervalo horario</translation>
    </message>
    <message>
        <source>to</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Days of week (empty = every day)</source>
        <translation>Días de la semana (vacío = todos los días)</translation>
    </message>
    <message>
        <source>Recurring events only</source>
        <translation>Solo eventos periódicos</translation>
    </message>
    <message>
        <source>Filtering this specific event:</source>
        <translation>Este filtro se aplica al evento:</translation>
    </message>
    <message>
        <source>(Right-click an event and choose &quot;Create Filter from Event&quot; to create a specific-event filter.)</source>
        <translation>(Haga clic con el botón derecho en un evento y elija «Crear filtro a partir del evento» para crear un filtro de evento concreto.)</translation>
    </message>
    <message>
        <source>Matches every all-day event in the selected calendars.</source>
        <translation>Coincide con todos los eventos de todo el día de los calendarios seleccionados.</translation>
    </message>
    <message>
        <source>Only recurring all-day events</source>
        <translation>Solo eventos de todo el día periódicos</translation>
    </message>
    <message>
        <source>(Untitled event)</source>
        <translation>(Evento sin título)</translation>
    </message>
    <message>
        <source>(Event no longer exists)</source>
        <translation>(El evento ya no existe)</translation>
    </message>
    <message>
        <source>Removed calendar</source>
        <translation>Calendario eliminado</translation>
    </message>
    <message>
        <source>This calendar no longer exists. Untick it to stop limiting the rule to it.</source>
        <translation>Este calendario ya no existe. Desmárquelo para que la regla deje de limitarse a él.</translation>
    </message>
    <message>
        <source>%1 (hidden)</source>
        <translation>%1 (oculto)</translation>
    </message>
    <message>
        <source>This calendar is hidden, so its events are not shown.</source>
        <translation>Este calendario está oculto, así que sus eventos no se muestran.</translation>
    </message>
    <message>
        <source>%1 (removed)</source>
        <translation>%1 (eliminado)</translation>
    </message>
    <message>
        <source>Name required</source>
        <translation>Se necesita un nombre</translation>
    </message>
    <message>
        <source>Please enter a name for the filter.</source>
        <translation>Introduzca un nombre para el filtro.</translation>
    </message>
    <message>
        <source>No patterns</source>
        <translation>No hay patrones</translation>
    </message>
    <message>
        <source>Add at least one phrase to &quot;Title contains&quot;.</source>
        <translation>Añada al menos una frase en «El título contiene».</translation>
    </message>
    <message>
        <source>No event selected</source>
        <translation>No hay ningún evento seleccionado</translation>
    </message>
    <message>
        <source>Specific-event filters need to be created from an event&apos;s right-click menu — that&apos;s how the rule learns which event to match.</source>
        <translation>Los filtros de evento concreto se crean desde el menú contextual de un evento; así la regla sabe a qué evento aplicarse.</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Error de la base de datos</translation>
    </message>
    <message>
        <source>Could not save the filter.</source>
        <translation>No se pudo guardar el filtro.</translation>
    </message>
    <message>
        <source>No events in the next 30 days to preview against.</source>
        <translation>No hay eventos en los próximos 30 días con los que previsualizar.</translation>
    </message>
    <message>
        <source>hide</source>
        <translation>ocultaría</translation>
    </message>
    <message>
        <source>dim</source>
        <translation>atenuaría</translation>
    </message>
    <message>
        <source>(Untitled)</source>
        <translation>(Sin título)</translation>
    </message>
    <message>
        <source>Would %1 %2 of %3 events in the next 30 days.</source>
        <translation>Este filtro %1 %2 de %3 eventos de los próximos 30 días.</translation>
    </message>
    <message>
        <source>e.g. %1</source>
        <translation>p. ej., %1</translation>
    </message>
</context>
<context>
    <name>Google::AuthService</name>
    <message>
        <source>Google OAuth credentials are not configured in this build. See .env.example.</source>
        <translation>Las credenciales OAuth de Google no están configuradas en esta compilación. Consulte .env.example.</translation>
    </message>
    <message>
        <source>Could not bind a local port for the Google sign-in callback: %1</source>
        <translation>No se pudo abrir un puerto local para la respuesta del inicio de sesión de Google: %1</translation>
    </message>
    <message>
        <source>Could not launch the system browser for Google sign-in.</source>
        <translation>No se pudo abrir el navegador del sistema para iniciar sesión en Google.</translation>
    </message>
    <message>
        <source>Google denied the sign-in: %1</source>
        <translation>Google rechazó el inicio de sesión: %1</translation>
    </message>
    <message>
        <source>Google did not return an authorization code.</source>
        <translation>Google no devolvió ningún código de autorización.</translation>
    </message>
    <message>
        <source>Google did not return an access token.</source>
        <translation>Google no devolvió ningún token de acceso.</translation>
    </message>
    <message>
        <source>Google did not return a refresh token. Try removing the app from your Google Account permissions and signing in again.</source>
        <translation>Google no devolvió ningún token de actualización. Quite la aplicación de los permisos de su cuenta de Google e inicie sesión de nuevo.</translation>
    </message>
    <message>
        <source>Google OAuth credentials are not configured.</source>
        <translation>Las credenciales OAuth de Google no están configuradas.</translation>
    </message>
    <message>
        <source>Google&apos;s response had no access_token.</source>
        <translation>La respuesta de Google no contenía ningún access_token.</translation>
    </message>
</context>
<context>
    <name>Google::CalendarClient</name>
    <message>
        <source>No Google access token available.</source>
        <translation>No hay ningún token de acceso de Google.</translation>
    </message>
    <message>
        <source>Google&apos;s calendar list could not be read: %1</source>
        <translation>No se pudo leer la lista de calendarios de Google: %1</translation>
    </message>
    <message>
        <source>Google rejected calendarList.list (HTTP %1): %2</source>
        <translation>Google rechazó calendarList.list (HTTP %1): %2</translation>
    </message>
    <message>
        <source>Could not reach Google: %1</source>
        <translation>No se pudo contactar con Google: %1</translation>
    </message>
    <message>
        <source>Google&apos;s events could not be read: %1</source>
        <translation>No se pudieron leer los eventos de Google: %1</translation>
    </message>
    <message>
        <source>Google rejected events.list (HTTP %1): %2</source>
        <translation>Google rechazó events.list (HTTP %1): %2</translation>
    </message>
    <message>
        <source>No Google access token.</source>
        <translation>No hay token de acceso de Google.</translation>
    </message>
    <message>
        <source>Google rejected events.insert: %1</source>
        <translation>Google rechazó events.insert: %1</translation>
    </message>
    <message>
        <source>Google rejected events.patch: %1</source>
        <translation>Google rechazó events.patch: %1</translation>
    </message>
    <message>
        <source>Google rejected events.delete: %1</source>
        <translation>Google rechazó events.delete: %1</translation>
    </message>
    <message>
        <source>Google rejected events.get: %1</source>
        <translation>Google rechazó events.get: %1</translation>
    </message>
    <message>
        <source>Google rejected events.instances: %1</source>
        <translation>Google rechazó events.instances: %1</translation>
    </message>
    <message>
        <source>Google has no occurrence of this series at that time.</source>
        <translation>Google no tiene ninguna repetición de esta serie a esa hora.</translation>
    </message>
    <message>
        <source>Couldn&apos;t read the event back from Google.</source>
        <translation>No se pudo volver a leer el evento desde Google.</translation>
    </message>
    <message>
        <source>This event has no guest list to respond to.</source>
        <translation>Este evento no tiene lista de invitados a la que responder.</translation>
    </message>
    <message>
        <source>You aren&apos;t on this event&apos;s guest list.</source>
        <translation>No está en la lista de invitados de este evento.</translation>
    </message>
    <message>
        <source>Google refused the response (HTTP %1).</source>
        <translation>Google rechazó la respuesta (HTTP %1).</translation>
    </message>
</context>
<context>
    <name>Google::SyncClient</name>
    <message>
        <source>No saved Google credentials. Sign in again.</source>
        <translation>No hay credenciales de Google guardadas. Inicie sesión de nuevo.</translation>
    </message>
    <message>
        <source>Google token refresh failed: %1</source>
        <translation>No se pudo renovar el token de Google: %1</translation>
    </message>
    <message>
        <source>Google would not list the events of &quot;%1&quot; (HTTP 410).</source>
        <translation>Google no quiso listar los eventos de «%1» (HTTP 410).</translation>
    </message>
    <message numerus="yes">
        <source>Google asked to slow down: %n change(s) wait for the next sync.</source>
        <translation>
            <numerusform>Google pidió ir más despacio: %n cambio espera a la próxima sincronización.</numerusform>
            <numerusform>Google pidió ir más despacio: %n cambios esperan a la próxima sincronización.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HolidayPickerDialog</name>
    <message>
        <source>Holiday Calendars</source>
        <translation>Calendarios de festivos</translation>
    </message>
    <message>
        <source>Subscribe to a country&apos;s public holidays. Feeds are read-only and update automatically. All subscriptions land under the shared &quot;Calendar Subscriptions&quot; account.</source>
        <translation>Suscríbase a los festivos oficiales de un país. Los canales son de solo lectura y se actualizan solos. Todas las suscripciones van a la cuenta compartida «Suscripciones de calendario».</translation>
    </message>
    <message>
        <source>Search by country or region…</source>
        <translation>Buscar por país o región…</translation>
    </message>
    <message>
        <source>Subscribe</source>
        <translation>Suscribirse</translation>
    </message>
    <message>
        <source>Subscribed</source>
        <translation>Suscrito</translation>
    </message>
    <message>
        <source>No holiday feeds match &quot;%1&quot;.</source>
        <translation>Ningún canal de festivos coincide con «%1».</translation>
    </message>
    <message>
        <source>Already subscribed</source>
        <translation>Ya suscrito</translation>
    </message>
    <message>
        <source>You&apos;re already subscribed to &quot;%1&quot;.</source>
        <translation>Ya está suscrito a «%1».</translation>
    </message>
    <message>
        <source>%1 Holidays</source>
        <translation>Festivos de %1</translation>
    </message>
    <message>
        <source>Couldn&apos;t subscribe</source>
        <translation>No se pudo suscribir</translation>
    </message>
    <message>
        <source>Couldn&apos;t create the holiday calendar. Try again.</source>
        <translation>No se pudo crear el calendario de festivos. Inténtelo de nuevo.</translation>
    </message>
</context>
<context>
    <name>IcsImport</name>
    <message>
        <source>Reading events from &quot;%1&quot;…</source>
        <translation>Leyendo eventos de «%1»…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Import events</source>
        <translation>Importar eventos</translation>
    </message>
    <message numerus="yes">
        <source>Saving %n events into %1…</source>
        <translation>
            <numerusform>Guardando %n evento en %1…</numerusform>
            <numerusform>Guardando %n eventos en %1…</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was imported into %1.</source>
        <translation>No se importó nada en %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n event(s) could not be stored:</source>
        <translation>
            <numerusform>No se pudo guardar %n evento:</numerusform>
            <numerusform>No se pudieron guardar %n eventos:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>y %n más</numerusform>
            <numerusform>y %n más</numerusform>
        </translation>
    </message>
    <message>
        <source>Imported %1 and updated %2 in %3.</source>
        <translation>Se importaron %1 y se actualizaron %2 en %3.</translation>
    </message>
    <message>
        <source>Updated 1 existing event in %1.</source>
        <translation>Se actualizó 1 evento existente en %1.</translation>
    </message>
    <message numerus="yes">
        <source>Updated %n existing events in %1.</source>
        <translation>
            <numerusform>Se actualizó %n evento existente en %1.</numerusform>
            <numerusform>Se actualizaron %n eventos existentes en %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Imported 1 event into %1.</source>
        <translation>Se importó 1 evento en %1.</translation>
    </message>
    <message numerus="yes">
        <source>Imported %n events into %1.</source>
        <translation>
            <numerusform>Se importó %n evento en %1.</numerusform>
            <numerusform>Se importaron %n eventos en %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Import cancelled; nothing was stored.</source>
        <translation>Importación cancelada; no se guardó nada.</translation>
    </message>
    <message>
        <source>Nothing to import</source>
        <translation>Nada que importar</translation>
    </message>
    <message>
        <source>No events found in &quot;%1&quot;.</source>
        <translation>No se encontraron eventos en «%1».</translation>
    </message>
    <message>
        <source>No calendars configured</source>
        <translation>No hay calendarios configurados</translation>
    </message>
    <message>
        <source>Add a writable calendar first; then re-import &quot;%1&quot;.</source>
        <translation>Añada primero un calendario con escritura y vuelva a importar «%1».</translation>
    </message>
    <message>
        <source>Import incomplete</source>
        <translation>Importación incompleta</translation>
    </message>
    <message>
        <source>The import was cancelled, but the events already saved could not be removed again.</source>
        <translation>Se canceló la importación, pero no se pudieron quitar los eventos ya guardados.</translation>
    </message>
    <message numerus="yes">
        <source>Import cancelled; %n event(s) synced meanwhile were kept.</source>
        <translation>
            <numerusform>Importación cancelada; se conservó %n evento sincronizado entretanto.</numerusform>
            <numerusform>Importación cancelada; se conservaron %n eventos sincronizados entretanto.</numerusform>
        </translation>
    </message>
    <message>
        <source>(Untitled)</source>
        <translation>(Sin título)</translation>
    </message>
    <message numerus="yes">
        <source>%n event(s) have a start that could not be read:</source>
        <translation>
            <numerusform>%n evento tiene un inicio que no se pudo leer:</numerusform>
            <numerusform>%n eventos tienen un inicio que no se pudo leer:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The disk is full: %n event(s) could not be stored:</source>
        <translation>
            <numerusform>El disco está lleno: no se pudo guardar %n evento:</numerusform>
            <numerusform>El disco está lleno: no se pudieron guardar %n eventos:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>IcsImportChooser</name>
    <message>
        <source>Import events</source>
        <translation>Importar eventos</translation>
    </message>
    <message>
        <source>Import 1 event from &quot;%1&quot; into:</source>
        <translation>Importar 1 evento de «%1» en:</translation>
    </message>
    <message>
        <source>Import %1 events from &quot;%2&quot; into:</source>
        <translation>Importar %1 eventos de «%2» en:</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
</context>
<context>
    <name>ImportFile</name>
    <message>
        <source>Couldn&apos;t open file</source>
        <translation>No se pudo abrir el archivo</translation>
    </message>
    <message>
        <source>Not a file</source>
        <translation>No es un archivo</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>Archivo demasiado grande</translation>
    </message>
</context>
<context>
    <name>InvitationsDialog</name>
    <message>
        <source>%1 (all day)</source>
        <translation>%1 (todo el día)</translation>
    </message>
    <message>
        <source>Going</source>
        <translation>Asistirá</translation>
    </message>
    <message>
        <source>Declined</source>
        <translation>Rechazado</translation>
    </message>
    <message>
        <source>Maybe</source>
        <translation>Quizás</translation>
    </message>
    <message>
        <source>Delegated</source>
        <translation>Delegado</translation>
    </message>
    <message>
        <source>No response</source>
        <translation>Sin respuesta</translation>
    </message>
    <message>
        <source>Invitations</source>
        <translation>Invitaciones</translation>
    </message>
    <message>
        <source>Response not sent</source>
        <translation>Respuesta no enviada</translation>
    </message>
    <message>
        <source>No new invitations. You&apos;re all caught up.</source>
        <translation>No hay invitaciones nuevas. Está al día.</translation>
    </message>
    <message>
        <source>Nothing in your history yet.</source>
        <translation>Su historial aún está vacío.</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevas</translation>
    </message>
    <message>
        <source>Past</source>
        <translation>Anteriores</translation>
    </message>
    <message>
        <source>(Untitled event)</source>
        <translation>(Evento sin título)</translation>
    </message>
    <message>
        <source>Invited by %1</source>
        <translation>Invitación de %1</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Decline</source>
        <translation>Rechazar</translation>
    </message>
</context>
<context>
    <name>KeyboardHelpDialog</name>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Atajos de teclado</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>Navegación</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>Next / previous (one mode-stride)</source>
        <translation>Siguiente / anterior (un paso de la vista)</translation>
    </message>
    <message>
        <source>Previous / next week</source>
        <translation>Semana anterior / siguiente</translation>
    </message>
    <message>
        <source>Next / previous month</source>
        <translation>Mes siguiente / anterior</translation>
    </message>
    <message>
        <source>Day / Days / Week / Grid / Month / Year</source>
        <translation>Día / Días / Semana / Cuadrícula / Mes / Año</translation>
    </message>
    <message>
        <source>Days timeline: 3 / 5 / 7 / 10 / 14 days (1 – 5)</source>
        <translation>Vista Días: 3 / 5 / 7 / 10 / 14 días (1 – 5)</translation>
    </message>
    <message>
        <source>Back / forward through view + date history</source>
        <translation>Atrás / adelante en el historial de vistas y fechas</translation>
    </message>
    <message>
        <source>Calendar groups</source>
        <translation>Grupos de calendarios</translation>
    </message>
    <message>
        <source>Activate calendar group 1 – 9</source>
        <translation>Activar el grupo de calendarios 1 – 9</translation>
    </message>
    <message>
        <source>Previous / next calendar group</source>
        <translation>Grupo de calendarios anterior / siguiente</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Acciones</translation>
    </message>
    <message>
        <source>Inside grids</source>
        <translation>Dentro de las cuadrículas</translation>
    </message>
    <message>
        <source>Single click</source>
        <translation>Clic</translation>
    </message>
    <message>
        <source>Select event + open details popover</source>
        <translation>Seleccionar el evento y abrir sus detalles</translation>
    </message>
    <message>
        <source>Double click</source>
        <translation>Doble clic</translation>
    </message>
    <message>
        <source>Edit event</source>
        <translation>Editar el evento</translation>
    </message>
    <message>
        <source>Right-click</source>
        <translation>Clic derecho</translation>
    </message>
    <message>
        <source>Edit / Delete menu</source>
        <translation>Menú Editar / Eliminar</translation>
    </message>
    <message>
        <source>Drag block</source>
        <translation>Arrastrar el bloque</translation>
    </message>
    <message>
        <source>Reschedule (snap to 15 min)</source>
        <translation>Cambiar la hora (en pasos de 15 min)</translation>
    </message>
    <message>
        <source>Drag bottom edge</source>
        <translation>Arrastrar el borde inferior</translation>
    </message>
    <message>
        <source>Resize end time (snap to 15 min)</source>
        <translation>Cambiar la hora de fin (en pasos de 15 min)</translation>
    </message>
    <message>
        <source>Ctrl+wheel</source>
        <translation>Ctrl+rueda</translation>
    </message>
    <message>
        <source>Zoom Day / Week timeline</source>
        <translation>Ampliar la escala de Día / Semana</translation>
    </message>
    <message>
        <source>Tab / Shift+Tab</source>
        <translation>Tab / Mayús+Tab</translation>
    </message>
    <message>
        <source>Cycle event selection</source>
        <translation>Recorrer la selección de eventos</translation>
    </message>
    <message>
        <source>↑ / ↓</source>
        <translation>↑ / ↓</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Intro</translation>
    </message>
    <message>
        <source>Open popover for selected event</source>
        <translation>Abrir los detalles del evento seleccionado</translation>
    </message>
    <message>
        <source>Mouse back / forward</source>
        <translation>Botón atrás / adelante del ratón</translation>
    </message>
    <message>
        <source>Back / forward through view history</source>
        <translation>Atrás / adelante en el historial de vistas</translation>
    </message>
    <message>
        <source>Quick-add (tray + %1 &quot;new&quot;)</source>
        <translation>Entrada rápida (bandeja + %1 «new»)</translation>
    </message>
    <message>
        <source>Date phrases</source>
        <translation>Expresiones de fecha</translation>
    </message>
    <message>
        <source>Time phrases</source>
        <translation>Expresiones de hora</translation>
    </message>
    <message>
        <source>Time range</source>
        <translation>Intervalo horario</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>Relative date</source>
        <translation>Fecha relativa</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Orvessa Calendar</source>
        <translation>Orvessa Calendario</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Developer</source>
        <translation>&amp;Desarrollo</translation>
    </message>
    <message>
        <source>Load Sample &amp;Data</source>
        <translation>Cargar &amp;datos de ejemplo</translation>
    </message>
    <message>
        <source>&amp;Clear Sample Data</source>
        <translation>&amp;Borrar datos de ejemplo</translation>
    </message>
    <message>
        <source>Send Test &amp;Notification</source>
        <translation>Enviar &amp;notificación de prueba</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>Quick-add ignored: no calendars configured.</source>
        <translation>Entrada rápida ignorada: no hay calendarios configurados.</translation>
    </message>
    <message>
        <source>Added: %1</source>
        <translation>Añadido: %1</translation>
    </message>
    <message>
        <source>Quick-add couldn&apos;t parse: &quot;%1&quot;</source>
        <translation>La entrada rápida no pudo interpretar: «%1»</translation>
    </message>
    <message>
        <source>Test notification fired</source>
        <translation>Notificación de prueba enviada</translation>
    </message>
    <message numerus="yes">
        <source>Loaded %n sample row(s).</source>
        <translation>
            <numerusform>Se cargó %n fila de ejemplo.</numerusform>
            <numerusform>Se cargaron %n filas de ejemplo.</numerusform>
        </translation>
    </message>
    <message>
        <source>Clear sample data?</source>
        <translation>¿Borrar los datos de ejemplo?</translation>
    </message>
    <message>
        <source>Remove the sample calendars, events, and tasks? Your real data is untouched.</source>
        <translation>¿Quitar los calendarios, eventos y tareas de ejemplo? Sus datos reales no se tocan.</translation>
    </message>
    <message numerus="yes">
        <source>Removed %n sample row(s).</source>
        <translation>
            <numerusform>Se quitó %n fila de ejemplo.</numerusform>
            <numerusform>Se quitaron %n filas de ejemplo.</numerusform>
        </translation>
    </message>
    <message>
        <source>Calendar is still running in the system tray. Use File → Quit to exit, or turn off Preferences → Startup → Close to tray.</source>
        <translation>El calendario sigue en ejecución en la bandeja del sistema. Use Archivo → Salir para cerrarlo o desactive Preferencias → Inicio → Cerrar a la bandeja.</translation>
    </message>
    <message>
        <source>&amp;Sync Now</source>
        <translation>Si&amp;ncronizar ahora</translation>
    </message>
    <message>
        <source>Force F&amp;ull Sync…</source>
        <translation>&amp;Forzar sincronización completa…</translation>
    </message>
    <message>
        <source>Re-pull every event from every account, ignoring sync tokens</source>
        <translation>Volver a descargar todos los eventos de todas las cuentas, sin tener en cuenta los tokens de sincronización</translation>
    </message>
    <message>
        <source>Force full sync?</source>
        <translation>¿Forzar la sincronización completa?</translation>
    </message>
    <message>
        <source>Signed in to Orvessa</source>
        <translation>Sesión iniciada en Orvessa</translation>
    </message>
    <message>
        <source>Signed out of Orvessa</source>
        <translation>Sesión de Orvessa cerrada</translation>
    </message>
    <message>
        <source>Undid: %1</source>
        <translation>Deshecho: %1</translation>
    </message>
    <message>
        <source>&amp;New Event…</source>
        <translation>Nuevo &amp;evento…</translation>
    </message>
    <message>
        <source>New &amp;Task…</source>
        <translation>Nueva &amp;tarea…</translation>
    </message>
    <message>
        <source>Quick &amp;Add…</source>
        <translation>Entrada &amp;rápida…</translation>
    </message>
    <message>
        <source>Type an event in plain English (&quot;lunch Thursday 1pm&quot;)</source>
        <translation>Escriba un evento en inglés sencillo («lunch Thursday 1pm»)</translation>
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
        <translation>Iniciar sesión o registrarse</translation>
    </message>
    <message>
        <source>Sign &amp;Out</source>
        <translation>Cerrar ses&amp;ión</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <source>&amp;Preferences…</source>
        <translation>&amp;Preferencias…</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>Toggle &amp;Sidebar</source>
        <translation>Mostrar &amp;barra lateral</translation>
    </message>
    <message>
        <source>Show &amp;Empty Days in Agenda</source>
        <translation>Mostrar días &amp;vacíos en la agenda</translation>
    </message>
    <message>
        <source>Toggle &amp;Tasks Pane</source>
        <translation>Mostrar panel de &amp;tareas</translation>
    </message>
    <message>
        <source>Toggle &amp;Reminders Pane</source>
        <translation>Mostrar panel de &amp;recordatorios</translation>
    </message>
    <message>
        <source>&amp;Keyboard Shortcuts</source>
        <translation>&amp;Atajos de teclado</translation>
    </message>
    <message>
        <source>Fire a sample reminder toast to verify your desktop notification setup.</source>
        <translation>Muestra un recordatorio de ejemplo para comprobar las notificaciones del escritorio.</translation>
    </message>
    <message>
        <source>No accounts configured</source>
        <translation>No hay cuentas configuradas</translation>
    </message>
    <message>
        <source>Add a Orvessa Calendar account to store calendars on this device, connect Google or Microsoft, or hook up any CalDAV server (Synology, Nextcloud, Radicale, iCloud).</source>
        <translation>Añada una cuenta de Orvessa Calendario para guardar calendarios en este dispositivo, conecte Google o Microsoft, o enlace cualquier servidor CalDAV (Synology, Nextcloud, Radicale, iCloud).</translation>
    </message>
    <message>
        <source>  Add Account…</source>
        <translation>  Añadir cuenta…</translation>
    </message>
    <message>
        <source>Orvessa Account</source>
        <translation>Cuenta de Orvessa</translation>
    </message>
    <message>
        <source>Manage your account</source>
        <translation>Administrar su cuenta</translation>
    </message>
    <message>
        <source>&amp;Import ICS File…</source>
        <translation>Im&amp;portar archivo ICS…</translation>
    </message>
    <message>
        <source>&amp;Export Agenda PDF…</source>
        <translation>E&amp;xportar la agenda en PDF…</translation>
    </message>
    <message>
        <source>&amp;Find Events…</source>
        <translation>&amp;Buscar eventos…</translation>
    </message>
    <message>
        <source>&amp;Compact Density</source>
        <translation>Densidad &amp;compacta</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>Ve&amp;ntana</translation>
    </message>
    <message>
        <source>Detached &amp;Agenda Window</source>
        <translation>&amp;Agenda en ventana aparte</translation>
    </message>
    <message>
        <source>Detached &amp;Tasks Window</source>
        <translation>&amp;Tareas en ventana aparte</translation>
    </message>
    <message>
        <source>Detached &amp;Reminders Window</source>
        <translation>&amp;Recordatorios en ventana aparte</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Herramientas</translation>
    </message>
    <message>
        <source>Add &amp;Filter…</source>
        <translation>Añadir &amp;filtro…</translation>
    </message>
    <message>
        <source>Add Calendar &amp;Group…</source>
        <translation>Añadir &amp;grupo de calendarios…</translation>
    </message>
    <message>
        <source>Manage Calendar Gr&amp;oups…</source>
        <translation>Ad&amp;ministrar grupos de calendarios…</translation>
    </message>
    <message>
        <source>Manage Te&amp;mplates…</source>
        <translation>Administrar &amp;plantillas…</translation>
    </message>
    <message>
        <source>&amp;Weather…</source>
        <translation>&amp;Tiempo…</translation>
    </message>
    <message>
        <source>&amp;What&apos;s New</source>
        <translation>Nov&amp;edades</translation>
    </message>
    <message>
        <source>Send &amp;Feedback…</source>
        <translation>Enviar &amp;comentarios…</translation>
    </message>
    <message>
        <source>Check for &amp;Updates…</source>
        <translation>Buscar act&amp;ualizaciones…</translation>
    </message>
    <message>
        <source>&amp;About Orvessa Calendar</source>
        <translation>Acerca de &amp;Orvessa Calendario</translation>
    </message>
    <message>
        <source>Import ICS file</source>
        <translation>Importar archivo ICS</translation>
    </message>
    <message>
        <source>iCalendar files (*.ics);;All files (*)</source>
        <translation>Archivos iCalendar (*.ics);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>About Orvessa Calendar</source>
        <translation>Acerca de Orvessa Calendario</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Orvessa Calendar&lt;/h3&gt;&lt;p&gt;Version %1&lt;/p&gt;&lt;p&gt;Your calendars, tasks and reminders from every account in one place, kept on this device and in sync.&lt;/p&gt;&lt;p&gt;Built with Qt %2.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Orvessa Calendario&lt;/h3&gt;&lt;p&gt;Versión %1&lt;/p&gt;&lt;p&gt;Sus calendarios, tareas y recordatorios de todas sus cuentas en un solo lugar, guardados en este dispositivo y sincronizados.&lt;/p&gt;&lt;p&gt;Creado con Qt %2.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Re-fetch every event and task from every account, ignoring saved sync tokens. Useful when items look stale or out of date.

Any unsynced local edits will be discarded in favour of the server&apos;s copy. Pending deletions are preserved. A calendar the server lists as empty is emptied here too.

Heavy accounts may take a minute or two and use more bandwidth than usual.</source>
        <translation>Se vuelven a descargar todos los eventos y tareas de todas las cuentas, sin tener en cuenta los tokens de sincronización guardados. Es útil cuando los elementos parecen desactualizados.

Los cambios locales sin sincronizar se descartarán en favor de la copia del servidor. Las eliminaciones pendientes se conservan. Un calendario que el servidor muestra vacío también se vacía aquí.

Las cuentas grandes pueden tardar uno o dos minutos y consumir más datos de lo habitual.</translation>
    </message>
    <message>
        <source>Command palette</source>
        <translation>Paleta de comandos</translation>
    </message>
    <message>
        <source>Undo (drag/resize/delete)</source>
        <translation>Deshacer (arrastrar/redimensionar/eliminar)</translation>
    </message>
    <message>
        <source>Calendar A&amp;ccounts…</source>
        <translation>Cuentas de &amp;calendario…</translation>
    </message>
    <message>
        <source>In&amp;vitations…</source>
        <translation>In&amp;vitaciones…</translation>
    </message>
    <message>
        <source>O&amp;rvessa Account…</source>
        <translation>Cuenta de &amp;Orvessa…</translation>
    </message>
    <message>
        <source>In&amp;vitations… (%1)</source>
        <translation>In&amp;vitaciones… (%1)</translation>
    </message>
    <message>
        <source>Can no longer undo: %1</source>
        <translation>Ya no se puede deshacer: %1</translation>
    </message>
</context>
<context>
    <name>ManageFiltersDialog</name>
    <message>
        <source>Pattern</source>
        <translation>Patrón</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Specific</source>
        <translation>Concreto</translation>
    </message>
    <message>
        <source>All-day</source>
        <translation>Todo el día</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ocultar</translation>
    </message>
    <message>
        <source>Dim</source>
        <translation>Atenuar</translation>
    </message>
    <message>
        <source>Manage Filters</source>
        <translation>Administrar filtros</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filtros</translation>
    </message>
    <message>
        <source>Toggle the checkbox to enable / disable a filter. Drag a row to change priority (top of the list applies first). Use Edit to change conditions or Delete to remove it.</source>
        <translation>Marque o desmarque la casilla para activar o desactivar un filtro. Arrastre una fila para cambiar la prioridad (el primero de la lista se aplica antes). Use Editar para cambiar las condiciones o Eliminar para quitarlo.</translation>
    </message>
    <message>
        <source>Add filter…</source>
        <translation>Añadir filtro…</translation>
    </message>
    <message>
        <source>Edit…</source>
        <translation>Editar…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>(no filters yet)</source>
        <translation>(aún no hay filtros)</translation>
    </message>
    <message>
        <source>Delete filter?</source>
        <translation>¿Eliminar el filtro?</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? You can recreate it later.</source>
        <translation>¿Eliminar «%1»? Puede volver a crearlo más tarde.</translation>
    </message>
</context>
<context>
    <name>ManageSourcesDialog</name>
    <message>
        <source>%1 · sign in needed</source>
        <translation>%1 · hay que iniciar sesión</translation>
    </message>
    <message>
        <source>%1 · password needed</source>
        <translation>%1 · falta la contraseña</translation>
    </message>
    <message>
        <source>Sync now</source>
        <translation>Sincronizar ahora</translation>
    </message>
    <message>
        <source>Refresh calendars</source>
        <translation>Actualizar calendarios</translation>
    </message>
    <message>
        <source>Edit account…</source>
        <translation>Editar la cuenta…</translation>
    </message>
    <message>
        <source>Add calendar…</source>
        <translation>Añadir calendario…</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Bajar</translation>
    </message>
    <message>
        <source>Remove account…</source>
        <translation>Quitar la cuenta…</translation>
    </message>
    <message>
        <source>Show this calendar in views</source>
        <translation>Mostrar este calendario en las vistas</translation>
    </message>
    <message>
        <source>Sign in to sync</source>
        <translation>Inicie sesión para sincronizar</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>Edit calendar…</source>
        <translation>Editar el calendario…</translation>
    </message>
    <message>
        <source>Set as default</source>
        <translation>Establecer como predeterminado</translation>
    </message>
    <message>
        <source>Remove calendar…</source>
        <translation>Quitar el calendario…</translation>
    </message>
    <message>
        <source>Calendar Accounts</source>
        <translation>Cuentas de calendario</translation>
    </message>
    <message>
        <source>  Add Account</source>
        <translation>  Añadir cuenta</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Hecho</translation>
    </message>
    <message>
        <source>Local Calendar…</source>
        <translation>Calendario local…</translation>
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
        <translation>Servidor CalDAV…</translation>
    </message>
    <message>
        <source>Subscription (ICS URL)…</source>
        <translation>Suscripción (URL de ICS)…</translation>
    </message>
    <message>
        <source>Orvessa account ready</source>
        <translation>Cuenta de Orvessa lista</translation>
    </message>
    <message>
        <source>You&apos;re signed in to Orvessa. Existing local calendars can be upgraded from each calendar&apos;s row.</source>
        <translation>Ha iniciado sesión en Orvessa. Los calendarios locales existentes se pueden convertir desde la fila de cada uno.</translation>
    </message>
    <message>
        <source>No accounts yet. Click &quot;Add Account&quot; below to get started.</source>
        <translation>Aún no hay cuentas. Haga clic en «Añadir cuenta» abajo para empezar.</translation>
    </message>
    <message>
        <source>Missing password</source>
        <translation>Falta la contraseña</translation>
    </message>
    <message>
        <source>No saved password for this account.</source>
        <translation>No hay ninguna contraseña guardada para esta cuenta.</translation>
    </message>
    <message>
        <source>Refresh complete</source>
        <translation>Actualización completada</translation>
    </message>
    <message>
        <source>No new calendars found.</source>
        <translation>No se encontraron calendarios nuevos.</translation>
    </message>
    <message numerus="yes">
        <source>Found %n new calendar(s).</source>
        <translation>
            <numerusform>Se encontró %n calendario nuevo.</numerusform>
            <numerusform>Se encontraron %n calendarios nuevos.</numerusform>
        </translation>
    </message>
    <message>
        <source>Refresh failed</source>
        <translation>Error al actualizar</translation>
    </message>
    <message numerus="yes">
        <source>Remove &quot;%1&quot; and its %n calendar(s)? Events from this account will be deleted from this device. Server data (if any) is left untouched.</source>
        <translation>
            <numerusform>¿Quitar «%1» y su calendario (%n)? Los eventos de esta cuenta se eliminarán de este dispositivo. Los datos del servidor (si los hay) no se tocan.</numerusform>
            <numerusform>¿Quitar «%1» y sus %n calendarios? Los eventos de esta cuenta se eliminarán de este dispositivo. Los datos del servidor (si los hay) no se tocan.</numerusform>
        </translation>
    </message>
    <message>
        <source>It is removed from your other devices signed in to your Orvessa account too.</source>
        <translation>También se quitará de sus otros dispositivos con sesión iniciada en su cuenta de Orvessa.</translation>
    </message>
    <message>
        <source>Remove account?</source>
        <translation>¿Quitar la cuenta?</translation>
    </message>
    <message>
        <source>Secrets kept</source>
        <translation>Credenciales conservadas</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was removed, but its password or sign-in could not be deleted from the secret store. Unlock your desktop&apos;s keyring and delete it there.</source>
        <translation>Se quitó «%1», pero no se pudo eliminar su contraseña o inicio de sesión del almacén de secretos. Desbloquee el llavero del escritorio y elimínelo allí.</translation>
    </message>
    <message>
        <source>Server refused delete (HTTP %1)</source>
        <translation>El servidor rechazó la eliminación (HTTP %1)</translation>
    </message>
    <message>
        <source>HTTP %1</source>
        <translation>HTTP %1</translation>
    </message>
    <message>
        <source>Could not delete on server</source>
        <translation>No se pudo eliminar en el servidor</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be deleted on the server: %2.</source>
        <translation>No se pudo eliminar «%1» en el servidor: %2.</translation>
    </message>
    <message>
        <source>The calendar still exists on the server. It has been disabled and will not sync. Re-enable it from the checkbox if you want it back.</source>
        <translation>El calendario sigue existiendo en el servidor. Se ha desactivado y no se sincronizará. Vuelva a activarlo con la casilla si lo quiere recuperar.</translation>
    </message>
    <message>
        <source>CalDAV Server</source>
        <translation>Servidor CalDAV</translation>
    </message>
    <message>
        <source>Orvessa Calendar</source>
        <translation>Orvessa Calendario</translation>
    </message>
    <message>
        <source>Holiday Calendars…</source>
        <translation>Calendarios de festivos…</translation>
    </message>
    <message>
        <source>Sign in…</source>
        <translation>Iniciar sesión…</translation>
    </message>
    <message>
        <source>Google</source>
        <translation>Google</translation>
    </message>
    <message>
        <source>Google sign-in failed</source>
        <translation>Error al iniciar sesión en Google</translation>
    </message>
    <message>
        <source>Importing calendars from Google…</source>
        <translation>Importando calendarios de Google…</translation>
    </message>
    <message>
        <source>Google import failed</source>
        <translation>Error al importar de Google</translation>
    </message>
    <message>
        <source>Google reports no calendars on this account.</source>
        <translation>Google indica que esta cuenta no tiene calendarios.</translation>
    </message>
    <message>
        <source>Could not save the Google account row.</source>
        <translation>No se pudo guardar la cuenta de Google.</translation>
    </message>
    <message>
        <source>Microsoft</source>
        <translation>Microsoft</translation>
    </message>
    <message>
        <source>Microsoft Account</source>
        <translation>Cuenta de Microsoft</translation>
    </message>
    <message>
        <source>Microsoft sign-in failed</source>
        <translation>Error al iniciar sesión en Microsoft</translation>
    </message>
    <message>
        <source>Importing calendars from Microsoft…</source>
        <translation>Importando calendarios de Microsoft…</translation>
    </message>
    <message>
        <source>Microsoft import failed</source>
        <translation>Error al importar de Microsoft</translation>
    </message>
    <message>
        <source>Microsoft reports no calendars on this account.</source>
        <translation>Microsoft indica que esta cuenta no tiene calendarios.</translation>
    </message>
    <message>
        <source>Could not save the Microsoft account row.</source>
        <translation>No se pudo guardar la cuenta de Microsoft.</translation>
    </message>
    <message>
        <source>No calendars</source>
        <translation>No hay calendarios</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Error de base de datos</translation>
    </message>
    <message>
        <source>The account row this sign-in was bound to no longer exists.</source>
        <translation>La cuenta a la que pertenecía este inicio de sesión ya no existe.</translation>
    </message>
    <message>
        <source>This account is connected as %1, but the browser&apos;s sign-in gave no e-mail address. Nothing was changed: sign in as %1 to reconnect it.</source>
        <translation>Esta cuenta está conectada como %1, pero el inicio de sesión en el navegador no dio ninguna dirección de correo. No se ha cambiado nada: inicie sesión como %1 para volver a conectarla.</translation>
    </message>
    <message>
        <source>This account is connected as %1, but the browser signed in as %2. Nothing was changed: sign in as %1 to reconnect it, or add %2 as an account of its own.</source>
        <translation>Esta cuenta está conectada como %1, pero en el navegador se inició sesión como %2. No se ha cambiado nada: inicie sesión como %1 para volver a conectarla, o añada %2 como una cuenta aparte.</translation>
    </message>
    <message>
        <source>Share…</source>
        <translation>Compartir…</translation>
    </message>
    <message>
        <source>Couldn&apos;t prepare calendar</source>
        <translation>No se pudo preparar el calendario</translation>
    </message>
    <message>
        <source>This device&apos;s calendars sync with another Orvessa user. Choose in the account window whether they go to the one signed in now.</source>
        <translation>Los calendarios de este dispositivo se sincronizan con otro usuario de Orvessa. Elija en la ventana de la cuenta si pasan al usuario con la sesión iniciada ahora.</translation>
    </message>
    <message>
        <source>Share Calendar</source>
        <translation>Compartir calendario</translation>
    </message>
    <message>
        <source>Sharing: %1</source>
        <translation>Compartir: %1</translation>
    </message>
    <message>
        <source>People you share with see the same events and changes you do. Sharing doesn&apos;t merge calendars; they keep their own calendar list.</source>
        <translation>Las personas con las que comparte ven los mismos eventos y cambios que usted. Compartir no combina calendarios; cada uno conserva su propia lista de calendarios.</translation>
    </message>
    <message>
        <source>Shared with</source>
        <translation>Compartido con</translation>
    </message>
    <message>
        <source>Add people</source>
        <translation>Añadir personas</translation>
    </message>
    <message>
        <source>Not shared with anyone yet.</source>
        <translation>Aún no se ha compartido con nadie.</translation>
    </message>
    <message>
        <source>Add family members or teammates to your Orvessa group first, then come back here to share calendars with them.</source>
        <translation>Primero añada familiares o compañeros de equipo a su grupo de Orvessa y vuelva aquí para compartir calendarios con ellos.</translation>
    </message>
    <message>
        <source>Everyone in your group already has access</source>
        <translation>Todos los miembros de su grupo ya tienen acceso</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Compartir</translation>
    </message>
    <message>
        <source>Remove access</source>
        <translation>Quitar acceso</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Couldn&apos;t share calendar</source>
        <translation>No se pudo compartir el calendario</translation>
    </message>
    <message>
        <source>Couldn&apos;t remove person</source>
        <translation>No se pudo quitar a la persona</translation>
    </message>
    <message>
        <source>Stop sharing?</source>
        <translation>¿Dejar de compartir?</translation>
    </message>
    <message>
        <source>%1 will no longer see this calendar&apos;s events on any of their devices. Continue?</source>
        <translation>%1 dejará de ver los eventos de este calendario en todos sus dispositivos. ¿Continuar?</translation>
    </message>
</context>
<context>
    <name>ManageTemplatesDialog</name>
    <message>
        <source>Event Templates</source>
        <translation>Plantillas de evento</translation>
    </message>
    <message>
        <source>Templates pre-fill the new-event form. Double-click to edit.</source>
        <translation>Las plantillas rellenan de antemano el formulario de nuevo evento. Haga doble clic para editar.</translation>
    </message>
    <message>
        <source>Add…</source>
        <translation>Añadir…</translation>
    </message>
    <message>
        <source>Edit…</source>
        <translation>Editar…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>(no title)</source>
        <translation>(sin título)</translation>
    </message>
    <message>
        <source>Delete template?</source>
        <translation>¿Eliminar la plantilla?</translation>
    </message>
    <message>
        <source>Delete the template &quot;%1&quot;? Events already created from it are unaffected.</source>
        <translation>¿Eliminar la plantilla «%1»? Los eventos ya creados con ella no cambian.</translation>
    </message>
</context>
<context>
    <name>ManageViewsDialog</name>
    <message>
        <source>Manage Calendar Groups</source>
        <translation>Administrar grupos de calendarios</translation>
    </message>
    <message>
        <source>Calendar Groups</source>
        <translation>Grupos de calendarios</translation>
    </message>
    <message>
        <source>Drag a row to change the order groups appear in the picker. Use Edit to change which calendars a group includes, or Delete to remove a group.</source>
        <translation>Arrastre una fila para cambiar el orden en que aparecen los grupos en el selector. Use Editar para cambiar qué calendarios incluye un grupo o Eliminar para quitar un grupo.</translation>
    </message>
    <message>
        <source>Add group…</source>
        <translation>Añadir grupo…</translation>
    </message>
    <message>
        <source>Edit…</source>
        <translation>Editar…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>(no groups yet)</source>
        <translation>(aún no hay grupos)</translation>
    </message>
    <message>
        <source>Built-in group</source>
        <translation>Grupo predefinido</translation>
    </message>
    <message>
        <source>&quot;All Calendars&quot; is the fallback group. It can be renamed but not deleted.</source>
        <translation>«All Calendars» es el grupo predeterminado. Se puede cambiar de nombre, pero no eliminar.</translation>
    </message>
    <message>
        <source>Delete group?</source>
        <translation>¿Eliminar el grupo?</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? You can recreate it later.</source>
        <translation>¿Eliminar «%1»? Puede volver a crearlo más tarde.</translation>
    </message>
</context>
<context>
    <name>ManagerWrites</name>
    <message>
        <source>Database Error</source>
        <translation>Error de la base de datos</translation>
    </message>
    <message>
        <source>Could not save the change.</source>
        <translation>No se pudo guardar el cambio.</translation>
    </message>
</context>
<context>
    <name>MergeCalendarsDialog</name>
    <message>
        <source>Calendars Found on Another Device</source>
        <translation>Calendarios encontrados en otro dispositivo</translation>
    </message>
    <message>
        <source>These local calendars match calendars that are already synced to your account. Pick what to do with each one before sync continues.</source>
        <translation>Estos calendarios locales coinciden con calendarios ya sincronizados con su cuenta. Elija qué hacer con cada uno antes de que continúe la sincronización.</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Matches &quot;%1&quot; on your other device.</source>
        <translation>Coincide con «%1» de su otro dispositivo.</translation>
    </message>
    <message>
        <source>Merge into synced calendar</source>
        <translation>Combinar con el calendario sincronizado</translation>
    </message>
    <message>
        <source>Push local events into the existing Orvessa calendar. Best when this is the same calendar in two places.</source>
        <translation>Envía los eventos locales al calendario de Orvessa existente. Lo mejor si es el mismo calendario en dos sitios.</translation>
    </message>
    <message>
        <source>Keep separate</source>
        <translation>Mantener separados</translation>
    </message>
    <message>
        <source>Treat the local calendar as a different Orvessa calendar. You&apos;ll see both side by side after sync.</source>
        <translation>Trata el calendario local como otro calendario de Orvessa. Verá ambos uno junto al otro tras sincronizar.</translation>
    </message>
    <message>
        <source>Discard local</source>
        <translation>Descartar la copia local</translation>
    </message>
    <message>
        <source>Drop the local copy and use the version from your other device. Local-only events on this calendar will be lost.</source>
        <translation>Descarta la copia local y usa la versión de su otro dispositivo. Los eventos que solo están en este calendario local se perderán.</translation>
    </message>
</context>
<context>
    <name>Microsoft::AuthService</name>
    <message>
        <source>Microsoft OAuth credentials are not configured in this build. See .env.example.</source>
        <translation>Las credenciales OAuth de Microsoft no están configuradas en esta compilación. Consulte .env.example.</translation>
    </message>
    <message>
        <source>Could not bind a local port for the Microsoft sign-in callback: %1</source>
        <translation>No se pudo abrir un puerto local para la respuesta del inicio de sesión de Microsoft: %1</translation>
    </message>
    <message>
        <source>Could not launch the system browser for Microsoft sign-in.</source>
        <translation>No se pudo abrir el navegador del sistema para iniciar sesión en Microsoft.</translation>
    </message>
    <message>
        <source>Microsoft denied the sign-in: %1</source>
        <translation>Microsoft rechazó el inicio de sesión: %1</translation>
    </message>
    <message>
        <source>Microsoft did not return an authorization code.</source>
        <translation>Microsoft no devolvió ningún código de autorización.</translation>
    </message>
    <message>
        <source>Microsoft did not return an access token.</source>
        <translation>Microsoft no devolvió ningún token de acceso.</translation>
    </message>
    <message>
        <source>Microsoft did not return a refresh token. Verify offline_access is in the scopes configured for this app.</source>
        <translation>Microsoft no devolvió ningún token de actualización. Compruebe que offline_access figura entre los permisos configurados para esta aplicación.</translation>
    </message>
    <message>
        <source>Microsoft OAuth credentials are not configured.</source>
        <translation>Las credenciales OAuth de Microsoft no están configuradas.</translation>
    </message>
    <message>
        <source>Microsoft&apos;s response had no access_token.</source>
        <translation>La respuesta de Microsoft no contenía ningún access_token.</translation>
    </message>
</context>
<context>
    <name>Microsoft::CalendarClient</name>
    <message>
        <source>No Microsoft access token available.</source>
        <translation>No hay ningún token de acceso de Microsoft.</translation>
    </message>
    <message>
        <source>Microsoft&apos;s calendar list could not be read: %1</source>
        <translation>No se pudo leer la lista de calendarios de Microsoft: %1</translation>
    </message>
    <message>
        <source>Microsoft rejected /me/calendars (HTTP %1): %2</source>
        <translation>Microsoft rechazó /me/calendars (HTTP %1): %2</translation>
    </message>
    <message>
        <source>Microsoft pointed the rest of the calendar list to another address (%1); it was not followed, so nothing was imported.</source>
        <translation>Microsoft remitió el resto de la lista de calendarios a otra dirección (%1); no se siguió, así que no se importó nada.</translation>
    </message>
    <message>
        <source>Microsoft pointed the event list to another address (%1); it was not followed.</source>
        <translation>Microsoft remitió la lista de eventos a otra dirección (%1); no se siguió.</translation>
    </message>
    <message>
        <source>Microsoft&apos;s event list could not be read: %1</source>
        <translation>No se pudo leer la lista de eventos de Microsoft: %1</translation>
    </message>
    <message>
        <source>Microsoft rejected events list (HTTP %1): %2</source>
        <translation>Microsoft rechazó la lista de eventos (HTTP %1): %2</translation>
    </message>
    <message>
        <source>No Microsoft access token.</source>
        <translation>No hay token de acceso de Microsoft.</translation>
    </message>
    <message>
        <source>Microsoft pointed the occurrences of a series to another address (%1); it was not followed.</source>
        <translation>Microsoft remitió las repeticiones de una serie a otra dirección (%1); no se siguió.</translation>
    </message>
    <message>
        <source>Microsoft did not answer %1: %2</source>
        <translation>Microsoft no respondió a %1: %2</translation>
    </message>
    <message>
        <source>Microsoft rejected %1 (HTTP %2): %3</source>
        <translation>Microsoft rechazó %1 (HTTP %2): %3</translation>
    </message>
</context>
<context>
    <name>Microsoft::EventMapper</name>
    <message>
        <source>Untitled Event</source>
        <translation>Evento sin título</translation>
    </message>
</context>
<context>
    <name>Microsoft::GraphRecurrence::Builder</name>
    <message>
        <source>Microsoft 365 can&apos;t store this repeat rule (%1).</source>
        <translation>Microsoft 365 no puede guardar esta regla de repetición (%1).</translation>
    </message>
</context>
<context>
    <name>Microsoft::SyncClient</name>
    <message>
        <source>Microsoft accounts can&apos;t take back a response. Accept, decline, or answer tentatively instead.</source>
        <translation>Las cuentas de Microsoft no permiten retirar una respuesta. Acepte, rechace o responda «Quizás».</translation>
    </message>
    <message>
        <source>No saved Microsoft credentials. Sign in again.</source>
        <translation>No hay credenciales de Microsoft guardadas. Inicie sesión de nuevo.</translation>
    </message>
    <message>
        <source>Microsoft token refresh failed: %1</source>
        <translation>No se pudo renovar el token de Microsoft: %1</translation>
    </message>
    <message>
        <source>Microsoft would not list the events of &quot;%1&quot; (HTTP 410).</source>
        <translation>Microsoft no quiso listar los eventos de «%1» (HTTP 410).</translation>
    </message>
    <message>
        <source>Microsoft 365 has no occurrence of its series at that time, so the change stays here.</source>
        <translation>Microsoft 365 no tiene ninguna repetición de su serie a esa hora, así que el cambio se queda aquí.</translation>
    </message>
    <message numerus="yes">
        <source>Microsoft asked to slow down: %n change(s) wait for the next sync.</source>
        <translation>
            <numerusform>Microsoft pidió ir más despacio: %n cambio espera a la próxima sincronización.</numerusform>
            <numerusform>Microsoft pidió ir más despacio: %n cambios esperan a la próxima sincronización.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MonthGridWidget</name>
    <message>
        <source>+%1 more</source>
        <translation>+%1 más</translation>
    </message>
</context>
<context>
    <name>NotificationService</name>
    <message>
        <source>Reminder</source>
        <translation>Recordatorio</translation>
    </message>
    <message>
        <source>Due soon</source>
        <translation>Vence pronto</translation>
    </message>
    <message>
        <source>Due today</source>
        <translation>Vence hoy</translation>
    </message>
    <message>
        <source>Due soon (%1)</source>
        <translation>Vence pronto (%1)</translation>
    </message>
    <message>
        <source>Due now (%1)</source>
        <translation>Vence ahora (%1)</translation>
    </message>
    <message>
        <source>Starting now (%1)</source>
        <translation>Empieza ahora (%1)</translation>
    </message>
    <message numerus="yes">
        <source>In %n minutes (%1)</source>
        <translation>
            <numerusform>En %n minuto (%1)</numerusform>
            <numerusform>En %n minutos (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>In %nh (%1)</source>
        <translation>
            <numerusform>En %n h (%1)</numerusform>
            <numerusform>En %n h (%1)</numerusform>
        </translation>
    </message>
    <message>
        <source>Tomorrow at %1</source>
        <translation>Mañana a las %1</translation>
    </message>
    <message>
        <source>Test reminder</source>
        <translation>Recordatorio de prueba</translation>
    </message>
    <message>
        <source>If you can see this, your desktop notifications are wired up correctly. Real reminders look just like this one.</source>
        <translation>Si ve esto, las notificaciones del escritorio funcionan correctamente. Los recordatorios reales se ven igual.</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>Vencido</translation>
    </message>
    <message>
        <source>Overdue (%1)</source>
        <translation>Vencido (%1)</translation>
    </message>
    <message>
        <source>Started at %1</source>
        <translation>Empezó a las %1</translation>
    </message>
</context>
<context>
    <name>OAuthProgressDialog</name>
    <message>
        <source>Sign in to %1</source>
        <translation>Iniciar sesión en %1</translation>
    </message>
    <message>
        <source>Continue sign-in in your browser</source>
        <translation>Continúe el inicio de sesión en su navegador</translation>
    </message>
    <message>
        <source>Orvessa Calendar opened your default browser to sign in to %1. Once you finish there, the app will pick up automatically.

If your browser didn&apos;t open, or you closed the tab by mistake, click Cancel and try again.</source>
        <translation>Orvessa Calendar abrió su navegador predeterminado para iniciar sesión en %1. Cuando termine allí, la aplicación continuará automáticamente.

Si el navegador no se abrió o cerró la pestaña por error, haga clic en Cancelar e inténtelo de nuevo.</translation>
    </message>
</context>
<context>
    <name>OAuthService</name>
    <message>
        <source>Sign-in cancelled.</source>
        <translation>Inicio de sesión cancelado.</translation>
    </message>
    <message>
        <source>Sign-in state mismatch. The redirect didn&apos;t match our request; please try again.</source>
        <translation>El estado del inicio de sesión no coincide. La redirección no correspondía a nuestra solicitud; inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Token exchange failed: %1</source>
        <translation>Error en el intercambio de tokens: %1</translation>
    </message>
    <message>
        <source>Token exchange failed (HTTP %1): %2</source>
        <translation>Error en el intercambio de tokens (HTTP %1): %2</translation>
    </message>
    <message>
        <source>Token refresh failed: %1</source>
        <translation>Error al actualizar el token: %1</translation>
    </message>
    <message>
        <source>Token refresh failed (HTTP %1): %2</source>
        <translation>Error al actualizar el token (HTTP %1): %2</translation>
    </message>
</context>
<context>
    <name>Orvessa::CalendarUpgradeService</name>
    <message>
        <source>Calendar&apos;s account is missing</source>
        <translation>Falta la cuenta del calendario</translation>
    </message>
    <message>
        <source>Only Orvessa-native calendars can be upgraded</source>
        <translation>Solo los calendarios propios de Orvessa pueden pasar a la nube</translation>
    </message>
    <message>
        <source>Calendar is already on Orvessa</source>
        <translation>El calendario ya está en Orvessa</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no cloud address that can be used</source>
        <translation>«%1» no tiene una dirección en la nube utilizable</translation>
    </message>
    <message>
        <source>Server registration failed (no answer from the server)</source>
        <translation>Falló el registro en el servidor (el servidor no responde)</translation>
    </message>
    <message>
        <source>Server registration failed (HTTP %1)</source>
        <translation>Falló el registro en el servidor (HTTP %1)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be stored on this computer.</source>
        <translation>No se pudo guardar «%1» en este equipo.</translation>
    </message>
</context>
<context>
    <name>Orvessa::SharingBackend</name>
    <message>
        <source>Not signed in</source>
        <translation>No ha iniciado sesión</translation>
    </message>
    <message>
        <source>Sharing failed (unusable id)</source>
        <translation>Falló el uso compartido (identificador no utilizable)</translation>
    </message>
    <message>
        <source>Sharing failed (no answer from the server)</source>
        <translation>Falló el uso compartido (el servidor no responde)</translation>
    </message>
    <message>
        <source>Sharing failed (HTTP %1)</source>
        <translation>Falló el uso compartido (HTTP %1)</translation>
    </message>
</context>
<context>
    <name>Orvessa::SyncClient</name>
    <message>
        <source>&quot;%1&quot; has no cloud address that can be used</source>
        <translation>«%1» no tiene una dirección en la nube utilizable</translation>
    </message>
    <message>
        <source>Couldn&apos;t register calendar with Orvessa (no answer from the server)</source>
        <translation>No se pudo registrar el calendario en Orvessa (el servidor no respondió)</translation>
    </message>
    <message>
        <source>Couldn&apos;t register calendar with Orvessa (HTTP %1)</source>
        <translation>No se pudo registrar el calendario en Orvessa (HTTP %1)</translation>
    </message>
    <message>
        <source>Orvessa pull failed (HTTP %1)</source>
        <translation>Falló la descarga desde Orvessa (HTTP %1)</translation>
    </message>
    <message>
        <source>Orvessa pull failed (unreadable answer)</source>
        <translation>Falló la descarga desde Orvessa (respuesta ilegible)</translation>
    </message>
    <message>
        <source>Orvessa pull failed (no answer from the server)</source>
        <translation>Falló la descarga desde Orvessa (el servidor no respondió)</translation>
    </message>
    <message>
        <source>The events of &quot;%1&quot; could not be stored on this computer.</source>
        <translation>No se pudieron guardar los eventos de «%1» en este equipo.</translation>
    </message>
    <message>
        <source>Orvessa push: %1 event(s) failed</source>
        <translation>Envío a Orvessa: fallaron %1 evento(s)</translation>
    </message>
</context>
<context>
    <name>OrvoAccount::AccountScreen</name>
    <message>
        <source>Open Account Website</source>
        <translation>Abrir el sitio web de la cuenta</translation>
    </message>
    <message>
        <source>Sign In…</source>
        <translation>Iniciar sesión…</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <source>Orvessa Account</source>
        <translation>Cuenta de Orvessa</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>You are signed in.</source>
        <translation>Ha iniciado sesión.</translation>
    </message>
    <message>
        <source>Signing in…</source>
        <translation>Iniciando sesión…</translation>
    </message>
    <message>
        <source>You are not signed in.</source>
        <translation>No ha iniciado sesión.</translation>
    </message>
    <message>
        <source>This device&apos;s calendars were synced with %1. Nothing of them goes to %2 until you choose: use them with %2, or sign out.</source>
        <translation>Los calendarios de este dispositivo se sincronizaron con %1. Nada de ellos va a %2 hasta que elija: usarlos con %2 o cerrar sesión.</translation>
    </message>
    <message>
        <source>Use this device&apos;s calendars with %1</source>
        <translation>Usar los calendarios de este dispositivo con %1</translation>
    </message>
</context>
<context>
    <name>OrvoAccount::AuthClient</name>
    <message>
        <source>No sign-in service is set up for this program.</source>
        <translation>Este programa no tiene configurado ningún servicio de inicio de sesión.</translation>
    </message>
    <message>
        <source>Could not reach the sign-in service: %1</source>
        <translation>No se pudo contactar con el servicio de inicio de sesión: %1</translation>
    </message>
    <message>
        <source>The email address or password is not correct.</source>
        <translation>La dirección de correo o la contraseña no son correctas.</translation>
    </message>
    <message>
        <source>The sign-in service sent an answer that could not be read.</source>
        <translation>El servicio de inicio de sesión envió una respuesta que no se pudo leer.</translation>
    </message>
    <message>
        <source>The sign-in service returned HTTP %1.</source>
        <translation>El servicio de inicio de sesión devolvió HTTP %1.</translation>
    </message>
</context>
<context>
    <name>OrvoAccount::LoginWindow</name>
    <message>
        <source>Sign in to Orvessa</source>
        <translation>Iniciar sesión en Orvessa</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Correo electrónico</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>Enter your email address and password.</source>
        <translation>Introduzca su dirección de correo y su contraseña.</translation>
    </message>
    <message>
        <source>Signing in…</source>
        <translation>Iniciando sesión…</translation>
    </message>
</context>
<context>
    <name>OrvoFeedback::FeedbackWindow</name>
    <message>
        <source>Send Feedback</source>
        <translation>Enviar comentarios</translation>
    </message>
    <message>
        <source>Write your message below. &quot;Write E-mail&quot; opens your e-mail program with it; it is sent only when you send it there.</source>
        <translation>Escriba su mensaje abajo. «Escribir correo» lo abre en su programa de correo; solo se envía cuando lo envíe desde allí.</translation>
    </message>
    <message>
        <source>This build has no address to send feedback to. Write your message below and copy it to pass it on yourself.</source>
        <translation>Esta versión no tiene una dirección para enviar comentarios. Escriba su mensaje abajo y cópielo para enviarlo usted mismo.</translation>
    </message>
    <message>
        <source>What works well, what does not, what you would like to see…</source>
        <translation>Qué funciona bien, qué no, qué le gustaría ver…</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>Copiar al portapapeles</translation>
    </message>
    <message>
        <source>The message is on the clipboard.</source>
        <translation>El mensaje está en el portapapeles.</translation>
    </message>
    <message>
        <source>Write E-mail…</source>
        <translation>Escribir correo…</translation>
    </message>
    <message>
        <source>Your e-mail program has the message; send it from there.</source>
        <translation>Su programa de correo tiene el mensaje; envíelo desde allí.</translation>
    </message>
    <message>
        <source>No e-mail program could be opened. Copy the message instead.</source>
        <translation>No se pudo abrir ningún programa de correo. Copie el mensaje en su lugar.</translation>
    </message>
    <message>
        <source>%1 %2, Qt %3, %4</source>
        <translation>%1 %2, Qt %3, %4</translation>
    </message>
    <message>
        <source>Feedback on %1 %2</source>
        <translation>Comentarios sobre %1 %2</translation>
    </message>
</context>
<context>
    <name>OrvoUpdate</name>
    <message>
        <source>Updates are not available in this build.</source>
        <translation>Esta versión no ofrece actualizaciones.</translation>
    </message>
    <message>
        <source>Checking for updates…</source>
        <translation>Buscando actualizaciones…</translation>
    </message>
    <message>
        <source>Update check failed: %1</source>
        <translation>Falló la búsqueda de actualizaciones: %1</translation>
    </message>
    <message>
        <source>%1 is up to date (version %2).</source>
        <translation>%1 está actualizado (versión %2).</translation>
    </message>
    <message>
        <source>Release notes are not available in this build.</source>
        <translation>Esta versión no ofrece notas de la versión.</translation>
    </message>
    <message>
        <source>Loading release notes…</source>
        <translation>Cargando las notas de la versión…</translation>
    </message>
    <message>
        <source>Could not load the release notes: %1</source>
        <translation>No se pudieron cargar las notas de la versión: %1</translation>
    </message>
    <message>
        <source>What&apos;s New in %1 %2</source>
        <translation>Novedades de %1 %2</translation>
    </message>
    <message>
        <source>This version has no release notes.</source>
        <translation>Esta versión no tiene notas.</translation>
    </message>
    <message>
        <source>No release notes were found for version %1.</source>
        <translation>No se encontraron notas para la versión %1.</translation>
    </message>
</context>
<context>
    <name>OrvoUpdate::Client</name>
    <message>
        <source>The update server did not answer in time.</source>
        <translation>El servidor de actualizaciones no respondió a tiempo.</translation>
    </message>
    <message>
        <source>Server returned HTTP %1</source>
        <translation>El servidor devolvió HTTP %1</translation>
    </message>
    <message>
        <source>The update feed could not be read.</source>
        <translation>No se pudo leer el canal de actualizaciones.</translation>
    </message>
</context>
<context>
    <name>OrvoUpdate::UpdateDialog</name>
    <message>
        <source>Update Available</source>
        <translation>Actualización disponible</translation>
    </message>
    <message>
        <source>%1 %2 is available. You have version %3.</source>
        <translation>%1 %2 está disponible. Tiene la versión %3.</translation>
    </message>
    <message>
        <source>The download page opens in your web browser.</source>
        <translation>La página de descarga se abre en su navegador.</translation>
    </message>
    <message>
        <source>Open Download Page</source>
        <translation>Abrir la página de descarga</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Más tarde</translation>
    </message>
</context>
<context>
    <name>PdfExportDialog</name>
    <message>
        <source>Export Agenda PDF</source>
        <translation>Exportar la agenda en PDF</translation>
    </message>
    <message>
        <source>Orvessa Calendar — Agenda</source>
        <translation>Orvessa Calendario — Agenda</translation>
    </message>
    <message>
        <source>&amp;Title:</source>
        <translation>&amp;Título:</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>&amp;Desde:</translation>
    </message>
    <message>
        <source>T&amp;o:</source>
        <translation>&amp;Hasta:</translation>
    </message>
    <message>
        <source>Events use the active View&apos;s calendars, filtered through your current filter rules — the PDF mirrors what&apos;s on screen.</source>
        <translation>Los eventos proceden de los calendarios del grupo activo y pasan por sus reglas de filtro actuales: el PDF refleja lo que ve en pantalla.</translation>
    </message>
    <message>
        <source>Save PDF…</source>
        <translation>Guardar PDF…</translation>
    </message>
    <message>
        <source>Range invalid</source>
        <translation>Intervalo no válido</translation>
    </message>
    <message>
        <source>The end date is before the start date.</source>
        <translation>La fecha de fin es anterior a la de inicio.</translation>
    </message>
    <message>
        <source>Save Agenda PDF</source>
        <translation>Guardar la agenda en PDF</translation>
    </message>
    <message>
        <source>PDF Documents (*.pdf)</source>
        <translation>Documentos PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Export failed</source>
        <translation>Error al exportar</translation>
    </message>
    <message>
        <source>Could not write %1.</source>
        <translation>No se pudo escribir %1.</translation>
    </message>
    <message>
        <source>Exported</source>
        <translation>Exportado</translation>
    </message>
    <message numerus="yes">
        <source>Wrote %n event(s) to %1.</source>
        <translation>
            <numerusform>Se escribió %n evento en %1.</numerusform>
            <numerusform>Se escribieron %n eventos en %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProviderHttp</name>
    <message>
        <source>The server sent the request on to %1, which was refused: only its own address may receive it.</source>
        <translation>El servidor reenvió la solicitud a %1, lo que se rechazó: solo su propia dirección puede recibirla.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>%1th</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1st</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1nd</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1rd</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>first</source>
        <translation>primer</translation>
    </message>
    <message>
        <source>second</source>
        <translation>segundo</translation>
    </message>
    <message>
        <source>third</source>
        <translation>tercer</translation>
    </message>
    <message>
        <source>fourth</source>
        <translation>cuarto</translation>
    </message>
    <message>
        <source>fifth</source>
        <translation>quinto</translation>
    </message>
    <message>
        <source>last</source>
        <translation>último</translation>
    </message>
    <message>
        <source>second-to-last</source>
        <translation>penúltimo</translation>
    </message>
    <message>
        <source>%1th-from-last</source>
        <translation>%1.º por el final</translation>
    </message>
    <message>
        <source>Repeats daily</source>
        <translation>Se repite cada día</translation>
    </message>
    <message>
        <source>Every %1 days</source>
        <translation>Cada %1 días</translation>
    </message>
    <message>
        <source>Repeats weekly</source>
        <translation>Se repite cada semana</translation>
    </message>
    <message>
        <source>Every %1 weeks</source>
        <translation>Cada %1 semanas</translation>
    </message>
    <message>
        <source>Repeats monthly</source>
        <translation>Se repite cada mes</translation>
    </message>
    <message>
        <source>Every %1 months</source>
        <translation>Cada %1 meses</translation>
    </message>
    <message>
        <source>Repeats yearly</source>
        <translation>Se repite cada año</translation>
    </message>
    <message>
        <source>Every %1 years</source>
        <translation>Cada %1 años</translation>
    </message>
    <message>
        <source>Repeats</source>
        <translation>Se repite</translation>
    </message>
    <message>
        <source>on the %1 %2</source>
        <translation>el %1 %2</translation>
    </message>
    <message>
        <source>on the %1</source>
        <translation>el día %1</translation>
    </message>
    <message numerus="yes">
        <source>%n time(s)</source>
        <translation>
            <numerusform>%n vez</numerusform>
            <numerusform>%n veces</numerusform>
        </translation>
    </message>
    <message>
        <source>until %1</source>
        <translation>hasta el %1</translation>
    </message>
    <message>
        <source>At time of event</source>
        <translation>A la hora del evento</translation>
    </message>
    <message>
        <source>%1 min before</source>
        <translation>%1 min antes</translation>
    </message>
    <message>
        <source>%1 hour(s) before</source>
        <translation>%1 h antes</translation>
    </message>
    <message>
        <source>%1 day(s) before</source>
        <translation>%1 día(s) antes</translation>
    </message>
    <message>
        <source>%1 min after the start</source>
        <translation>%1 min después del inicio</translation>
    </message>
    <message>
        <source>%1 hour(s) after the start</source>
        <translation>%1 h después del inicio</translation>
    </message>
    <message>
        <source>%1 day(s) after the start</source>
        <translation>%1 día(s) después del inicio</translation>
    </message>
    <message>
        <source>Pattern Match</source>
        <translation>Patrón de texto</translation>
    </message>
    <message>
        <source>Filter events matching text patterns</source>
        <translation>Filtrar eventos que coinciden con patrones de texto</translation>
    </message>
    <message>
        <source>Time-Based</source>
        <translation>Por hora</translation>
    </message>
    <message>
        <source>Filter events at specific times</source>
        <translation>Filtrar eventos a horas concretas</translation>
    </message>
    <message>
        <source>Specific Event</source>
        <translation>Evento concreto</translation>
    </message>
    <message>
        <source>Filter a specific recurring event</source>
        <translation>Filtrar un evento periódico concreto</translation>
    </message>
    <message>
        <source>All-Day Events</source>
        <translation>Todo el día</translation>
    </message>
    <message>
        <source>Filter all-day events</source>
        <translation>Filtrar eventos de todo el día</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>lun</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>mar</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>mié</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>jue</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>vie</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>sáb</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>dom</translation>
    </message>
</context>
<context>
    <name>QuickAdd</name>
    <message>
        <source>Type what to add first.</source>
        <translation>Escriba primero qué quiere añadir.</translation>
    </message>
    <message>
        <source>That date does not exist; nothing was added.</source>
        <translation>Esa fecha no existe; no se añadió nada.</translation>
    </message>
    <message>
        <source>There is no calendar to add to; add a calendar first.</source>
        <translation>No hay ningún calendario donde añadir; añada primero un calendario.</translation>
    </message>
    <message>
        <source>Every calendar is read-only; nothing was added.</source>
        <translation>Todos los calendarios son de solo lectura; no se añadió nada.</translation>
    </message>
    <message>
        <source>No writable calendar can hold tasks; nothing was added.</source>
        <translation>Ningún calendario con escritura admite tareas; no se añadió nada.</translation>
    </message>
    <message>
        <source>The item could not be saved.</source>
        <translation>No se pudo guardar el elemento.</translation>
    </message>
</context>
<context>
    <name>QuickAddDialog</name>
    <message>
        <source>Quick Add</source>
        <translation>Entrada rápida</translation>
    </message>
    <message>
        <source>Type an event or reminder in plain English.</source>
        <translation>Escriba un evento o un recordatorio en inglés sencillo.</translation>
    </message>
    <message>
        <source>e.g. &quot;lunch Thursday 1pm&quot;</source>
        <translation>p. ej., «lunch Thursday 1pm»</translation>
    </message>
    <message>
        <source>Reminder</source>
        <translation>Recordatorio</translation>
    </message>
    <message>
        <source>No due date</source>
        <translation>Sin fecha de vencimiento</translation>
    </message>
    <message>
        <source>To-do</source>
        <translation>Tarea</translation>
    </message>
    <message>
        <source>All-day</source>
        <translation>Todo el día</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Evento</translation>
    </message>
    <message>
        <source>Couldn&apos;t save event</source>
        <translation>No se pudo guardar el evento</translation>
    </message>
</context>
<context>
    <name>RecurrenceEditDialog</name>
    <message>
        <source>Recurrence</source>
        <translation>Repetición</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Diaria</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Semanal</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Mensual</translation>
    </message>
    <message>
        <source>Yearly</source>
        <translation>Anual</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frecuencia</translation>
    </message>
    <message>
        <source>Every</source>
        <translation>Cada</translation>
    </message>
    <message>
        <source>Ends</source>
        <translation>Termina</translation>
    </message>
    <message>
        <source>On day of the month</source>
        <translation>Un día del mes</translation>
    </message>
    <message>
        <source>of every month</source>
        <translation>de cada mes</translation>
    </message>
    <message>
        <source>On the nth weekday</source>
        <translation>El enésimo día de la semana</translation>
    </message>
    <message>
        <source>first</source>
        <translation>primer</translation>
    </message>
    <message>
        <source>second</source>
        <translation>segundo</translation>
    </message>
    <message>
        <source>third</source>
        <translation>tercer</translation>
    </message>
    <message>
        <source>fourth</source>
        <translation>cuarto</translation>
    </message>
    <message>
        <source>last</source>
        <translation>último</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>lunes</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>martes</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>miércoles</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>jueves</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>viernes</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>sábado</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>domingo</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nunca</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Después de</translation>
    </message>
    <message>
        <source>occurrences</source>
        <translation>repeticiones</translation>
    </message>
    <message>
        <source>On</source>
        <translation>El</translation>
    </message>
    <message>
        <source>day</source>
        <translation>día</translation>
    </message>
    <message>
        <source>days</source>
        <translation>días</translation>
    </message>
    <message>
        <source>month</source>
        <translation>mes</translation>
    </message>
    <message>
        <source>months</source>
        <translation>meses</translation>
    </message>
    <message>
        <source>year</source>
        <translation>año</translation>
    </message>
    <message>
        <source>years</source>
        <translation>años</translation>
    </message>
    <message>
        <source>week</source>
        <translation>semana</translation>
    </message>
    <message>
        <source>weeks</source>
        <translation>semanas</translation>
    </message>
</context>
<context>
    <name>RecurringEditScopeDialog</name>
    <message>
        <source>Edit Recurring Event</source>
        <translation>Editar evento periódico</translation>
    </message>
    <message>
        <source>Edit &quot;%1&quot;</source>
        <translation>Editar «%1»</translation>
    </message>
    <message>
        <source>This event repeats. Apply your changes to:</source>
        <translation>Este evento se repite. Aplicar los cambios a:</translation>
    </message>
    <message>
        <source>This event only</source>
        <translation>Solo este evento</translation>
    </message>
    <message>
        <source>Only this occurrence is changed; the rest of the series stays as it was.</source>
        <translation>Solo cambia esta repetición; el resto de la serie queda como estaba.</translation>
    </message>
    <message>
        <source>This and following events</source>
        <translation>Este evento y los siguientes</translation>
    </message>
    <message>
        <source>This occurrence and every later one inherit the change. Past occurrences keep their original times.</source>
        <translation>Esta repetición y todas las posteriores reciben el cambio. Las repeticiones pasadas conservan sus horas originales.</translation>
    </message>
    <message>
        <source>All events in the series</source>
        <translation>Todos los eventos de la serie</translation>
    </message>
    <message>
        <source>The master event shifts; every occurrence — past and future — moves with it.</source>
        <translation>El evento principal se desplaza; todas las repeticiones, pasadas y futuras, se mueven con él.</translation>
    </message>
</context>
<context>
    <name>Reminder</name>
    <message>
        <source>At time of event</source>
        <translation>A la hora del evento</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) before</source>
        <translation>
            <numerusform>%n minuto antes</numerusform>
            <numerusform>%n minutos antes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) before</source>
        <translation>
            <numerusform>%n hora antes</numerusform>
            <numerusform>%n horas antes</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 minutes before</source>
        <translation>%1 minutos antes</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) before</source>
        <translation>
            <numerusform>%n día antes</numerusform>
            <numerusform>%n días antes</numerusform>
        </translation>
    </message>
    <message>
        <source>1 day after the start</source>
        <translation>1 día después del inicio</translation>
    </message>
    <message>
        <source>%1 days after the start</source>
        <translation>%1 días después del inicio</translation>
    </message>
    <message>
        <source>1 hour after the start</source>
        <translation>1 hora después del inicio</translation>
    </message>
    <message>
        <source>%1 hours after the start</source>
        <translation>%1 horas después del inicio</translation>
    </message>
    <message>
        <source>1 minute after the start</source>
        <translation>1 minuto después del inicio</translation>
    </message>
    <message>
        <source>%1 minutes after the start</source>
        <translation>%1 minutos después del inicio</translation>
    </message>
</context>
<context>
    <name>RemindersPane</name>
    <message>
        <source>No reminders yet</source>
        <translation>Aún no hay recordatorios</translation>
    </message>
    <message>
        <source>Add a reminder to get a nudge at the time you set.</source>
        <translation>Añada un recordatorio para recibir un aviso a la hora que elija.</translation>
    </message>
    <message>
        <source>+ New Reminder</source>
        <translation>+ Nuevo recordatorio</translation>
    </message>
    <message>
        <source>Reminders</source>
        <translation>Recordatorios</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vaciar</translation>
    </message>
    <message>
        <source>Delete all completed reminders</source>
        <translation>Eliminar todos los recordatorios completados</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Completados</translation>
    </message>
    <message>
        <source>Show completed reminders</source>
        <translation>Mostrar los recordatorios completados</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>Vencidos</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>Upcoming</source>
        <translation>Próximos</translation>
    </message>
    <message>
        <source>No date</source>
        <translation>Sin fecha</translation>
    </message>
    <message>
        <source>Delete reminder?</source>
        <translation>¿Eliminar el recordatorio?</translation>
    </message>
    <message>
        <source>Clear completed reminders?</source>
        <translation>¿Vaciar los recordatorios completados?</translation>
    </message>
    <message numerus="yes">
        <source>Delete all %n completed reminder(s)? This cannot be undone.</source>
        <translation>
            <numerusform>¿Eliminar el recordatorio completado (%n)? No se puede deshacer.</numerusform>
            <numerusform>¿Eliminar los %n recordatorios completados? No se puede deshacer.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ReplyTimeout</name>
    <message numerus="yes">
        <source>No answer from the server within %n second(s).</source>
        <translation>
            <numerusform>El servidor no respondió en %n segundo.</numerusform>
            <numerusform>El servidor no respondió en %n segundos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The server took longer than %n second(s) to answer.</source>
        <translation>
            <numerusform>El servidor tardó más de %n segundo en responder.</numerusform>
            <numerusform>El servidor tardó más de %n segundos en responder.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The server&apos;s answer is larger than %n MB and was not read.</source>
        <translation>
            <numerusform>La respuesta del servidor supera %n MB y no se leyó.</numerusform>
            <numerusform>La respuesta del servidor supera %n MB y no se leyó.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RruleFormat</name>
    <message>
        <source>Mon</source>
        <translation>lun</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>mar</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>mié</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>jue</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>vie</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>sáb</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>dom</translation>
    </message>
</context>
<context>
    <name>SearchDialog</name>
    <message>
        <source>%1 (all day)</source>
        <translation>%1 (todo el día)</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Search events by title, location, or notes…</source>
        <translation>Buscar eventos por título, ubicación o notas…</translation>
    </message>
    <message>
        <source>Range:</source>
        <translation>Intervalo:</translation>
    </message>
    <message>
        <source>All time</source>
        <translation>Todas las fechas</translation>
    </message>
    <message>
        <source>Past 30 days</source>
        <translation>Últimos 30 días</translation>
    </message>
    <message>
        <source>Past 90 days</source>
        <translation>Últimos 90 días</translation>
    </message>
    <message>
        <source>Next 30 days</source>
        <translation>Próximos 30 días</translation>
    </message>
    <message>
        <source>Next 12 months</source>
        <translation>Próximos 12 meses</translation>
    </message>
    <message>
        <source>Calendars</source>
        <translation>Calendarios</translation>
    </message>
    <message>
        <source>Type to search.</source>
        <translation>Escriba para buscar.</translation>
    </message>
    <message>
        <source>Keep typing…</source>
        <translation>Siga escribiendo…</translation>
    </message>
    <message>
        <source>No matches in this range.</source>
        <translation>No hay coincidencias en este intervalo.</translation>
    </message>
    <message numerus="yes">
        <source>%n result(s).</source>
        <translation>
            <numerusform>%n resultado.</numerusform>
            <numerusform>%n resultados.</numerusform>
        </translation>
    </message>
    <message>
        <source>(Untitled)</source>
        <translation>(Sin título)</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Up to date</source>
        <translation>Al día</translation>
    </message>
    <message>
        <source>Syncing…</source>
        <translation>Sincronizando…</translation>
    </message>
    <message>
        <source>Sync failed; will retry.</source>
        <translation>Error al sincronizar; se volverá a intentar.</translation>
    </message>
    <message>
        <source>Sign-in expired. Please sign in again.</source>
        <translation>La sesión ha caducado. Vuelva a iniciar sesión.</translation>
    </message>
    <message>
        <source>Offline. Will sync when reconnected.</source>
        <translation>Sin conexión. Se sincronizará al volver a conectarse.</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Apariencia</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Oscuro</translation>
    </message>
    <message>
        <source>&amp;Theme</source>
        <translation>&amp;Tema</translation>
    </message>
    <message>
        <source>Use default</source>
        <translation>Usar el predeterminado</translation>
    </message>
    <message>
        <source>Accent color</source>
        <translation>Color de acento</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Pequeño</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mediano</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Grande</translation>
    </message>
    <message>
        <source>X-Large</source>
        <translation>Muy grande</translation>
    </message>
    <message>
        <source>&amp;Font size</source>
        <translation>Tamaño de &amp;letra</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Calendario</translation>
    </message>
    <message>
        <source>System default</source>
        <translation>Predeterminado del sistema</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Lunes</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Martes</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Miércoles</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Jueves</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Viernes</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Sábado</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Domingo</translation>
    </message>
    <message>
        <source>Week starts on</source>
        <translation>La semana empieza el</translation>
    </message>
    <message>
        <source>to</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Workday hours</source>
        <translation>Horario laboral</translation>
    </message>
    <message>
        <source>Show week numbers in mini-cal</source>
        <translation>Mostrar números de semana</translation>
    </message>
    <message>
        <source>Default for new events</source>
        <translation>Para eventos nuevos</translation>
    </message>
    <message>
        <source>Default for new tasks</source>
        <translation>Para tareas nuevas</translation>
    </message>
    <message>
        <source>(use first available)</source>
        <translation>(usar el primero disponible)</translation>
    </message>
    <message>
        <source>(use last calendar)</source>
        <translation>(usar el último calendario)</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>12-hour (1:30 PM)</source>
        <translation>12 horas (1:30 PM)</translation>
    </message>
    <message>
        <source>24-hour (13:30)</source>
        <translation>24 horas (13:30)</translation>
    </message>
    <message>
        <source>Time format</source>
        <translation>Formato de hora</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Show weather in calendar headers</source>
        <translation>Mostrar el tiempo en los encabezados del calendario</translation>
    </message>
    <message>
        <source>Configure location and units…</source>
        <translation>Configurar ubicación y unidades…</translation>
    </message>
    <message>
        <source>Startup</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Open at login</source>
        <translation>Abrir al iniciar sesión</translation>
    </message>
    <message>
        <source>Launch Orvessa Calendar to the system tray when you log in so calendars keep syncing without you needing to open the window.</source>
        <translation>Inicia Orvessa Calendario en la bandeja del sistema al iniciar sesión, para que los calendarios se sigan sincronizando sin tener que abrir la ventana.</translation>
    </message>
    <message>
        <source>Close to tray</source>
        <translation>Cerrar a la bandeja</translation>
    </message>
    <message>
        <source>When enabled, clicking the window&apos;s close button hides the window to the system tray instead of quitting. Use File → Quit to actually exit.</source>
        <translation>Si está activado, el botón de cerrar de la ventana la oculta en la bandeja del sistema en lugar de salir. Use Archivo → Salir para cerrar de verdad.</translation>
    </message>
    <message>
        <source>Start minimized to tray</source>
        <translation>Iniciar minimizado en la bandeja</translation>
    </message>
    <message>
        <source>Launch directly to the tray without showing the window — pair with Open at login for a fully background-running app.</source>
        <translation>Inicia directamente en la bandeja sin mostrar la ventana; combínelo con Abrir al iniciar sesión para que la aplicación funcione totalmente en segundo plano.</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>Tareas</translation>
    </message>
    <message>
        <source>Ask me each time</source>
        <translation>Preguntar cada vez</translation>
    </message>
    <message>
        <source>Create a new event from the task</source>
        <translation>Crear un evento nuevo a partir de la tarea</translation>
    </message>
    <message>
        <source>Set the task&apos;s start date</source>
        <translation>Fijar la fecha de inicio de la tarea</translation>
    </message>
    <message>
        <source>Set the task&apos;s due date</source>
        <translation>Fijar la fecha de vencimiento de la tarea</translation>
    </message>
    <message>
        <source>When you drag a task from the Tasks pane onto the calendar, Orvessa can create a new event from it, fill in the task&apos;s start or due date based on where you dropped it, or ask you each time.</source>
        <translation>Al arrastrar una tarea del panel de tareas al calendario, Orvessa puede crear un evento nuevo a partir de ella, fijar su fecha de inicio o de vencimiento según dónde la suelte, o preguntarle cada vez.</translation>
    </message>
    <message>
        <source>Drop a task onto the calendar:</source>
        <translation>Al soltar una tarea en el calendario:</translation>
    </message>
    <message>
        <source>Cross-device sync</source>
        <translation>Sincronización entre dispositivos</translation>
    </message>
    <message>
        <source>Pick what syncs through your Orvessa account to your other devices. Calendar events from Google, Microsoft, and CalDAV servers sync directly with those services and aren&apos;t affected by these toggles.</source>
        <translation>Elija qué se sincroniza a través de su cuenta de Orvessa con sus otros dispositivos. Los eventos de Google, Microsoft y servidores CalDAV se sincronizan directamente con esos servicios y no dependen de estas opciones.</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filtros</translation>
    </message>
    <message>
        <source>Calendar groups</source>
        <translation>Grupos de calendarios</translation>
    </message>
    <message>
        <source>Event templates</source>
        <translation>Plantillas de eventos</translation>
    </message>
    <message>
        <source>App preferences (theme, time format, etc.)</source>
        <translation>Preferencias de la aplicación (tema, formato de hora, etc.)</translation>
    </message>
    <message>
        <source>Sync now</source>
        <translation>Sincronizar ahora</translation>
    </message>
    <message>
        <source>Sign in to your Orvessa account to start syncing.</source>
        <translation>Inicie sesión en su cuenta de Orvessa para empezar a sincronizar.</translation>
    </message>
    <message>
        <source>Default accent (%1). Click to override.</source>
        <translation>Color de acento predeterminado (%1). Haga clic para cambiarlo.</translation>
    </message>
    <message>
        <source>Custom accent (%1). Click to change.</source>
        <translation>Color de acento personalizado (%1). Haga clic para cambiarlo.</translation>
    </message>
    <message>
        <source>Accounts (CalDAV servers, feeds, Google and Microsoft)</source>
        <translation>Cuentas (servidores CalDAV, suscripciones, Google y Microsoft)</translation>
    </message>
    <message>
        <source>Servers, user names and subscriptions reach your other devices; passwords and sign-ins stay on each device.</source>
        <translation>Los servidores, los nombres de usuario y las suscripciones llegan a sus otros dispositivos; las contraseñas y los inicios de sesión se quedan en cada dispositivo.</translation>
    </message>
</context>
<context>
    <name>StatusPills</name>
    <message>
        <source>Manage filters</source>
        <translation>Administrar filtros</translation>
    </message>
    <message numerus="yes">
        <source>%n account(s) need sign-in</source>
        <translation>
            <numerusform>%n cuenta requiere iniciar sesión</numerusform>
            <numerusform>%n cuentas requieren iniciar sesión</numerusform>
        </translation>
    </message>
    <message>
        <source>Click to open Calendar Accounts and sign in.</source>
        <translation>Haga clic para abrir Cuentas de calendario e iniciar sesión.</translation>
    </message>
    <message numerus="yes">
        <source>%n account(s) need password</source>
        <translation>
            <numerusform>%n cuenta requiere contraseña</numerusform>
            <numerusform>%n cuentas requieren contraseña</numerusform>
        </translation>
    </message>
    <message>
        <source>Click to open Calendar Accounts and re-enter the password.</source>
        <translation>Haga clic para abrir Cuentas de calendario y volver a introducir la contraseña.</translation>
    </message>
    <message numerus="yes">
        <source>%n account(s) need attention</source>
        <translation>
            <numerusform>%n cuenta requiere atención</numerusform>
            <numerusform>%n cuentas requieren atención</numerusform>
        </translation>
    </message>
    <message>
        <source>Click to open Calendar Accounts and resolve the issues.</source>
        <translation>Haga clic para abrir Cuentas de calendario y resolver los problemas.</translation>
    </message>
    <message>
        <source>No filters</source>
        <translation>Sin filtros</translation>
    </message>
    <message numerus="yes">
        <source>%n filter(s) applied</source>
        <translation>
            <numerusform>%n filtro aplicado</numerusform>
            <numerusform>%n filtros aplicados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hidden</source>
        <translation>
            <numerusform>%n oculto</numerusform>
            <numerusform>%n ocultos</numerusform>
        </translation>
    </message>
    <message>
        <source>Disable all filters</source>
        <translation>Desactivar todos los filtros</translation>
    </message>
    <message>
        <source>Enable all filters</source>
        <translation>Activar todos los filtros</translation>
    </message>
    <message>
        <source>Add Filter…</source>
        <translation>Añadir filtro…</translation>
    </message>
    <message>
        <source>Manage Filters…</source>
        <translation>Administrar filtros…</translation>
    </message>
    <message>
        <source>Click to choose which version of each event to keep.</source>
        <translation>Haga clic para elegir qué versión de cada evento conservar.</translation>
    </message>
    <message numerus="yes">
        <source>%n sync conflict(s)</source>
        <translation>
            <numerusform>%n conflicto de sincronización</numerusform>
            <numerusform>%n conflictos de sincronización</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SyncOrchestrator</name>
    <message>
        <source>Synced %1 events</source>
        <translation>%1 eventos sincronizados</translation>
    </message>
    <message numerus="yes">
        <source>Discovered %n new calendar(s).</source>
        <translation>
            <numerusform>Se encontró %n calendario nuevo.</numerusform>
            <numerusform>Se encontraron %n calendarios nuevos.</numerusform>
        </translation>
    </message>
    <message>
        <source>Syncing %1 account(s)…</source>
        <translation>Sincronizando %1 cuenta(s)…</translation>
    </message>
    <message>
        <source>All caught up, nothing waiting to sync.</source>
        <translation>Todo al día; no hay nada pendiente de sincronizar.</translation>
    </message>
    <message>
        <source>No sync accounts configured. Add one in Calendar Accounts.</source>
        <translation>No hay cuentas de sincronización configuradas. Añada una en Cuentas de calendario.</translation>
    </message>
    <message numerus="yes">
        <source>Cleared %n calendar sync token(s), running full sync…</source>
        <translation>
            <numerusform>Se borró %n token de sincronización de calendario; sincronización completa en curso…</numerusform>
            <numerusform>Se borraron %n tokens de sincronización de calendario; sincronización completa en curso…</numerusform>
        </translation>
    </message>
    <message>
        <source>Password missing</source>
        <translation>Falta la contraseña</translation>
    </message>
</context>
<context>
    <name>SyncRunReport</name>
    <message>
        <source>&quot;%1&quot;: %2</source>
        <translation>«%1»: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) could not be synced: %1</source>
        <translation>
            <numerusform>No se pudo sincronizar %n elemento: %1</numerusform>
            <numerusform>No se pudieron sincronizar %n elementos: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n event(s) failed to save locally; will retry next sync.</source>
        <translation>
            <numerusform>No se pudo guardar %n evento localmente; se reintentará en la próxima sincronización.</numerusform>
            <numerusform>No se pudieron guardar %n eventos localmente; se reintentará en la próxima sincronización.</numerusform>
        </translation>
    </message>
    <message>
        <source>The events of &quot;%1&quot; could not be stored on this computer.</source>
        <translation>No se pudieron guardar en este equipo los eventos de «%1».</translation>
    </message>
</context>
<context>
    <name>TaskDetailsPopover</name>
    <message>
        <source>Today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Mañana</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Ayer</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Alta</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Baja</translation>
    </message>
    <message>
        <source>Edit…</source>
        <translation>Editar…</translation>
    </message>
    <message>
        <source>Add Subtask</source>
        <translation>Añadir subtarea</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>(Untitled task)</source>
        <translation>(Tarea sin título)</translation>
    </message>
    <message>
        <source>(Untitled event)</source>
        <translation>(Evento sin título)</translation>
    </message>
    <message>
        <source>Linked event:</source>
        <translation>Evento vinculado:</translation>
    </message>
    <message>
        <source>Linked events:</source>
        <translation>Eventos vinculados:</translation>
    </message>
    <message>
        <source>Mark incomplete</source>
        <translation>Marcar como pendiente</translation>
    </message>
    <message>
        <source>Mark complete</source>
        <translation>Marcar como completada</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Tarea</translation>
    </message>
    <message>
        <source>Delete task?</source>
        <translation>¿Eliminar la tarea?</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? This cannot be undone.</source>
        <translation>¿Eliminar «%1»? No se puede deshacer.</translation>
    </message>
</context>
<context>
    <name>TaskDropHandler</name>
    <message>
        <source>Couldn&apos;t update task — see log.</source>
        <translation>No se pudo actualizar la tarea; consulte el registro.</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Tarea</translation>
    </message>
    <message>
        <source>Set start date for &quot;%1&quot; to %2</source>
        <translation>Fecha de inicio de «%1» fijada en %2</translation>
    </message>
    <message>
        <source>Set due date for &quot;%1&quot; to %2</source>
        <translation>Fecha de vencimiento de «%1» fijada en %2</translation>
    </message>
    <message>
        <source>Create event from task</source>
        <translation>Crear evento a partir de la tarea</translation>
    </message>
    <message>
        <source>Set start date</source>
        <translation>Fijar la fecha de inicio</translation>
    </message>
    <message>
        <source>Set due date</source>
        <translation>Fijar la fecha de vencimiento</translation>
    </message>
</context>
<context>
    <name>TaskFormDialog</name>
    <message>
        <source>New Task</source>
        <translation>Nueva tarea</translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation>Editar tarea</translation>
    </message>
    <message>
        <source>Edit task</source>
        <translation>Editar tarea</translation>
    </message>
    <message>
        <source>New task</source>
        <translation>Nueva tarea</translation>
    </message>
    <message>
        <source>Update the task and save to apply.</source>
        <translation>Cambie la tarea y guarde para aplicar los cambios.</translation>
    </message>
    <message>
        <source>Drop a quick to-do; due date and priority are optional.</source>
        <translation>Anote una tarea rápida; la fecha de vencimiento y la prioridad son opcionales.</translation>
    </message>
    <message>
        <source>Buy birthday gift, prep Q1 report…</source>
        <translation>Comprar un regalo de cumpleaños, preparar el informe del T1…</translation>
    </message>
    <message>
        <source>&amp;Title</source>
        <translation>&amp;Título</translation>
    </message>
    <message>
        <source>&amp;Calendar</source>
        <translation>&amp;Calendario</translation>
    </message>
    <message>
        <source>Set start date</source>
        <translation>Fijar inicio</translation>
    </message>
    <message>
        <source>&amp;Starts</source>
        <translation>&amp;Inicio</translation>
    </message>
    <message>
        <source>Set due date</source>
        <translation>Fijar vencimiento</translation>
    </message>
    <message>
        <source>&amp;Due</source>
        <translation>&amp;Vence</translation>
    </message>
    <message>
        <source>Re&amp;minders</source>
        <translation>Recor&amp;datorios</translation>
    </message>
    <message>
        <source>Does not repeat</source>
        <translation>No se repite</translation>
    </message>
    <message>
        <source>&amp;Repeat</source>
        <translation>&amp;Repetición</translation>
    </message>
    <message>
        <source>Due date</source>
        <translation>Fecha de vencimiento</translation>
    </message>
    <message>
        <source>Completion date</source>
        <translation>Fecha de finalización</translation>
    </message>
    <message>
        <source>Due date: next due = current due + interval.
Completion date: next due = today + interval.</source>
        <translation>Fecha de vencimiento: próximo vencimiento = vencimiento actual + intervalo.
Fecha de finalización: próximo vencimiento = hoy + intervalo.</translation>
    </message>
    <message>
        <source>Repeats &amp;from</source>
        <translation>Repetir desd&amp;e</translation>
    </message>
    <message>
        <source>— None</source>
        <translation>— Ninguna</translation>
    </message>
    <message>
        <source>● High</source>
        <translation>● Alta</translation>
    </message>
    <message>
        <source>● Medium</source>
        <translation>● Media</translation>
    </message>
    <message>
        <source>● Low</source>
        <translation>● Baja</translation>
    </message>
    <message>
        <source>&amp;Priority</source>
        <translation>&amp;Prioridad</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Completada</translation>
    </message>
    <message>
        <source>e.g. Personal, Health, Errands</source>
        <translation>p. ej., Personal, Salud, Recados</translation>
    </message>
    <message>
        <source>&amp;Categories</source>
        <translation>Cate&amp;gorías</translation>
    </message>
    <message>
        <source>Steps, links, context…</source>
        <translation>Pasos, enlaces, contexto…</translation>
    </message>
    <message>
        <source>&amp;Notes</source>
        <translation>&amp;Notas</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Guardar cambios</translation>
    </message>
    <message>
        <source>Create task</source>
        <translation>Crear tarea</translation>
    </message>
    <message>
        <source>At due time</source>
        <translation>A la hora de vencimiento</translation>
    </message>
    <message>
        <source>10 minutes before</source>
        <translation>10 minutos antes</translation>
    </message>
    <message>
        <source>30 minutes before</source>
        <translation>30 minutos antes</translation>
    </message>
    <message>
        <source>1 hour before</source>
        <translation>1 hora antes</translation>
    </message>
    <message>
        <source>1 day before</source>
        <translation>1 día antes</translation>
    </message>
    <message>
        <source>2 days before</source>
        <translation>2 días antes</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Subtasks stay in their parent task&apos;s calendar.</source>
        <translation>Las subtareas permanecen en el calendario de su tarea principal.</translation>
    </message>
    <message>
        <source>Edit Reminder</source>
        <translation>Editar recordatorio</translation>
    </message>
    <message>
        <source>New Reminder</source>
        <translation>Nuevo recordatorio</translation>
    </message>
    <message>
        <source>Edit reminder</source>
        <translation>Editar recordatorio</translation>
    </message>
    <message>
        <source>New reminder</source>
        <translation>Nuevo recordatorio</translation>
    </message>
    <message>
        <source>A reminder is a to-do that nudges you at the time you set.</source>
        <translation>Un recordatorio es una tarea que le avisa a la hora que elija.</translation>
    </message>
    <message>
        <source>Remind me</source>
        <translation>Recordarme</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Etiquetas</translation>
    </message>
    <message>
        <source>Create reminder</source>
        <translation>Crear recordatorio</translation>
    </message>
    <message>
        <source>No reminders</source>
        <translation>Sin recordatorios</translation>
    </message>
    <message>
        <source>Remove reminder</source>
        <translation>Quitar recordatorio</translation>
    </message>
    <message>
        <source>%1 minutes before</source>
        <translation>%1 minutos antes</translation>
    </message>
    <message>
        <source>%1 hours before</source>
        <translation>%1 horas antes</translation>
    </message>
    <message>
        <source>%1 days before</source>
        <translation>%1 días antes</translation>
    </message>
    <message>
        <source>Title required</source>
        <translation>Se necesita un título</translation>
    </message>
    <message>
        <source>Please enter a title for the task.</source>
        <translation>Introduzca un título para la tarea.</translation>
    </message>
    <message>
        <source>No calendars</source>
        <translation>No hay calendarios</translation>
    </message>
    <message>
        <source>Create a calendar first.</source>
        <translation>Cree primero un calendario.</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Error de la base de datos</translation>
    </message>
    <message>
        <source>Could not save the task.</source>
        <translation>No se pudo guardar la tarea.</translation>
    </message>
</context>
<context>
    <name>TaskRowMenu</name>
    <message>
        <source>Edit…</source>
        <translation>Editar…</translation>
    </message>
    <message>
        <source>Mark Incomplete</source>
        <comment>reminder</comment>
        <translation>Marcar como pendiente</translation>
    </message>
    <message>
        <source>Mark Complete</source>
        <comment>reminder</comment>
        <translation>Marcar como completado</translation>
    </message>
    <message>
        <source>Mark Incomplete</source>
        <translation>Marcar como pendiente</translation>
    </message>
    <message>
        <source>Mark Complete</source>
        <translation>Marcar como completada</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
</context>
<context>
    <name>TasksPane</name>
    <message>
        <source>All tasks</source>
        <translation>Todas las tareas</translation>
    </message>
    <message>
        <source>No tasks yet</source>
        <translation>Aún no hay tareas</translation>
    </message>
    <message>
        <source>Create a task to track what needs doing.</source>
        <translation>Cree una tarea para llevar la cuenta de lo que hay que hacer.</translation>
    </message>
    <message>
        <source>Due today</source>
        <translation>Vencen hoy</translation>
    </message>
    <message>
        <source>Nothing due today</source>
        <translation>Nada vence hoy</translation>
    </message>
    <message>
        <source>Switch the filter to see other tasks.</source>
        <translation>Cambie el filtro para ver otras tareas.</translation>
    </message>
    <message>
        <source>Due this week</source>
        <translation>Vencen esta semana</translation>
    </message>
    <message>
        <source>Nothing due this week</source>
        <translation>Nada vence esta semana</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>Vencidas</translation>
    </message>
    <message>
        <source>Nothing overdue</source>
        <translation>Nada vencido</translation>
    </message>
    <message>
        <source>You&apos;re caught up. Nice.</source>
        <translation>Está al día. ¡Bien hecho!</translation>
    </message>
    <message>
        <source>+ New Task</source>
        <translation>+ Nueva tarea</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>Tareas</translation>
    </message>
    <message>
        <source>Filter tasks</source>
        <translation>Filtrar tareas</translation>
    </message>
    <message>
        <source>Group by calendar</source>
        <translation>Agrupar por calendario</translation>
    </message>
    <message>
        <source>Hide completed</source>
        <translation>Ocultar completadas</translation>
    </message>
    <message>
        <source>Show notes</source>
        <translation>Mostrar notas</translation>
    </message>
    <message>
        <source>Show categories</source>
        <translation>Mostrar categorías</translation>
    </message>
    <message>
        <source>Add Subtask</source>
        <translation>Añadir subtarea</translation>
    </message>
    <message>
        <source>Clear In Progress</source>
        <translation>Quitar «En curso»</translation>
    </message>
    <message>
        <source>Mark In Progress</source>
        <translation>Marcar como en curso</translation>
    </message>
    <message>
        <source>Restore Task</source>
        <translation>Restaurar tarea</translation>
    </message>
    <message>
        <source>Mark Cancelled</source>
        <translation>Marcar como cancelada</translation>
    </message>
    <message>
        <source>Make Top-Level</source>
        <translation>Convertir en tarea principal</translation>
    </message>
    <message>
        <source>Delete task?</source>
        <translation>¿Eliminar la tarea?</translation>
    </message>
    <message>
        <source>Can&apos;t move task</source>
        <translation>No se puede mover la tarea</translation>
    </message>
    <message>
        <source>Subtasks must belong to the same calendar as their parent. Move &quot;%1&quot; to the same calendar first.</source>
        <translation>Las subtareas deben estar en el mismo calendario que su tarea principal. Mueva primero «%1» a ese calendario.</translation>
    </message>
    <message>
        <source>Couldn&apos;t update task — see log.</source>
        <translation>No se pudo actualizar la tarea; consulte el registro.</translation>
    </message>
    <message>
        <source>Couldn&apos;t update task</source>
        <translation>No se pudo actualizar la tarea</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? This cannot be undone.</source>
        <translation>¿Eliminar «%1»? No se puede deshacer.</translation>
    </message>
    <message>
        <source>No calendars</source>
        <translation>No hay calendarios</translation>
    </message>
    <message>
        <source>Create a calendar first.</source>
        <translation>Cree primero un calendario.</translation>
    </message>
    <message>
        <source>%1 / %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>The task</source>
        <translation>La tarea</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was deleted meanwhile.</source>
        <translation>«%1» se eliminó mientras tanto.</translation>
    </message>
</context>
<context>
    <name>TasksPaneFormat</name>
    <message>
        <source>High</source>
        <translation>Alta</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Baja</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Mañana</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Ayer</translation>
    </message>
</context>
<context>
    <name>TasksPaneRow</name>
    <message>
        <source>(Untitled)</source>
        <translation>(Sin título)</translation>
    </message>
    <message>
        <source>IN PROGRESS</source>
        <translation>EN CURSO</translation>
    </message>
    <message>
        <source>CANCELLED</source>
        <translation>CANCELADA</translation>
    </message>
    <message>
        <source>Waiting to sync</source>
        <translation>Pendiente de sincronizar</translation>
    </message>
    <message>
        <source>↳ subtask</source>
        <translation>↳ subtarea</translation>
    </message>
</context>
<context>
    <name>TemplateEditorDialog</name>
    <message>
        <source>At time of event</source>
        <translation>A la hora del evento</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) before</source>
        <translation>
            <numerusform>%n minuto antes</numerusform>
            <numerusform>%n minutos antes</numerusform>
        </translation>
    </message>
    <message>
        <source>1 hour before</source>
        <translation>1 hora antes</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) before</source>
        <translation>
            <numerusform>%n día antes</numerusform>
            <numerusform>%n días antes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) before</source>
        <translation>
            <numerusform>%n hora antes</numerusform>
            <numerusform>%n horas antes</numerusform>
        </translation>
    </message>
    <message>
        <source>New Template</source>
        <translation>Nueva plantilla</translation>
    </message>
    <message>
        <source>Edit Template</source>
        <translation>Editar plantilla</translation>
    </message>
    <message>
        <source>e.g., Standup, Doctor visit</source>
        <translation>p. ej., Reunión diaria, Médico</translation>
    </message>
    <message>
        <source>Template name</source>
        <translation>Nombre de la plantilla</translation>
    </message>
    <message>
        <source>Event title shown on the calendar</source>
        <translation>Título en el calendario</translation>
    </message>
    <message>
        <source>Event title</source>
        <translation>Título del evento</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Optional location</source>
        <translation>Ubicación (opcional)</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>Use calendar color</source>
        <translation>Usar el color del calendario</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>(use default)</source>
        <translation>(usar el predeterminado)</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Calendario</translation>
    </message>
    <message>
        <source>All-day event</source>
        <translation>Evento de todo el día</translation>
    </message>
    <message>
        <source>h</source>
        <translation> h</translation>
    </message>
    <message>
        <source>m</source>
        <translation> min</translation>
    </message>
    <message>
        <source>Default duration</source>
        <translation>Duración predeterminada</translation>
    </message>
    <message>
        <source>Recurrence</source>
        <translation>Repetición</translation>
    </message>
    <message>
        <source>Reminders</source>
        <translation>Recordatorios</translation>
    </message>
    <message>
        <source>+ Add reminder</source>
        <translation>+ Añadir recordatorio</translation>
    </message>
    <message>
        <source>Inherits the calendar&apos;s color. Click to override.</source>
        <translation>Usa el color del calendario. Haga clic para cambiarlo.</translation>
    </message>
    <message>
        <source>%1, click to change.</source>
        <translation>%1; haga clic para cambiarlo.</translation>
    </message>
    <message>
        <source>Template color</source>
        <translation>Color de la plantilla</translation>
    </message>
    <message>
        <source>Does not repeat</source>
        <translation>No se repite</translation>
    </message>
    <message>
        <source>No reminders</source>
        <translation>Sin recordatorios</translation>
    </message>
    <message>
        <source>Remove reminder</source>
        <translation>Quitar recordatorio</translation>
    </message>
    <message>
        <source>Missing name</source>
        <translation>Falta el nombre</translation>
    </message>
    <message>
        <source>Give this template a name so you can pick it later.</source>
        <translation>Ponga un nombre a esta plantilla para poder elegirla más tarde.</translation>
    </message>
    <message>
        <source>Missing event title</source>
        <translation>Falta el título del evento</translation>
    </message>
    <message>
        <source>Set the event title. That&apos;s what events created from this template will be called.</source>
        <translation>Indique el título del evento. Así se llamarán los eventos creados con esta plantilla.</translation>
    </message>
</context>
<context>
    <name>TimelineWidget</name>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
</context>
<context>
    <name>TrayManager</name>
    <message>
        <source>Orvessa Calendar — Last sync failed</source>
        <translation>Orvessa Calendario — Falló la última sincronización</translation>
    </message>
    <message>
        <source>Orvessa Calendar — Sync failed: %1</source>
        <translation>Orvessa Calendario — Falló la sincronización: %1</translation>
    </message>
    <message>
        <source>Orvessa Calendar — No upcoming events</source>
        <translation>Orvessa Calendario — No hay eventos próximos</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sin título</translation>
    </message>
    <message>
        <source>today</source>
        <translation>hoy</translation>
    </message>
    <message>
        <source>tomorrow</source>
        <translation>mañana</translation>
    </message>
    <message>
        <source>Orvessa Calendar — Next: %1 (%2, all day)</source>
        <translation>Orvessa Calendario — Siguiente: %1 (%2, todo el día)</translation>
    </message>
    <message>
        <source>at %1</source>
        <translation>a las %1</translation>
    </message>
    <message>
        <source>tomorrow at %1</source>
        <translation>mañana a las %1</translation>
    </message>
    <message>
        <source>Orvessa Calendar — Next: %1 %2</source>
        <translation>Orvessa Calendario — Siguiente: %1 %2</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Untitled</source>
        <translation>Sin título</translation>
    </message>
    <message>
        <source>Last sync failed</source>
        <translation>Falló la última sincronización</translation>
    </message>
    <message>
        <source>Last sync failed: %1</source>
        <translation>Falló la última sincronización: %1</translation>
    </message>
    <message>
        <source>New event…</source>
        <translation>Nuevo evento…</translation>
    </message>
    <message>
        <source>Open Calendar</source>
        <translation>Abrir el calendario</translation>
    </message>
    <message>
        <source>Sync Now</source>
        <translation>Sincronizar ahora</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>(Unnamed)</source>
        <translation>(Sin nombre)</translation>
    </message>
    <message>
        <source>Calendar Group</source>
        <translation>Grupo de calendarios</translation>
    </message>
    <message>
        <source>No calendars yet</source>
        <translation>Aún no hay calendarios</translation>
    </message>
    <message>
        <source>No upcoming events</source>
        <translation>No hay eventos próximos</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>No more events today</source>
        <translation>No hay más eventos hoy</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Mañana</translation>
    </message>
    <message>
        <source>Nothing scheduled</source>
        <translation>Nada programado</translation>
    </message>
    <message>
        <source>Today, all day</source>
        <translation>Hoy, todo el día</translation>
    </message>
    <message>
        <source>Tomorrow, all day</source>
        <translation>Mañana, todo el día</translation>
    </message>
    <message>
        <source>%1, all day</source>
        <translation>%1, todo el día</translation>
    </message>
    <message>
        <source>Today at %1</source>
        <translation>Hoy a las %1</translation>
    </message>
    <message>
        <source>Tomorrow at %1</source>
        <translation>Mañana a las %1</translation>
    </message>
    <message>
        <source>Next: %1 · %2</source>
        <translation>Siguiente: %1 · %2</translation>
    </message>
    <message>
        <source>All-day</source>
        <translation>Todo el día</translation>
    </message>
</context>
<context>
    <name>ViewArea</name>
    <message>
        <source>Today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Día</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Días</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Semana</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Cuadrícula</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mes</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>Days timeline span — Ctrl+Shift+1..5 for 3 / 5 / 7 / 10 / 14 days</source>
        <translation>Amplitud de la vista Días — Ctrl+Mayús+1..5 para 3 / 5 / 7 / 10 / 14 días</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n día</numerusform>
            <numerusform>%n días</numerusform>
        </translation>
    </message>
    <message>
        <source>%1d</source>
        <translation>%1 d</translation>
    </message>
    <message>
        <source>Today · %1</source>
        <translation>Hoy · %1</translation>
    </message>
    <message>
        <source>All Calendars</source>
        <translation>Todos los calendarios</translation>
    </message>
    <message>
        <source>Add Calendar Group…</source>
        <translation>Añadir grupo de calendarios…</translation>
    </message>
    <message>
        <source>Edit Current Group…</source>
        <translation>Editar el grupo actual…</translation>
    </message>
    <message>
        <source>Delete Current Group</source>
        <translation>Eliminar el grupo actual</translation>
    </message>
    <message>
        <source>Delete group?</source>
        <translation>¿Eliminar el grupo?</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? You can recreate it later.</source>
        <translation>¿Eliminar «%1»? Puede volver a crearlo más tarde.</translation>
    </message>
</context>
<context>
    <name>ViewFormDialog</name>
    <message>
        <source>Add Calendar Group</source>
        <translation>Añadir grupo de calendarios</translation>
    </message>
    <message>
        <source>Edit Calendar Group</source>
        <translation>Editar grupo de calendarios</translation>
    </message>
    <message>
        <source>Calendar Groups are saved sets of calendars you switch between. Pick which calendars belong to this group, leave the list empty to include every visible calendar.</source>
        <translation>Los grupos de calendarios son conjuntos guardados de calendarios entre los que puede cambiar. Elija qué calendarios pertenecen a este grupo; deje la lista vacía para incluir todos los calendarios visibles.</translation>
    </message>
    <message>
        <source>e.g. Work, Personal, Travel</source>
        <translation>p. ej., Trabajo, Personal, Viajes</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nombre:</translation>
    </message>
    <message>
        <source>&amp;Accent:</source>
        <translation>Color de &amp;acento:</translation>
    </message>
    <message>
        <source>Calendars:</source>
        <translation>Calendarios:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Create Group</source>
        <translation>Crear grupo</translation>
    </message>
    <message>
        <source>“All Calendars” always covers every visible calendar — its membership can&apos;t be edited. Toggle individual calendars from their own menus instead.</source>
        <translation>«All Calendars» siempre abarca todos los calendarios visibles; sus miembros no se pueden editar. Active o desactive cada calendario desde su propio menú.</translation>
    </message>
    <message>
        <source>Pick a group accent color</source>
        <translation>Elegir el color de acento del grupo</translation>
    </message>
    <message>
        <source>(no accent)</source>
        <translation>(sin acento)</translation>
    </message>
    <message>
        <source>Name required</source>
        <translation>Se necesita un nombre</translation>
    </message>
    <message>
        <source>Please enter a name for the group.</source>
        <translation>Introduzca un nombre para el grupo.</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Error de la base de datos</translation>
    </message>
    <message>
        <source>Could not save the group.</source>
        <translation>No se pudo guardar el grupo.</translation>
    </message>
</context>
<context>
    <name>Weather::GeocodingClient</name>
    <message numerus="yes">
        <source>Geocoding did not answer within %n second(s).</source>
        <translation>
            <numerusform>La búsqueda de lugares no respondió en %n segundo.</numerusform>
            <numerusform>La búsqueda de lugares no respondió en %n segundos.</numerusform>
        </translation>
    </message>
    <message>
        <source>Geocoding returned HTTP %1</source>
        <translation>La búsqueda de lugares devolvió HTTP %1</translation>
    </message>
</context>
<context>
    <name>Weather::Service</name>
    <message numerus="yes">
        <source>Open-Meteo did not answer within %n second(s).</source>
        <translation>
            <numerusform>Open-Meteo no respondió en %n segundo.</numerusform>
            <numerusform>Open-Meteo no respondió en %n segundos.</numerusform>
        </translation>
    </message>
    <message>
        <source>Open-Meteo returned HTTP %1</source>
        <translation>Open-Meteo devolvió HTTP %1</translation>
    </message>
</context>
<context>
    <name>WeatherSettingsDialog</name>
    <message>
        <source>Weather</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Show weather alongside your calendar. Forecast comes from Open-Meteo (free, no signup). Search for a city below to set the location.</source>
        <translation>Muestre el tiempo junto a su calendario. La previsión procede de Open-Meteo (gratuito, sin registro). Busque una ciudad abajo para fijar la ubicación.</translation>
    </message>
    <message>
        <source>Enable weather</source>
        <translation>Activar el tiempo</translation>
    </message>
    <message>
        <source>City name or postal code</source>
        <translation>Ciudad o código postal</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>&amp;City:</source>
        <translation>&amp;Ciudad:</translation>
    </message>
    <message>
        <source>No location set.</source>
        <translation>No hay ninguna ubicación fijada.</translation>
    </message>
    <message>
        <source>Current location: %1</source>
        <translation>Ubicación actual: %1</translation>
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
        <translation>&amp;Unidades:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Buscando…</translation>
    </message>
    <message>
        <source>No matches found.</source>
        <translation>No se encontraron coincidencias.</translation>
    </message>
    <message>
        <source>Search failed: %1</source>
        <translation>Error en la búsqueda: %1</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Error de la base de datos</translation>
    </message>
    <message>
        <source>Could not save the weather settings.</source>
        <translation>No se pudo guardar la configuración del tiempo.</translation>
    </message>
</context>
<context>
    <name>Webcal</name>
    <message>
        <source>Calendar Subscriptions</source>
        <translation>Suscripciones de calendario</translation>
    </message>
</context>
<context>
    <name>Webcal::SyncClient</name>
    <message>
        <source>Invalid subscription URL: %1</source>
        <translation>URL de suscripción no válida: %1</translation>
    </message>
    <message>
        <source>Subscription fetch failed (%1): %2</source>
        <translation>Error al descargar la suscripción (%1): %2</translation>
    </message>
    <message>
        <source>Subscription fetch failed: HTTP %1</source>
        <translation>Error al descargar la suscripción: HTTP %1</translation>
    </message>
    <message>
        <source>Subscription returned an empty body</source>
        <translation>La suscripción devolvió una respuesta vacía</translation>
    </message>
    <message>
        <source>The feed did not return a calendar.</source>
        <translation>El canal no devolvió ningún calendario.</translation>
    </message>
    <message>
        <source>The feed could not be stored.</source>
        <translation>No se pudo guardar el canal.</translation>
    </message>
    <message numerus="yes">
        <source>The feed is larger than %n MB and was not loaded.</source>
        <translation>
            <numerusform>El feed supera %n MB y no se cargó.</numerusform>
            <numerusform>El feed supera %n MB y no se cargó.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WebcalSubscriptionDialog</name>
    <message>
        <source>Add Subscription</source>
        <translation>Añadir suscripción</translation>
    </message>
    <message>
        <source>Subscribe to a public ICS feed (holidays, sports schedules, shared calendars). Updates pull on every sync; the calendar is read-only.</source>
        <translation>Suscríbase a un canal ICS público (festivos, calendarios deportivos, calendarios compartidos). Los cambios se descargan en cada sincronización; el calendario es de solo lectura.</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Optional, derived from URL when blank</source>
        <translation>Opcional; si se deja vacío, se toma de la URL</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Calendar Color</source>
        <translation>Color del calendario</translation>
    </message>
    <message>
        <source>Subscribe</source>
        <translation>Suscribirse</translation>
    </message>
    <message>
        <source>URL required</source>
        <translation>URL obligatoria</translation>
    </message>
    <message>
        <source>Enter a feed URL to subscribe.</source>
        <translation>Introduzca la URL de un canal para suscribirse.</translation>
    </message>
    <message>
        <source>Invalid URL</source>
        <translation>URL no válida</translation>
    </message>
    <message>
        <source>Couldn&apos;t parse &quot;%1&quot;. Provide a full URL (https://, http://, or webcal://).</source>
        <translation>No se pudo interpretar «%1». Indique una URL completa (https://, http:// o webcal://).</translation>
    </message>
    <message>
        <source>Couldn&apos;t save</source>
        <translation>No se pudo guardar</translation>
    </message>
    <message>
        <source>Couldn&apos;t create the subscription calendar.</source>
        <translation>No se pudo crear el calendario de la suscripción.</translation>
    </message>
</context>
<context>
    <name>WeekGridWidget</name>
    <message numerus="yes">
        <source>+%n more</source>
        <translation>
            <numerusform>+%n más</numerusform>
            <numerusform>+%n más</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WelcomeDialog</name>
    <message>
        <source>Welcome</source>
        <translation>Bienvenida</translation>
    </message>
    <message>
        <source>Welcome to Orvessa Calendar</source>
        <translation>Bienvenido a Orvessa Calendario</translation>
    </message>
    <message>
        <source>We&apos;ve set up a Personal calendar so you can start adding events right away. Everything you create stays on this device unless you choose to sync it.

When you&apos;re ready, open Calendar Accounts to connect Google, Microsoft, or any CalDAV server (Synology, Nextcloud, Radicale, iCloud), or add another local calendar.</source>
        <translation>Hemos creado el calendario «Personal» para que pueda empezar a añadir eventos enseguida. Todo lo que cree se queda en este dispositivo, salvo que decida sincronizarlo.

Cuando quiera, abra Cuentas de calendario para conectar Google, Microsoft o cualquier servidor CalDAV (Synology, Nextcloud, Radicale, iCloud), o añada otro calendario local.</translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation>Empezar</translation>
    </message>
    <message>
        <source>Add Account…</source>
        <translation>Añadir cuenta…</translation>
    </message>
</context>
</TS>
