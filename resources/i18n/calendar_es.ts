<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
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
</context>
<context>
    <name>ImportEventsDialog</name>
    <message>
        <source>Import events</source>
        <translation>Importar eventos</translation>
    </message>
    <message>
        <source>Import 1 event from &quot;%1&quot; into:</source>
        <translation>Importar 1 evento de «%1» en:</translation>
    </message>
    <message numerus="yes">
        <source>Import %n events from &quot;%1&quot; into:</source>
        <translation>
            <numerusform>Importar %n evento de «%1» en:</numerusform>
            <numerusform>Importar %n eventos de «%1» en:</numerusform>
        </translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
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
        <source>Untitled</source>
        <translation>Sin título</translation>
    </message>
    <message>
        <source>all day</source>
        <translation>todo el día</translation>
    </message>
    <message>
        <source>Selected: %1, %2</source>
        <translation>Seleccionado: %1, %2</translation>
    </message>
    <message>
        <source>No calendars yet: adding calendar sources is not available in this version.</source>
        <translation>Aún no hay calendarios: esta versión todavía no permite añadir fuentes de calendario.</translation>
    </message>
    <message>
        <source>The new-event dialog is not available in this version; use quick add.</source>
        <translation>El diálogo de nuevo evento aún no está disponible en esta versión; use la entrada rápida.</translation>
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
        <source>Couldn&apos;t open file</source>
        <translation>No se pudo abrir el archivo</translation>
    </message>
    <message>
        <source>Couldn&apos;t open &quot;%1&quot; for reading.</source>
        <translation>No se pudo abrir «%1» para leerlo.</translation>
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
        <source>Syncing is not available in this version.</source>
        <translation>La sincronización aún no está disponible en esta versión.</translation>
    </message>
    <message>
        <source>The quick-add window is not available in this version.</source>
        <translation>La ventana de entrada rápida aún no está disponible en esta versión.</translation>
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
</TS>
