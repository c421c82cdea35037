<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Application</name>
    <message>
        <source>Failed to initialize the database.

Data directory: %1

Please check file permissions and try again.</source>
        <translation>Impossible d&apos;initialiser la base de données.

Dossier de données : %1

Vérifiez les autorisations des fichiers et réessayez.</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Erreur de base de données</translation>
    </message>
</context>
<context>
    <name>ImportEventsDialog</name>
    <message>
        <source>Import events</source>
        <translation>Importer des événements</translation>
    </message>
    <message>
        <source>Import 1 event from &quot;%1&quot; into:</source>
        <translation>Importer 1 événement de « %1 » dans :</translation>
    </message>
    <message numerus="yes">
        <source>Import %n events from &quot;%1&quot; into:</source>
        <translation>
            <numerusform>Importer %n événement de « %1 » dans :</numerusform>
            <numerusform>Importer %n événements de « %1 » dans :</numerusform>
        </translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Orvessa Calendar</source>
        <translation>Orvessa Calendrier</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Developer</source>
        <translation>&amp;Développeur</translation>
    </message>
    <message>
        <source>Load Sample &amp;Data</source>
        <translation>Charger les &amp;données d’exemple</translation>
    </message>
    <message>
        <source>&amp;Clear Sample Data</source>
        <translation>&amp;Effacer les données d’exemple</translation>
    </message>
    <message>
        <source>Send Test &amp;Notification</source>
        <translation>Envoyer une &amp;notification de test</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
    <message>
        <source>all day</source>
        <translation>toute la journée</translation>
    </message>
    <message>
        <source>Selected: %1, %2</source>
        <translation>Sélection : %1, %2</translation>
    </message>
    <message>
        <source>No calendars yet: adding calendar sources is not available in this version.</source>
        <translation>Aucun calendrier pour l’instant : cette version ne permet pas encore d’ajouter des sources de calendrier.</translation>
    </message>
    <message>
        <source>The new-event dialog is not available in this version; use quick add.</source>
        <translation>La fenêtre de nouvel événement n’est pas encore disponible dans cette version ; utilisez l’ajout rapide.</translation>
    </message>
    <message>
        <source>Quick-add ignored: no calendars configured.</source>
        <translation>Ajout rapide ignoré : aucun calendrier configuré.</translation>
    </message>
    <message>
        <source>Added: %1</source>
        <translation>Ajouté : %1</translation>
    </message>
    <message>
        <source>Quick-add couldn&apos;t parse: &quot;%1&quot;</source>
        <translation>Ajout rapide incompris : « %1 »</translation>
    </message>
    <message>
        <source>Couldn&apos;t open file</source>
        <translation>Impossible d’ouvrir le fichier</translation>
    </message>
    <message>
        <source>Couldn&apos;t open &quot;%1&quot; for reading.</source>
        <translation>Impossible d’ouvrir « %1 » en lecture.</translation>
    </message>
    <message>
        <source>Nothing to import</source>
        <translation>Rien à importer</translation>
    </message>
    <message>
        <source>No events found in &quot;%1&quot;.</source>
        <translation>Aucun événement trouvé dans « %1 ».</translation>
    </message>
    <message>
        <source>No calendars configured</source>
        <translation>Aucun calendrier configuré</translation>
    </message>
    <message>
        <source>Add a writable calendar first; then re-import &quot;%1&quot;.</source>
        <translation>Ajoutez d’abord un calendrier modifiable, puis réimportez « %1 ».</translation>
    </message>
    <message>
        <source>Imported %1 and updated %2 in %3.</source>
        <translation>%1 importé(s) et %2 mis à jour dans %3.</translation>
    </message>
    <message>
        <source>Updated 1 existing event in %1.</source>
        <translation>1 événement existant mis à jour dans %1.</translation>
    </message>
    <message numerus="yes">
        <source>Updated %n existing events in %1.</source>
        <translation>
            <numerusform>%n événement existant mis à jour dans %1.</numerusform>
            <numerusform>%n événements existants mis à jour dans %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Imported 1 event into %1.</source>
        <translation>1 événement importé dans %1.</translation>
    </message>
    <message numerus="yes">
        <source>Imported %n events into %1.</source>
        <translation>
            <numerusform>%n événement importé dans %1.</numerusform>
            <numerusform>%n événements importés dans %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Syncing is not available in this version.</source>
        <translation>La synchronisation n’est pas encore disponible dans cette version.</translation>
    </message>
    <message>
        <source>The quick-add window is not available in this version.</source>
        <translation>La fenêtre d’ajout rapide n’est pas encore disponible dans cette version.</translation>
    </message>
    <message>
        <source>Test notification fired</source>
        <translation>Notification de test envoyée</translation>
    </message>
    <message numerus="yes">
        <source>Loaded %n sample row(s).</source>
        <translation>
            <numerusform>%n ligne d’exemple chargée.</numerusform>
            <numerusform>%n lignes d’exemple chargées.</numerusform>
        </translation>
    </message>
    <message>
        <source>Clear sample data?</source>
        <translation>Effacer les données d’exemple ?</translation>
    </message>
    <message>
        <source>Remove the sample calendars, events, and tasks? Your real data is untouched.</source>
        <translation>Supprimer les calendriers, événements et tâches d’exemple ? Vos vraies données restent intactes.</translation>
    </message>
    <message numerus="yes">
        <source>Removed %n sample row(s).</source>
        <translation>
            <numerusform>%n ligne d’exemple supprimée.</numerusform>
            <numerusform>%n lignes d’exemple supprimées.</numerusform>
        </translation>
    </message>
    <message>
        <source>Calendar is still running in the system tray. Use File → Quit to exit, or turn off Preferences → Startup → Close to tray.</source>
        <translation>Le calendrier reste actif dans la zone de notification. Utilisez Fichier → Quitter pour le fermer, ou désactivez Préférences → Démarrage → Fermer dans la zone de notification.</translation>
    </message>
</context>
<context>
    <name>NotificationService</name>
    <message>
        <source>Reminder</source>
        <translation>Rappel</translation>
    </message>
    <message>
        <source>Due soon</source>
        <translation>Bientôt à échéance</translation>
    </message>
    <message>
        <source>Due today</source>
        <translation>À échéance aujourd’hui</translation>
    </message>
    <message>
        <source>Due soon (%1)</source>
        <translation>Bientôt à échéance (%1)</translation>
    </message>
    <message>
        <source>Due now (%1)</source>
        <translation>À échéance maintenant (%1)</translation>
    </message>
    <message>
        <source>Starting now (%1)</source>
        <translation>Commence maintenant (%1)</translation>
    </message>
    <message numerus="yes">
        <source>In %n minutes (%1)</source>
        <translation>
            <numerusform>Dans %n minute (%1)</numerusform>
            <numerusform>Dans %n minutes (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>In %nh (%1)</source>
        <translation>
            <numerusform>Dans %n h (%1)</numerusform>
            <numerusform>Dans %n h (%1)</numerusform>
        </translation>
    </message>
    <message>
        <source>Tomorrow at %1</source>
        <translation>Demain à %1</translation>
    </message>
    <message>
        <source>Test reminder</source>
        <translation>Rappel de test</translation>
    </message>
    <message>
        <source>If you can see this, your desktop notifications are wired up correctly. Real reminders look just like this one.</source>
        <translation>Si vous voyez ceci, vos notifications de bureau fonctionnent correctement. Les vrais rappels ressemblent à celui-ci.</translation>
    </message>
</context>
<context>
    <name>OrvoAccount::AuthClient</name>
    <message>
        <source>No sign-in service is set up for this program.</source>
        <translation>Aucun service de connexion n’est configuré pour ce programme.</translation>
    </message>
    <message>
        <source>Could not reach the sign-in service: %1</source>
        <translation>Impossible de joindre le service de connexion : %1</translation>
    </message>
    <message>
        <source>The email address or password is not correct.</source>
        <translation>L’adresse e-mail ou le mot de passe est incorrect.</translation>
    </message>
    <message>
        <source>The sign-in service sent an answer that could not be read.</source>
        <translation>Le service de connexion a envoyé une réponse illisible.</translation>
    </message>
    <message>
        <source>The sign-in service returned HTTP %1.</source>
        <translation>Le service de connexion a renvoyé HTTP %1.</translation>
    </message>
</context>
<context>
    <name>OrvoAccount::LoginWindow</name>
    <message>
        <source>Sign in to Orvessa</source>
        <translation>Se connecter à Orvessa</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>Enter your email address and password.</source>
        <translation>Saisissez votre adresse e-mail et votre mot de passe.</translation>
    </message>
    <message>
        <source>Signing in…</source>
        <translation>Connexion…</translation>
    </message>
</context>
<context>
    <name>OrvoFeedback::FeedbackWindow</name>
    <message>
        <source>Send Feedback</source>
        <translation>Envoyer un avis</translation>
    </message>
    <message>
        <source>Write your message below. &quot;Write E-mail&quot; opens your e-mail program with it; it is sent only when you send it there.</source>
        <translation>Écrivez votre message ci-dessous. « Écrire un e-mail » l’ouvre dans votre messagerie ; il n’est envoyé que lorsque vous l’envoyez depuis celle-ci.</translation>
    </message>
    <message>
        <source>This build has no address to send feedback to. Write your message below and copy it to pass it on yourself.</source>
        <translation>Cette version n’a pas d’adresse pour les avis. Écrivez votre message ci-dessous et copiez-le pour le transmettre vous-même.</translation>
    </message>
    <message>
        <source>What works well, what does not, what you would like to see…</source>
        <translation>Ce qui marche bien, ce qui ne marche pas, ce que vous aimeriez voir…</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>Copier dans le presse-papiers</translation>
    </message>
    <message>
        <source>The message is on the clipboard.</source>
        <translation>Le message est dans le presse-papiers.</translation>
    </message>
    <message>
        <source>Write E-mail…</source>
        <translation>Écrire un e-mail…</translation>
    </message>
    <message>
        <source>Your e-mail program has the message; send it from there.</source>
        <translation>Votre messagerie a le message ; envoyez-le depuis celle-ci.</translation>
    </message>
    <message>
        <source>No e-mail program could be opened. Copy the message instead.</source>
        <translation>Aucune messagerie n’a pu être ouverte. Copiez plutôt le message.</translation>
    </message>
    <message>
        <source>%1 %2, Qt %3, %4</source>
        <translation>%1 %2, Qt %3, %4</translation>
    </message>
    <message>
        <source>Feedback on %1 %2</source>
        <translation>Avis sur %1 %2</translation>
    </message>
</context>
<context>
    <name>OrvoUpdate</name>
    <message>
        <source>Updates are not available in this build.</source>
        <translation>Les mises à jour ne sont pas disponibles dans cette version.</translation>
    </message>
    <message>
        <source>Checking for updates…</source>
        <translation>Recherche de mises à jour…</translation>
    </message>
    <message>
        <source>Update check failed: %1</source>
        <translation>Échec de la recherche de mises à jour : %1</translation>
    </message>
    <message>
        <source>%1 is up to date (version %2).</source>
        <translation>%1 est à jour (version %2).</translation>
    </message>
    <message>
        <source>Release notes are not available in this build.</source>
        <translation>Les notes de version ne sont pas disponibles dans cette version.</translation>
    </message>
    <message>
        <source>Loading release notes…</source>
        <translation>Chargement des notes de version…</translation>
    </message>
    <message>
        <source>Could not load the release notes: %1</source>
        <translation>Impossible de charger les notes de version : %1</translation>
    </message>
    <message>
        <source>What&apos;s New in %1 %2</source>
        <translation>Nouveautés de %1 %2</translation>
    </message>
    <message>
        <source>This version has no release notes.</source>
        <translation>Cette version n’a pas de notes de version.</translation>
    </message>
    <message>
        <source>No release notes were found for version %1.</source>
        <translation>Aucune note de version trouvée pour la version %1.</translation>
    </message>
</context>
<context>
    <name>OrvoUpdate::Client</name>
    <message>
        <source>The update server did not answer in time.</source>
        <translation>Le serveur de mises à jour n’a pas répondu à temps.</translation>
    </message>
    <message>
        <source>Server returned HTTP %1</source>
        <translation>Le serveur a renvoyé HTTP %1</translation>
    </message>
    <message>
        <source>The update feed could not be read.</source>
        <translation>Le flux des mises à jour est illisible.</translation>
    </message>
</context>
<context>
    <name>OrvoUpdate::UpdateDialog</name>
    <message>
        <source>Update Available</source>
        <translation>Mise à jour disponible</translation>
    </message>
    <message>
        <source>%1 %2 is available. You have version %3.</source>
        <translation>%1 %2 est disponible. Vous avez la version %3.</translation>
    </message>
    <message>
        <source>The download page opens in your web browser.</source>
        <translation>La page de téléchargement s’ouvre dans votre navigateur.</translation>
    </message>
    <message>
        <source>Open Download Page</source>
        <translation>Ouvrir la page de téléchargement</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Plus tard</translation>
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
        <translation>premier</translation>
    </message>
    <message>
        <source>second</source>
        <translation>deuxième</translation>
    </message>
    <message>
        <source>third</source>
        <translation>troisième</translation>
    </message>
    <message>
        <source>fourth</source>
        <translation>quatrième</translation>
    </message>
    <message>
        <source>fifth</source>
        <translation>cinquième</translation>
    </message>
    <message>
        <source>last</source>
        <translation>dernier</translation>
    </message>
    <message>
        <source>second-to-last</source>
        <translation>avant-dernier</translation>
    </message>
    <message>
        <source>%1th-from-last</source>
        <translation>%1e en partant de la fin</translation>
    </message>
    <message>
        <source>Repeats daily</source>
        <translation>Tous les jours</translation>
    </message>
    <message>
        <source>Every %1 days</source>
        <translation>Tous les %1 jours</translation>
    </message>
    <message>
        <source>Repeats weekly</source>
        <translation>Toutes les semaines</translation>
    </message>
    <message>
        <source>Every %1 weeks</source>
        <translation>Toutes les %1 semaines</translation>
    </message>
    <message>
        <source>Repeats monthly</source>
        <translation>Tous les mois</translation>
    </message>
    <message>
        <source>Every %1 months</source>
        <translation>Tous les %1 mois</translation>
    </message>
    <message>
        <source>Repeats yearly</source>
        <translation>Tous les ans</translation>
    </message>
    <message>
        <source>Every %1 years</source>
        <translation>Tous les %1 ans</translation>
    </message>
    <message>
        <source>Repeats</source>
        <translation>Se répète</translation>
    </message>
    <message>
        <source>on the %1 %2</source>
        <translation>le %1 %2</translation>
    </message>
    <message>
        <source>on the %1</source>
        <translation>le %1</translation>
    </message>
    <message numerus="yes">
        <source>%n time(s)</source>
        <translation>
            <numerusform>%n fois</numerusform>
            <numerusform>%n fois</numerusform>
        </translation>
    </message>
    <message>
        <source>until %1</source>
        <translation>jusqu’au %1</translation>
    </message>
    <message>
        <source>At time of event</source>
        <translation>À l’heure de l’événement</translation>
    </message>
    <message>
        <source>%1 min before</source>
        <translation>%1 min avant</translation>
    </message>
    <message>
        <source>%1 hour(s) before</source>
        <translation>%1 h avant</translation>
    </message>
    <message>
        <source>%1 day(s) before</source>
        <translation>%1 jour(s) avant</translation>
    </message>
</context>
<context>
    <name>QuickAdd</name>
    <message>
        <source>Type what to add first.</source>
        <translation>Saisissez d’abord ce qu’il faut ajouter.</translation>
    </message>
    <message>
        <source>That date does not exist; nothing was added.</source>
        <translation>Cette date n’existe pas ; rien n’a été ajouté.</translation>
    </message>
    <message>
        <source>There is no calendar to add to; add a calendar first.</source>
        <translation>Aucun calendrier où ajouter ; ajoutez d’abord un calendrier.</translation>
    </message>
    <message>
        <source>Every calendar is read-only; nothing was added.</source>
        <translation>Tous les calendriers sont en lecture seule ; rien n’a été ajouté.</translation>
    </message>
    <message>
        <source>No writable calendar can hold tasks; nothing was added.</source>
        <translation>Aucun calendrier modifiable ne peut contenir de tâches ; rien n’a été ajouté.</translation>
    </message>
    <message>
        <source>The item could not be saved.</source>
        <translation>L’élément n’a pas pu être enregistré.</translation>
    </message>
</context>
<context>
    <name>Reminder</name>
    <message>
        <source>At time of event</source>
        <translation>À l’heure de l’événement</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) before</source>
        <translation>
            <numerusform>%n minute avant</numerusform>
            <numerusform>%n minutes avant</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) before</source>
        <translation>
            <numerusform>%n heure avant</numerusform>
            <numerusform>%n heures avant</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 minutes before</source>
        <translation>%1 minutes avant</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) before</source>
        <translation>
            <numerusform>%n jour avant</numerusform>
            <numerusform>%n jours avant</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RruleFormat</name>
    <message>
        <source>Mon</source>
        <translation>lun.</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>mar.</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>mer.</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>jeu.</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>ven.</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>sam.</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>dim.</translation>
    </message>
</context>
<context>
    <name>TrayManager</name>
    <message>
        <source>Orvessa Calendar — Last sync failed</source>
        <translation>Orvessa Calendrier — Échec de la dernière synchronisation</translation>
    </message>
    <message>
        <source>Orvessa Calendar — Sync failed: %1</source>
        <translation>Orvessa Calendrier — Échec de la synchronisation : %1</translation>
    </message>
    <message>
        <source>Orvessa Calendar — No upcoming events</source>
        <translation>Orvessa Calendrier — Aucun événement à venir</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
    <message>
        <source>today</source>
        <translation>aujourd’hui</translation>
    </message>
    <message>
        <source>tomorrow</source>
        <translation>demain</translation>
    </message>
    <message>
        <source>Orvessa Calendar — Next: %1 (%2, all day)</source>
        <translation>Orvessa Calendrier — Prochain : %1 (%2, toute la journée)</translation>
    </message>
    <message>
        <source>at %1</source>
        <translation>à %1</translation>
    </message>
    <message>
        <source>tomorrow at %1</source>
        <translation>demain à %1</translation>
    </message>
    <message>
        <source>Orvessa Calendar — Next: %1 %2</source>
        <translation>Orvessa Calendrier — Prochain : %1 %2</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
    <message>
        <source>Last sync failed</source>
        <translation>Échec de la dernière synchronisation</translation>
    </message>
    <message>
        <source>Last sync failed: %1</source>
        <translation>Échec de la dernière synchronisation : %1</translation>
    </message>
    <message>
        <source>New event…</source>
        <translation>Nouvel événement…</translation>
    </message>
    <message>
        <source>Open Calendar</source>
        <translation>Ouvrir le calendrier</translation>
    </message>
    <message>
        <source>Sync Now</source>
        <translation>Synchroniser maintenant</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>(Unnamed)</source>
        <translation>(Sans nom)</translation>
    </message>
    <message>
        <source>Calendar Group</source>
        <translation>Groupe de calendriers</translation>
    </message>
    <message>
        <source>No calendars yet</source>
        <translation>Aucun calendrier pour l’instant</translation>
    </message>
    <message>
        <source>No upcoming events</source>
        <translation>Aucun événement à venir</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>No more events today</source>
        <translation>Plus d’événement aujourd’hui</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Demain</translation>
    </message>
    <message>
        <source>Nothing scheduled</source>
        <translation>Rien de prévu</translation>
    </message>
    <message>
        <source>Today, all day</source>
        <translation>Aujourd’hui, toute la journée</translation>
    </message>
    <message>
        <source>Tomorrow, all day</source>
        <translation>Demain, toute la journée</translation>
    </message>
    <message>
        <source>%1, all day</source>
        <translation>%1, toute la journée</translation>
    </message>
    <message>
        <source>Today at %1</source>
        <translation>Aujourd’hui à %1</translation>
    </message>
    <message>
        <source>Tomorrow at %1</source>
        <translation>Demain à %1</translation>
    </message>
    <message>
        <source>Next: %1 · %2</source>
        <translation>Prochain : %1 · %2</translation>
    </message>
    <message>
        <source>All-day</source>
        <translation>Journée</translation>
    </message>
</context>
</TS>
