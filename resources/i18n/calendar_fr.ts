<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AccessTokenGate</name>
    <message>
        <source>Parent account missing</source>
        <translation>Compte parent introuvable</translation>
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
        <translation>Utilisez votre mot de passe Zoho ou, si la double authentification est activée, un mot de passe d’application. Créez-le dans Compte Zoho &gt; Sécurité &gt; Mots de passe d’application.</translation>
    </message>
    <message>
        <source>iCloud</source>
        <translation>iCloud</translation>
    </message>
    <message>
        <source>iCloud requires an app-specific password. Generate one at</source>
        <translation>iCloud exige un mot de passe pour app. Créez-le sur</translation>
    </message>
    <message>
        <source> &gt; Sign-In and Security &gt; App-Specific Passwords.</source>
        <translation> &gt; Connexion et sécurité &gt; Mots de passe pour app.</translation>
    </message>
    <message>
        <source>CalDAV</source>
        <translation>CalDAV</translation>
    </message>
    <message>
        <source>Google Calendar</source>
        <translation>Google Agenda</translation>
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
        <translation>Abonnement webcal</translation>
    </message>
    <message>
        <source>Manual only</source>
        <translation>Manuelle uniquement</translation>
    </message>
    <message>
        <source>Every 5 minutes</source>
        <translation>Toutes les 5 minutes</translation>
    </message>
    <message>
        <source>Every 15 minutes</source>
        <translation>Toutes les 15 minutes</translation>
    </message>
    <message>
        <source>Every 30 minutes</source>
        <translation>Toutes les 30 minutes</translation>
    </message>
    <message>
        <source>Every hour</source>
        <translation>Toutes les heures</translation>
    </message>
    <message>
        <source>Every 4 hours</source>
        <translation>Toutes les 4 heures</translation>
    </message>
    <message>
        <source>Once a day</source>
        <translation>Une fois par jour</translation>
    </message>
    <message numerus="yes">
        <source>Every %n minute(s)</source>
        <translation>
            <numerusform>Chaque minute</numerusform>
            <numerusform>Toutes les %n minutes</numerusform>
        </translation>
    </message>
    <message>
        <source>Edit Account</source>
        <translation>Modifier le compte</translation>
    </message>
    <message>
        <source>Provider:</source>
        <translation>Fournisseur&#xa0;:</translation>
    </message>
    <message>
        <source>Account name</source>
        <translation>Nom du compte</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Server URL</source>
        <translation>URL du serveur</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nom d’utilisateur</translation>
    </message>
    <message>
        <source>(unchanged, type to replace)</source>
        <translation>(inchangé, saisissez pour remplacer)</translation>
    </message>
    <message>
        <source>App password</source>
        <translation>Mot de passe d’application</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Sync interval</source>
        <translation>Fréquence de synchronisation</translation>
    </message>
    <message>
        <source>The password is stored in your platform&apos;s secure credential store, not in the app&apos;s database.</source>
        <translation>Le mot de passe est conservé dans le coffre sécurisé d’identifiants de votre système, pas dans la base de données de l’application.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Missing field</source>
        <translation>Champ manquant</translation>
    </message>
    <message>
        <source>Account name is required.</source>
        <translation>Le nom du compte est obligatoire.</translation>
    </message>
    <message>
        <source>Server URL and username are required.</source>
        <translation>L’URL du serveur et le nom d’utilisateur sont obligatoires.</translation>
    </message>
    <message>
        <source>Password not saved</source>
        <translation>Mot de passe non enregistré</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Erreur de base de données</translation>
    </message>
    <message>
        <source>Could not save the account.</source>
        <translation>Impossible d’enregistrer le compte.</translation>
    </message>
</context>
<context>
    <name>AccountSecrets</name>
    <message>
        <source>No secret store answered, so the password could not be saved. Start or unlock your desktop&apos;s keyring and try again.</source>
        <translation>Aucun coffre de secrets n’a répondu&#xa0;; le mot de passe n’a donc pas pu être enregistré. Démarrez ou déverrouillez le trousseau de votre bureau et réessayez.</translation>
    </message>
    <message>
        <source>The secret store did not save the password. Unlock your desktop&apos;s keyring and try again.</source>
        <translation>Le coffre de secrets n’a pas enregistré le mot de passe. Déverrouillez le trousseau de votre bureau et réessayez.</translation>
    </message>
    <message>
        <source>No secret store answered, so the sign-in could not be saved. Start or unlock your desktop&apos;s keyring and try again.</source>
        <translation>Aucun coffre de secrets n&apos;a répondu, la connexion n&apos;a donc pas pu être enregistrée. Démarrez ou déverrouillez le trousseau de votre bureau et réessayez.</translation>
    </message>
    <message>
        <source>The secret store did not save the sign-in. Unlock your desktop&apos;s keyring and try again.</source>
        <translation>Le coffre de secrets n&apos;a pas enregistré la connexion. Déverrouillez le trousseau de votre bureau et réessayez.</translation>
    </message>
</context>
<context>
    <name>AgendaEventRow</name>
    <message>
        <source>(Untitled)</source>
        <translation>(Sans titre)</translation>
    </message>
    <message>
        <source>All-day</source>
        <translation>Journée</translation>
    </message>
</context>
<context>
    <name>AgendaListWidget</name>
    <message>
        <source>Today</source>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Demain</translation>
    </message>
    <message>
        <source>No upcoming events</source>
        <translation>Aucun événement à venir</translation>
    </message>
    <message>
        <source>Delete task?</source>
        <translation>Supprimer la tâche&#xa0;?</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? This cannot be undone.</source>
        <translation>Supprimer «&#xa0;%1&#xa0;»&#xa0;? Cette action est irréversible.</translation>
    </message>
</context>
<context>
    <name>AgendaTaskRow</name>
    <message>
        <source>(Untitled)</source>
        <translation>(Sans titre)</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>En retard</translation>
    </message>
</context>
<context>
    <name>AllDayStrip</name>
    <message>
        <source>all-day</source>
        <translation>journée</translation>
    </message>
    <message>
        <source>+%1 more</source>
        <translation>+%1 de plus</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Failed to initialize the database.

Data directory: %1

Please check file permissions and try again.</source>
        <translation>Impossible d’initialiser la base de données.

Dossier de données&#xa0;: %1

Vérifiez les autorisations des fichiers et réessayez.</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Erreur de base de données</translation>
    </message>
    <message>
        <source>This calendar was written by a newer version of Orvessa Calendar; some changes may not be saved.</source>
        <translation>Ce calendrier a été écrit par une version plus récente d’Orvessa Calendrier&#xa0;; certaines modifications risquent de ne pas être enregistrées.</translation>
    </message>
    <message>
        <source>Later starts of Orvessa Calendar cannot reach this window: its single-instance channel is not available.</source>
        <translation>Les lancements suivants d’Orvessa Calendrier ne peuvent pas joindre cette fenêtre&#xa0;: son canal d’instance unique n’est pas disponible.</translation>
    </message>
    <message>
        <source>Database Warning</source>
        <translation>Avertissement de la base de données</translation>
    </message>
    <message>
        <source>Failed to initialize the database.

Data directory: %1

%2</source>
        <translation>Impossible d&apos;initialiser la base de données.

Dossier de données : %1

%2</translation>
    </message>
    <message>
        <source>The calendar database is damaged (%1).

Orvessa Calendar has stopped saving changes, so that nothing more is written into the damaged file; what it has read stays on screen.

The file is %2. To restore it, quit Orvessa Calendar, move that file and the files beside it whose names begin with its name to another folder, and copy a backup of the file in its place. Without a backup, the next start makes a new, empty file, and calendars that sync with a server fill up again from it.</source>
        <translation>La base de données du calendrier est endommagée (%1).

Orvessa Calendar n&apos;enregistre plus les modifications, afin que rien de plus ne soit écrit dans le fichier endommagé ; ce qu&apos;il a déjà lu reste affiché.

Le fichier est %2. Pour le restaurer, quittez Orvessa Calendar, déplacez ce fichier et les fichiers à côté dont le nom commence par le sien dans un autre dossier, puis copiez une sauvegarde du fichier à sa place. Sans sauvegarde, le prochain démarrage crée un nouveau fichier vide, et les calendriers synchronisés avec un serveur s&apos;y remplissent à nouveau.</translation>
    </message>
    <message>
        <source>Orvessa Calendar could not read its calendar database (%1). What is shown may be incomplete.

The file is %2.</source>
        <translation>Orvessa Calendar n&apos;a pas pu lire sa base de données du calendrier (%1). Ce qui est affiché peut être incomplet.

Le fichier est %2.</translation>
    </message>
</context>
<context>
    <name>CalDavCertificateDialog</name>
    <message>
        <source>Untrusted certificate</source>
        <translation>Certificat non approuvé</translation>
    </message>
    <message>
        <source>Trust this certificate?</source>
        <translation>Faire confiance à ce certificat&#xa0;?</translation>
    </message>
    <message>
        <source>%1:%2 presented a TLS certificate that doesn&apos;t chain to a trusted root. Compare the fingerprint with your server&apos;s. Once trusted, whoever holds this certificate&apos;s private key can read and change your calendar data.</source>
        <translation>%1:%2 a présenté un certificat TLS qui ne remonte à aucune racine de confiance. Comparez l’empreinte avec celle de votre serveur. Une fois approuvé, quiconque détient la clé privée de ce certificat pourra lire et modifier vos données de calendrier.</translation>
    </message>
    <message>
        <source>(unknown)</source>
        <translation>(inconnu)</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Sujet</translation>
    </message>
    <message>
        <source>Issuer</source>
        <translation>Émetteur</translation>
    </message>
    <message>
        <source>Valid from</source>
        <translation>Valide à partir du</translation>
    </message>
    <message>
        <source>Valid until</source>
        <translation>Valide jusqu’au</translation>
    </message>
    <message>
        <source>SHA-256</source>
        <translation>SHA-256</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Erreurs</translation>
    </message>
    <message>
        <source>Only trust this certificate if you control the server and recognize the fingerprint. Trusting a malicious certificate gives attackers full access to your calendar data.</source>
        <translation>Ne faites confiance à ce certificat que si vous contrôlez le serveur et reconnaissez l’empreinte. Approuver un certificat malveillant donne aux attaquants un accès complet à vos données de calendrier.</translation>
    </message>
    <message>
        <source>Trust certificate</source>
        <translation>Approuver le certificat</translation>
    </message>
</context>
<context>
    <name>CalDavClient</name>
    <message>
        <source>Refused to leave the secure connection for the unencrypted address %1.</source>
        <translation>Refus de quitter la connexion sécurisée pour l’adresse non chiffrée %1.</translation>
    </message>
</context>
<context>
    <name>CalDavConnectionDialog</name>
    <message>
        <source>Add CalDAV Server</source>
        <translation>Ajouter un serveur CalDAV</translation>
    </message>
    <message>
        <source>Connect to a CalDAV server (Radicale, Baikal, Nextcloud, iCloud, Fastmail, Zoho, ...). Enter the server URL or your account URL, discovery will find your calendars from there.</source>
        <translation>Connectez-vous à un serveur CalDAV (Radicale, Baikal, Nextcloud, iCloud, Fastmail, Zoho, ...). Saisissez l’URL du serveur ou de votre compte&#xa0;; la détection trouvera vos calendriers à partir de là.</translation>
    </message>
    <message>
        <source>&amp;Server URL:</source>
        <translation>URL du &amp;serveur&#xa0;:</translation>
    </message>
    <message>
        <source>Your username or email</source>
        <translation>Votre nom d’utilisateur ou e-mail</translation>
    </message>
    <message>
        <source>&amp;Username:</source>
        <translation>Nom d’&amp;utilisateur&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>Mot de &amp;passe&#xa0;:</translation>
    </message>
    <message>
        <source>e.g. Work Nextcloud</source>
        <translation>p. ex. Nextcloud du travail</translation>
    </message>
    <message>
        <source>&amp;Account name:</source>
        <translation>Nom du &amp;compte&#xa0;:</translation>
    </message>
    <message>
        <source>Discover Calendars</source>
        <translation>Détecter les calendriers</translation>
    </message>
    <message>
        <source>Add Calendars</source>
        <translation>Ajouter les calendriers</translation>
    </message>
    <message>
        <source>Unencrypted connection</source>
        <translation>Connexion non chiffrée</translation>
    </message>
    <message>
        <source>%1 is plain http: your password and your calendars would cross the network unencrypted, readable by anyone on the way. Use an https:// address if the server has one.

Connect anyway?</source>
        <translation>%1 est en http simple&#xa0;: votre mot de passe et vos calendriers traverseraient le réseau sans chiffrement, lisibles par quiconque sur le trajet. Utilisez une adresse https:// si le serveur en propose une.

Se connecter quand même&#xa0;?</translation>
    </message>
    <message>
        <source>Enter the server URL and your username first.</source>
        <translation>Saisissez d’abord l’URL du serveur et votre nom d’utilisateur.</translation>
    </message>
    <message>
        <source>Not connected: the password would have been sent unencrypted.</source>
        <translation>Non connecté&#xa0;: le mot de passe aurait été envoyé sans chiffrement.</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Connexion…</translation>
    </message>
    <message>
        <source>Found %1 calendar(s). Pick which to add.</source>
        <translation>Calendriers trouvés&#xa0;: %1. Choisissez ceux à ajouter.</translation>
    </message>
    <message>
        <source>Connection cancelled, certificate not trusted.</source>
        <translation>Connexion annulée, certificat non approuvé.</translation>
    </message>
    <message>
        <source>Certificate trusted. Retrying…</source>
        <translation>Certificat approuvé. Nouvelle tentative…</translation>
    </message>
    <message>
        <source>Discover first</source>
        <translation>Détectez d’abord</translation>
    </message>
    <message>
        <source>Click &quot;Discover Calendars&quot; before saving.</source>
        <translation>Cliquez sur «&#xa0;Détecter les calendriers&#xa0;» avant d’enregistrer.</translation>
    </message>
    <message>
        <source>Pick at least one</source>
        <translation>Choisissez-en au moins un</translation>
    </message>
    <message>
        <source>Select one or more calendars to add.</source>
        <translation>Sélectionnez un ou plusieurs calendriers à ajouter.</translation>
    </message>
    <message>
        <source>Already added</source>
        <translation>Déjà ajouté</translation>
    </message>
    <message>
        <source>This server is already added as &quot;%1&quot;. Its calendars are already available — no need to add it again.</source>
        <translation>Ce serveur est déjà ajouté sous le nom «&#xa0;%1&#xa0;». Ses calendriers sont déjà disponibles — inutile de l’ajouter à nouveau.</translation>
    </message>
    <message>
        <source>Password not saved</source>
        <translation>Mot de passe non enregistré</translation>
    </message>
    <message>
        <source>CalDAV (%1)</source>
        <translation>CalDAV (%1)</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Erreur de base de données</translation>
    </message>
    <message>
        <source>Could not save the account.</source>
        <translation>Impossible d’enregistrer le compte.</translation>
    </message>
</context>
<context>
    <name>CalDavDiscovery</name>
    <message>
        <source>Enter a CalDAV URL starting with http:// or https://</source>
        <translation>Saisissez une URL CalDAV commençant par http:// ou https://</translation>
    </message>
    <message>
        <source>The server rejected the username or password.</source>
        <translation>Le serveur a refusé le nom d’utilisateur ou le mot de passe.</translation>
    </message>
    <message>
        <source>Could not find a CalDAV account on that server. Check the URL.</source>
        <translation>Aucun compte CalDAV trouvé sur ce serveur. Vérifiez l’URL.</translation>
    </message>
    <message>
        <source>Could not reach the server: %1</source>
        <translation>Impossible de joindre le serveur&#xa0;: %1</translation>
    </message>
    <message>
        <source>Lost connection during calendar-home-set discovery: %1</source>
        <translation>Connexion perdue pendant la recherche du calendar-home-set&#xa0;: %1</translation>
    </message>
    <message>
        <source>Server returned HTTP %1 during home-set discovery.</source>
        <translation>Le serveur a renvoyé HTTP %1 pendant la recherche du home-set.</translation>
    </message>
    <message>
        <source>Lost connection during calendar enumeration: %1</source>
        <translation>Connexion perdue pendant l’énumération des calendriers&#xa0;: %1</translation>
    </message>
    <message>
        <source>Server returned HTTP %1 during calendar enumeration.</source>
        <translation>Le serveur a renvoyé HTTP %1 pendant l’énumération des calendriers.</translation>
    </message>
    <message>
        <source>No calendars found at the discovered home set.</source>
        <translation>Aucun calendrier trouvé dans le home-set découvert.</translation>
    </message>
    <message>
        <source>%1 asked for the password, but it is not the server you entered, so the password was not sent there.</source>
        <translation>%1 a demandé le mot de passe, mais ce n’est pas le serveur que vous avez saisi&#xa0;; le mot de passe ne lui a donc pas été envoyé.</translation>
    </message>
</context>
<context>
    <name>CalDavSyncClient</name>
    <message>
        <source>Network error: %1</source>
        <translation>Erreur réseau&#xa0;: %1</translation>
    </message>
    <message>
        <source>Server returned HTTP %1 during ctag check</source>
        <translation>Le serveur a renvoyé HTTP %1 lors de la vérification du ctag</translation>
    </message>
    <message>
        <source>Server returned HTTP %1</source>
        <translation>Le serveur a renvoyé HTTP %1</translation>
    </message>
    <message>
        <source>The events of &quot;%1&quot; could not be stored on this computer.</source>
        <translation>Les événements de «&#xa0;%1&#xa0;» n’ont pas pu être enregistrés sur cet ordinateur.</translation>
    </message>
    <message>
        <source>Push error: %1</source>
        <translation>Erreur d’envoi&#xa0;: %1</translation>
    </message>
    <message>
        <source>Server returned HTTP %1 pushing &quot;%2&quot;</source>
        <translation>Le serveur a renvoyé HTTP %1 lors de l’envoi de «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>The tasks of &quot;%1&quot; could not be stored on this computer.</source>
        <translation>Les tâches de «&#xa0;%1&#xa0;» n’ont pas pu être enregistrées sur cet ordinateur.</translation>
    </message>
    <message>
        <source>Task push error: %1</source>
        <translation>Erreur d’envoi de la tâche&#xa0;: %1</translation>
    </message>
    <message>
        <source>Server returned HTTP %1 pushing task &quot;%2&quot;</source>
        <translation>Le serveur a renvoyé HTTP %1 lors de l’envoi de la tâche «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was moved to your local task list: this calendar does not accept tasks. Task support has been turned off for it.</source>
        <translation>«&#xa0;%1&#xa0;» a été déplacée dans votre liste de tâches locale&#xa0;: ce calendrier n’accepte pas les tâches. La prise en charge des tâches y a été désactivée.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was rejected: this calendar does not accept tasks. Task support has been turned off for it.</source>
        <translation>«&#xa0;%1&#xa0;» a été refusée&#xa0;: ce calendrier n’accepte pas les tâches. La prise en charge des tâches y a été désactivée.</translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) could not be synced: %1</source>
        <translation>
            <numerusform>%n élément n’a pas pu être synchronisé&#xa0;: %1</numerusform>
            <numerusform>%n éléments n’ont pas pu être synchronisés&#xa0;: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>The server did not answer as a CalDAV server (%1).</source>
        <translation>Le serveur n&apos;a pas répondu comme un serveur CalDAV (%1).</translation>
    </message>
    <message>
        <source>The calendar &quot;%1&quot; is gone from the server. Its events and tasks stay on this computer.</source>
        <translation>Le calendrier « %1 » n&apos;existe plus sur le serveur. Ses événements et ses tâches restent sur cet ordinateur.</translation>
    </message>
    <message numerus="yes">
        <source>The server listed the calendar &quot;%1&quot; as empty, so its %n event(s) stay on this computer. If it was emptied on purpose, Force Full Sync removes them here too.</source>
        <translation>
            <numerusform>Le serveur a présenté le calendrier « %1 » comme vide, donc son %n événement reste sur cet ordinateur. S&apos;il a été vidé exprès, Forcer la synchronisation complète le supprime aussi ici.</numerusform>
            <numerusform>Le serveur a présenté le calendrier « %1 » comme vide, donc ses %n événements restent sur cet ordinateur. S&apos;il a été vidé exprès, Forcer la synchronisation complète les supprime aussi ici.</numerusform>
        </translation>
    </message>
    <message>
        <source>The server did not confirm that it stored &quot;%1&quot;.</source>
        <translation>Le serveur n&apos;a pas confirmé avoir enregistré « %1 ».</translation>
    </message>
    <message numerus="yes">
        <source>The server listed the calendar &quot;%1&quot; without tasks, so its %n task(s) stay on this computer. If they were removed on purpose, Force Full Sync removes them here too.</source>
        <translation>
            <numerusform>Le serveur a présenté le calendrier « %1 » sans tâches, donc sa %n tâche reste sur cet ordinateur. Si elle a été supprimée exprès, Forcer la synchronisation complète la supprime aussi ici.</numerusform>
            <numerusform>Le serveur a présenté le calendrier « %1 » sans tâches, donc ses %n tâches restent sur cet ordinateur. Si elles ont été supprimées exprès, Forcer la synchronisation complète les supprime aussi ici.</numerusform>
        </translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be stored on this computer.</source>
        <translation>«&#xa0;%1&#xa0;» n’a pas pu être enregistré sur cet ordinateur.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is on the server twice; only one copy is shown here.</source>
        <translation>«&#xa0;%1&#xa0;» figure deux fois sur le serveur&#xa0;; une seule copie est affichée ici.</translation>
    </message>
</context>
<context>
    <name>CalendarDeleteConfirm</name>
    <message>
        <source>Delete &quot;%1&quot; and all of its events?</source>
        <translation>Supprimer «&#xa0;%1&#xa0;» et tous ses événements&#xa0;?</translation>
    </message>
    <message numerus="yes">
        <source>This calendar contains %n event(s).</source>
        <translation>
            <numerusform>Ce calendrier contient %n événement.</numerusform>
            <numerusform>Ce calendrier contient %n événements.</numerusform>
        </translation>
    </message>
    <message>
        <source>This will delete the calendar from the CalDAV server for everyone with access.</source>
        <translation>Le calendrier sera supprimé du serveur CalDAV pour toutes les personnes qui y ont accès.</translation>
    </message>
    <message>
        <source>This will delete the calendar from your Orvessa account, on your other devices too.</source>
        <translation>Le calendrier sera supprimé de votre compte Orvessa, y compris sur vos autres appareils.</translation>
    </message>
    <message>
        <source>Delete Calendar?</source>
        <translation>Supprimer le calendrier&#xa0;?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation>Êtes-vous sûr&#xa0;?</translation>
    </message>
    <message>
        <source>Type DELETE to permanently delete &quot;%1&quot;. This cannot be undone.</source>
        <translation>Tapez DELETE pour supprimer définitivement «&#xa0;%1&#xa0;». Cette action est irréversible.</translation>
    </message>
    <message>
        <source>Type DELETE</source>
        <translation>Tapez DELETE</translation>
    </message>
    <message>
        <source>Delete Permanently</source>
        <translation>Supprimer définitivement</translation>
    </message>
</context>
<context>
    <name>CalendarFormDialog</name>
    <message>
        <source>Add Calendar</source>
        <translation>Ajouter un calendrier</translation>
    </message>
    <message>
        <source>Add Calendar to %1</source>
        <translation>Ajouter un calendrier à %1</translation>
    </message>
    <message>
        <source>Edit Calendar</source>
        <translation>Modifier le calendrier</translation>
    </message>
    <message>
        <source>Create a new calendar on the CalDAV server. The server must allow MKCALENDAR for your user; if it refuses, the calendar will not be created.</source>
        <translation>Crée un nouveau calendrier sur le serveur CalDAV. Le serveur doit autoriser MKCALENDAR pour votre utilisateur&#xa0;; s’il refuse, le calendrier ne sera pas créé.</translation>
    </message>
    <message>
        <source>e.g. Personal, Work, Family</source>
        <translation>p. ex. Personnel, Travail, Famille</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nom&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <translation>&amp;Couleur&#xa0;:</translation>
    </message>
    <message>
        <source>Allow tasks on this calendar</source>
        <translation>Autoriser les tâches dans ce calendrier</translation>
    </message>
    <message>
        <source>Store tasks here even if the server doesn&apos;t advertise task support. Enable only if your provider (such as Fastmail) accepts tasks.</source>
        <translation>Enregistre des tâches ici même si le serveur n’annonce pas leur prise en charge. N’activez cette option que si votre fournisseur (comme Fastmail) accepte les tâches.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Créer</translation>
    </message>
    <message>
        <source>Pick a calendar color</source>
        <translation>Choisir la couleur du calendrier</translation>
    </message>
    <message>
        <source>Name required</source>
        <translation>Nom obligatoire</translation>
    </message>
    <message>
        <source>Please enter a name for the calendar.</source>
        <translation>Veuillez saisir un nom pour le calendrier.</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Erreur de base de données</translation>
    </message>
    <message>
        <source>Could not create the local account row.</source>
        <translation>Impossible de créer le compte local.</translation>
    </message>
    <message>
        <source>Could not save the calendar.</source>
        <translation>Impossible d’enregistrer le calendrier.</translation>
    </message>
    <message>
        <source>Missing password</source>
        <translation>Mot de passe manquant</translation>
    </message>
    <message>
        <source>No saved password for this account. Edit the account first to re-enter your credentials.</source>
        <translation>Aucun mot de passe enregistré pour ce compte. Modifiez d’abord le compte pour saisir à nouveau vos identifiants.</translation>
    </message>
    <message>
        <source>Checking whether this calendar accepts tasks…</source>
        <translation>Vérification de la prise en charge des tâches par ce calendrier…</translation>
    </message>
    <message>
        <source>Couldn&apos;t verify task support: %1</source>
        <translation>Impossible de vérifier la prise en charge des tâches&#xa0;: %1</translation>
    </message>
    <message>
        <source>This calendar does not accept tasks (server returned HTTP %1).</source>
        <translation>Ce calendrier n’accepte pas les tâches (le serveur a renvoyé HTTP %1).</translation>
    </message>
    <message>
        <source>Test task left on the server</source>
        <translation>Tâche de test restée sur le serveur</translation>
    </message>
    <message>
        <source>This calendar accepts tasks, but the test task &quot;Orvessa task-support check&quot; could not be deleted again (%1). Delete it in another calendar app if it shows up:
%2</source>
        <translation>Ce calendrier accepte les tâches, mais la tâche de test «&#xa0;Orvessa task-support check&#xa0;» n’a pas pu être supprimée (%1). Supprimez-la dans une autre application de calendrier si elle apparaît&#xa0;:
%2</translation>
    </message>
    <message>
        <source>Creating calendar on server…</source>
        <translation>Création du calendrier sur le serveur…</translation>
    </message>
    <message>
        <source>Network error: %1</source>
        <translation>Erreur réseau&#xa0;: %1</translation>
    </message>
    <message>
        <source>Server refused (HTTP %1). Your account may not have permission to create calendars on this server.</source>
        <translation>Le serveur a refusé (HTTP %1). Votre compte n’a peut-être pas le droit de créer des calendriers sur ce serveur.</translation>
    </message>
    <message>
        <source>Server returned success but the new calendar isn&apos;t reachable. This server may not support MKCALENDAR.</source>
        <translation>Le serveur a signalé un succès, mais le nouveau calendrier est inaccessible. Ce serveur ne prend peut-être pas en charge MKCALENDAR.</translation>
    </message>
    <message>
        <source>Created on server, but couldn&apos;t save locally. Run sync to recover.</source>
        <translation>Créé sur le serveur, mais impossible de l’enregistrer localement. Lancez une synchronisation pour le récupérer.</translation>
    </message>
    <message>
        <source>Account missing</source>
        <translation>Compte introuvable</translation>
    </message>
    <message>
        <source>Could not find the parent account.</source>
        <translation>Impossible de trouver le compte parent.</translation>
    </message>
    <message>
        <source>Saving changes to server…</source>
        <translation>Enregistrement des modifications sur le serveur…</translation>
    </message>
    <message>
        <source>Server refused (HTTP %1). You may not have permission to rename or recolour this calendar.</source>
        <translation>Le serveur a refusé (HTTP %1). Vous n’avez peut-être pas le droit de renommer ce calendrier ou d’en changer la couleur.</translation>
    </message>
    <message>
        <source>Saved on server, but couldn&apos;t update locally.</source>
        <translation>Enregistré sur le serveur, mais impossible de mettre à jour localement.</translation>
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
        <translation>Calendrier inconnu</translation>
    </message>
</context>
<context>
    <name>CommandPalette</name>
    <message>
        <source>Find an event or run a command — today, goto, view, new, resync…</source>
        <translation>Rechercher un événement ou lancer une commande — today, goto, view, new, resync…</translation>
    </message>
    <message>
        <source>today</source>
        <translation>today</translation>
    </message>
    <message>
        <source>Snap the calendar to today</source>
        <translation>Ramener le calendrier à aujourd’hui</translation>
    </message>
    <message>
        <source>goto YYYY-MM-DD</source>
        <translation>goto AAAA-MM-JJ</translation>
    </message>
    <message>
        <source>Jump to a specific date in Day view</source>
        <translation>Aller à une date précise dans la vue Jour</translation>
    </message>
    <message>
        <source>view &lt;mode|name&gt;</source>
        <translation>view &lt;mode|nom&gt;</translation>
    </message>
    <message>
        <source>Switch view mode (day/week/grid/month/year) or active calendar group</source>
        <translation>Changer de vue (day/week/grid/month/year) ou de groupe de calendriers actif</translation>
    </message>
    <message>
        <source>new &lt;event description&gt;</source>
        <translation>new &lt;description de l’événement&gt;</translation>
    </message>
    <message>
        <source>Quick-add an event using the NL parser</source>
        <translation>Ajouter rapidement un événement décrit en langage naturel</translation>
    </message>
    <message>
        <source>resync</source>
        <translation>resync</translation>
    </message>
    <message>
        <source>Pull + push every CalDAV calendar</source>
        <translation>Récupérer et envoyer tous les calendriers CalDAV</translation>
    </message>
    <message>
        <source>notifytest</source>
        <translation>notifytest</translation>
    </message>
    <message>
        <source>Fire a test tray notification (verifies the pipeline)</source>
        <translation>Envoyer une notification de test (vérifie l’acheminement)</translation>
    </message>
    <message>
        <source>Switch to Day view</source>
        <translation>Passer à la vue Jour</translation>
    </message>
    <message>
        <source>Switch to Week view (locale-bracketed 7 days)</source>
        <translation>Passer à la vue Semaine (7 jours selon le début de semaine régional)</translation>
    </message>
    <message>
        <source>Switch to Days view (sliding window)</source>
        <translation>Passer à la vue Jours (fenêtre glissante)</translation>
    </message>
    <message>
        <source>Switch to Grid view</source>
        <translation>Passer à la vue Grille</translation>
    </message>
    <message>
        <source>Switch to Month view</source>
        <translation>Passer à la vue Mois</translation>
    </message>
    <message>
        <source>Switch to Year view</source>
        <translation>Passer à la vue Année</translation>
    </message>
    <message>
        <source>Days view, 3-day sliding window</source>
        <translation>Vue Jours, fenêtre glissante de 3 jours</translation>
    </message>
    <message>
        <source>Days view, 5-day sliding window</source>
        <translation>Vue Jours, fenêtre glissante de 5 jours</translation>
    </message>
    <message>
        <source>Days view, 10-day medium-term horizon</source>
        <translation>Vue Jours, horizon de 10 jours à moyen terme</translation>
    </message>
    <message>
        <source>Days view, 14-day fortnight horizon</source>
        <translation>Vue Jours, horizon de 14 jours (quinzaine)</translation>
    </message>
    <message>
        <source>Event: %1   —   %2 · %3</source>
        <translation>Événement&#xa0;: %1   —   %2 · %3</translation>
    </message>
    <message>
        <source>(Untitled)</source>
        <translation>(Sans titre)</translation>
    </message>
    <message>
        <source>all-day</source>
        <translation>journée</translation>
    </message>
</context>
<context>
    <name>ConflictResolutionDialog</name>
    <message>
        <source>(Untitled)</source>
        <translation>(Sans titre)</translation>
    </message>
    <message>
        <source>Keep local</source>
        <translation>Garder la version locale</translation>
    </message>
    <message>
        <source>Use server version</source>
        <translation>Utiliser la version du serveur</translation>
    </message>
    <message>
        <source>Decide later</source>
        <translation>Décider plus tard</translation>
    </message>
    <message>
        <source>Sync conflicts</source>
        <translation>Conflits de synchronisation</translation>
    </message>
    <message>
        <source>These events were edited both locally and on the server. Pick which version to keep for each one.</source>
        <translation>Ces événements ont été modifiés ici et sur le serveur. Choisissez la version à garder pour chacun.</translation>
    </message>
    <message>
        <source>No conflicts. Run a sync to detect any.</source>
        <translation>Aucun conflit. Lancez une synchronisation pour en détecter.</translation>
    </message>
    <message>
        <source>Conflict: %1</source>
        <translation>Conflit : %1</translation>
    </message>
    <message>
        <source>Your version (local)</source>
        <translation>Votre version (locale)</translation>
    </message>
    <message>
        <source>Server version</source>
        <translation>Version du serveur</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>The data folder %1 does not exist and could not be made.</source>
        <translation>Le dossier de données %1 n&apos;existe pas et n&apos;a pas pu être créé.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a database file.</source>
        <translation>%1 est un dossier, pas un fichier de base de données.</translation>
    </message>
    <message>
        <source>Another Orvessa Calendar (process %1) is using the calendar in this data folder. Quit it, then start again.</source>
        <translation>Un autre Orvessa Calendar (processus %1) utilise le calendrier de ce dossier de données. Quittez-le, puis relancez.</translation>
    </message>
    <message>
        <source>The data folder %1 cannot be written.</source>
        <translation>Impossible d&apos;écrire dans le dossier de données %1.</translation>
    </message>
    <message>
        <source>The database file %1 cannot be read: its permissions do not let you.</source>
        <translation>Impossible de lire le fichier de base de données %1 : ses autorisations ne le permettent pas.</translation>
    </message>
    <message>
        <source>The database file %1 is read-only: make it writable for your user.</source>
        <translation>Le fichier de base de données %1 est en lecture seule : rendez-le accessible en écriture pour votre utilisateur.</translation>
    </message>
    <message>
        <source>The database&apos;s log file %1 is read-only: make it writable for your user, as the database file is.</source>
        <translation>Le fichier journal de la base de données %1 est en lecture seule : rendez-le accessible en écriture pour votre utilisateur, comme le fichier de base de données.</translation>
    </message>
    <message>
        <source>%1 is not a database, or it is damaged beyond reading.</source>
        <translation>%1 n&apos;est pas une base de données, ou il est trop endommagé pour être lu.</translation>
    </message>
    <message>
        <source>The database file %1 is damaged.</source>
        <translation>Le fichier de base de données %1 est endommagé.</translation>
    </message>
    <message>
        <source>The disk that holds %1 is full.</source>
        <translation>Le disque qui contient %1 est plein.</translation>
    </message>
    <message>
        <source>Another program keeps %1 locked.</source>
        <translation>Un autre programme garde %1 verrouillé.</translation>
    </message>
    <message>
        <source>%1 cannot be opened.</source>
        <translation>Impossible d&apos;ouvrir %1.</translation>
    </message>
    <message>
        <source>The disk could not read or write %1.</source>
        <translation>Le disque n&apos;a pas pu lire ou écrire %1.</translation>
    </message>
    <message>
        <source>SQLite reported: %1</source>
        <translation>SQLite a signalé : %1</translation>
    </message>
    <message>
        <source>The program&apos;s SQL driver does not use its own SQLite library.</source>
        <translation>Le pilote SQL du programme n&apos;utilise pas sa propre bibliothèque SQLite.</translation>
    </message>
    <message>
        <source>%1 holds another program&apos;s database, not a calendar. It was left as it is; move it elsewhere to start with a new calendar.</source>
        <translation>%1 contient la base de données d&apos;un autre programme, pas un calendrier. Elle a été laissée telle quelle ; déplacez-la ailleurs pour commencer avec un nouveau calendrier.</translation>
    </message>
    <message>
        <source>The calendar database could not be brought up to date.</source>
        <translation>La base de données du calendrier n&apos;a pas pu être mise à jour.</translation>
    </message>
    <message>
        <source>The calendar database could not be brought up to date (step %1): %2</source>
        <translation>La base de données du calendrier n&apos;a pas pu être mise à jour (étape %1) : %2</translation>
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
        <translation>Agenda — Orvessa Calendrier</translation>
    </message>
</context>
<context>
    <name>DetachedRemindersWindow</name>
    <message>
        <source>Reminders — Orvessa Calendar</source>
        <translation>Rappels — Orvessa Calendrier</translation>
    </message>
</context>
<context>
    <name>DetachedTasksWindow</name>
    <message>
        <source>Tasks — Orvessa Calendar</source>
        <translation>Tâches — Orvessa Calendrier</translation>
    </message>
</context>
<context>
    <name>EditorFrame</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>EventActions</name>
    <message>
        <source>Edit…</source>
        <translation>Modifier…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Edit filter &quot;%1&quot;…</source>
        <translation>Modifier le filtre «&#xa0;%1&#xa0;»…</translation>
    </message>
    <message>
        <source>Create Filter from Event…</source>
        <translation>Créer un filtre à partir de l’événement…</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot; and all its occurrences? You can undo with %2.</source>
        <translation>Supprimer «&#xa0;%1&#xa0;» et toutes ses occurrences&#xa0;? Vous pouvez annuler avec %2.</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? You can undo with %2.</source>
        <translation>Supprimer «&#xa0;%1&#xa0;»&#xa0;? Vous pouvez annuler avec %2.</translation>
    </message>
    <message>
        <source>Delete event?</source>
        <translation>Supprimer l’événement&#xa0;?</translation>
    </message>
    <message>
        <source>Could not delete the event.</source>
        <translation>Impossible de supprimer l’événement.</translation>
    </message>
    <message>
        <source>Deleted &quot;%1&quot;</source>
        <translation>«&#xa0;%1&#xa0;» supprimé</translation>
    </message>
    <message>
        <source>Moved &quot;%1&quot;</source>
        <translation>«&#xa0;%1&#xa0;» déplacé</translation>
    </message>
    <message>
        <source>Resized &quot;%1&quot;</source>
        <translation>Durée de «&#xa0;%1&#xa0;» modifiée</translation>
    </message>
    <message>
        <source>Could not save the change.</source>
        <translation>Impossible d’enregistrer la modification.</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Calendrier</translation>
    </message>
</context>
<context>
    <name>EventDetailsPopover</name>
    <message>
        <source>All-day</source>
        <translation>Journée</translation>
    </message>
    <message>
        <source>Edit…</source>
        <translation>Modifier…</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Dupliquer</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>(Untitled)</source>
        <translation>(Sans titre)</translation>
    </message>
    <message>
        <source>(Untitled task)</source>
        <translation>(Tâche sans titre)</translation>
    </message>
    <message>
        <source>Linked task:</source>
        <translation>Tâche liée&#xa0;:</translation>
    </message>
    <message>
        <source>Organizer: %1</source>
        <translation>Organisateur&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 (copy)</source>
        <translation>%1 (copie)</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Événement</translation>
    </message>
    <message>
        <source>Could not duplicate the event.</source>
        <translation>Impossible de dupliquer l’événement.</translation>
    </message>
</context>
<context>
    <name>EventFormDialog</name>
    <message>
        <source>At time of event</source>
        <translation>À l’heure de l’événement</translation>
    </message>
    <message>
        <source>5 minutes before</source>
        <translation>5 minutes avant</translation>
    </message>
    <message>
        <source>10 minutes before</source>
        <translation>10 minutes avant</translation>
    </message>
    <message>
        <source>15 minutes before</source>
        <translation>15 minutes avant</translation>
    </message>
    <message>
        <source>30 minutes before</source>
        <translation>30 minutes avant</translation>
    </message>
    <message>
        <source>1 hour before</source>
        <translation>1 heure avant</translation>
    </message>
    <message>
        <source>2 hours before</source>
        <translation>2 heures avant</translation>
    </message>
    <message>
        <source>1 day before</source>
        <translation>1 jour avant</translation>
    </message>
    <message>
        <source>2 days before</source>
        <translation>2 jours avant</translation>
    </message>
    <message>
        <source>1 week before</source>
        <translation>1 semaine avant</translation>
    </message>
    <message>
        <source>%1 minutes before</source>
        <translation>%1 minutes avant</translation>
    </message>
    <message>
        <source>%1 days before</source>
        <translation>%1 jours avant</translation>
    </message>
    <message>
        <source>%1 hours before</source>
        <translation>%1 heures avant</translation>
    </message>
    <message>
        <source>Going</source>
        <translation>Participe</translation>
    </message>
    <message>
        <source>Declined</source>
        <translation>Refusé</translation>
    </message>
    <message>
        <source>Maybe</source>
        <translation>Peut-être</translation>
    </message>
    <message>
        <source>Delegated</source>
        <translation>Délégué</translation>
    </message>
    <message>
        <source>No response</source>
        <translation>Pas de réponse</translation>
    </message>
    <message>
        <source>New Event</source>
        <translation>Nouvel événement</translation>
    </message>
    <message>
        <source>Edit Event</source>
        <translation>Modifier l’événement</translation>
    </message>
    <message>
        <source>Edit event</source>
        <translation>Modifier l’événement</translation>
    </message>
    <message>
        <source>New event</source>
        <translation>Nouvel événement</translation>
    </message>
    <message>
        <source>From template…</source>
        <translation>À partir d’un modèle…</translation>
    </message>
    <message>
        <source>Update the details below and save to apply.</source>
        <translation>Modifiez les informations ci-dessous et enregistrez pour les appliquer.</translation>
    </message>
    <message>
        <source>Fill in the basics. Start time and calendar are required.</source>
        <translation>Renseignez l’essentiel. L’heure de début et le calendrier sont obligatoires.</translation>
    </message>
    <message>
        <source>Team sync, Dentist appointment…</source>
        <translation>Point d’équipe, rendez-vous chez le dentiste…</translation>
    </message>
    <message>
        <source>&amp;Title</source>
        <translation>&amp;Titre</translation>
    </message>
    <message>
        <source>&amp;Calendar</source>
        <translation>&amp;Calendrier</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>&amp;Starts</source>
        <translation>&amp;Début</translation>
    </message>
    <message>
        <source>&amp;Ends</source>
        <translation>&amp;Fin</translation>
    </message>
    <message>
        <source>All day</source>
        <translation>Toute la journée</translation>
    </message>
    <message>
        <source>&amp;Repeats</source>
        <translation>&amp;Répétition</translation>
    </message>
    <message>
        <source>+ Add reminder</source>
        <translation>+ Ajouter un rappel</translation>
    </message>
    <message>
        <source>Re&amp;minders</source>
        <translation>Ra&amp;ppels</translation>
    </message>
    <message>
        <source>Address, room, or video link</source>
        <translation>Adresse, salle ou lien vidéo</translation>
    </message>
    <message>
        <source>&amp;Location</source>
        <translation>&amp;Lieu</translation>
    </message>
    <message>
        <source>Notes, agenda, links…</source>
        <translation>Notes, ordre du jour, liens…</translation>
    </message>
    <message>
        <source>&amp;Notes</source>
        <translation>&amp;Notes</translation>
    </message>
    <message>
        <source>+ Add attendee</source>
        <translation>+ Ajouter un participant</translation>
    </message>
    <message>
        <source>Attendees</source>
        <translation>Participants</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Enregistrer les modifications</translation>
    </message>
    <message>
        <source>Create event</source>
        <translation>Créer l’événement</translation>
    </message>
    <message>
        <source>Use calendar color</source>
        <translation>Utiliser la couleur du calendrier</translation>
    </message>
    <message>
        <source>Inheriting calendar color (%1). Click to override.</source>
        <translation>Reprend la couleur du calendrier (%1). Cliquez pour la remplacer.</translation>
    </message>
    <message>
        <source>Custom color (%1). Click to change.</source>
        <translation>Couleur personnalisée (%1). Cliquez pour la modifier.</translation>
    </message>
    <message>
        <source>Event color</source>
        <translation>Couleur de l’événement</translation>
    </message>
    <message>
        <source>Does not repeat</source>
        <translation>Ne se répète pas</translation>
    </message>
    <message>
        <source>Remove reminder</source>
        <translation>Supprimer le rappel</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>name@example.com</source>
        <translation>name@example.com</translation>
    </message>
    <message>
        <source>Remove attendee</source>
        <translation>Retirer le participant</translation>
    </message>
    <message>
        <source>No templates</source>
        <translation>Aucun modèle</translation>
    </message>
    <message>
        <source>You haven&apos;t created any event templates yet. Open Tools → Manage Templates to create one.</source>
        <translation>Vous n’avez encore créé aucun modèle d’événement. Ouvrez Outils → Gérer les modèles pour en créer un.</translation>
    </message>
    <message>
        <source>Title required</source>
        <translation>Titre obligatoire</translation>
    </message>
    <message>
        <source>Please enter a title for the event.</source>
        <translation>Veuillez saisir un titre pour l’événement.</translation>
    </message>
    <message>
        <source>No calendars</source>
        <translation>Aucun calendrier</translation>
    </message>
    <message>
        <source>Create a calendar first.</source>
        <translation>Créez d’abord un calendrier.</translation>
    </message>
    <message>
        <source>End before start</source>
        <translation>Fin avant le début</translation>
    </message>
    <message>
        <source>The end time is earlier than the start time.</source>
        <translation>L’heure de fin est antérieure à l’heure de début.</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Erreur de base de données</translation>
    </message>
    <message>
        <source>Could not save the event.</source>
        <translation>Impossible d’enregistrer l’événement.</translation>
    </message>
</context>
<context>
    <name>FilterFormDialog</name>
    <message>
        <source>Add Filter</source>
        <translation>Ajouter un filtre</translation>
    </message>
    <message>
        <source>Edit Filter</source>
        <translation>Modifier le filtre</translation>
    </message>
    <message>
        <source>Edit filter</source>
        <translation>Modifier le filtre</translation>
    </message>
    <message>
        <source>New filter</source>
        <translation>Nouveau filtre</translation>
    </message>
    <message>
        <source>Filters hide or dim events that match — they don&apos;t delete anything, and you can toggle the whole set off from the filters pill in the status bar.</source>
        <translation>Les filtres masquent ou estompent les événements correspondants&#xa0;; ils ne suppriment rien, et vous pouvez désactiver l’ensemble depuis la pastille des filtres dans la barre d’état.</translation>
    </message>
    <message>
        <source>Hide standups, Dim birthdays…</source>
        <translation>Masquer les points quotidiens, estomper les anniversaires…</translation>
    </message>
    <message>
        <source>&amp;Name</source>
        <translation>&amp;Nom</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Hide completely</source>
        <translation>Masquer complètement</translation>
    </message>
    <message>
        <source>Dim (still visible, faded)</source>
        <translation>Estomper (toujours visible, atténué)</translation>
    </message>
    <message>
        <source>&amp;Action</source>
        <translation>&amp;Action</translation>
    </message>
    <message>
        <source>Suppress reminders for matched events</source>
        <translation>Désactiver les rappels des événements correspondants</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Apply to calendars</source>
        <translation>Appliquer aux calendriers</translation>
    </message>
    <message>
        <source>Leave empty to apply to every calendar.</source>
        <translation>Laissez vide pour appliquer à tous les calendriers.</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Enregistrer les modifications</translation>
    </message>
    <message>
        <source>Create filter</source>
        <translation>Créer le filtre</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Title contains</source>
        <translation>Le titre contient</translation>
    </message>
    <message>
        <source>e.g. standup, lunch, 1:1 — comma separated</source>
        <translation>p. ex. point quotidien, déjeuner, 1:1 — séparés par des virgules</translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation>Respecter la casse</translation>
    </message>
    <message>
        <source>Exact start time</source>
        <translation>Heure de début exacte</translation>
    </message>
    <message>
        <source>Time range</source>
        <translation>Plage horaire</translation>
    </message>
    <message>
        <source>to</source>
        <translation>à</translation>
    </message>
    <message>
        <source>Days of week (empty = every day)</source>
        <translation>Jours de la semaine (vide = tous les jours)</translation>
    </message>
    <message>
        <source>Recurring events only</source>
        <translation>Événements récurrents uniquement</translation>
    </message>
    <message>
        <source>Filtering this specific event:</source>
        <translation>Ce filtre s’applique à l’événement&#xa0;:</translation>
    </message>
    <message>
        <source>(Right-click an event and choose &quot;Create Filter from Event&quot; to create a specific-event filter.)</source>
        <translation>(Faites un clic droit sur un événement et choisissez «&#xa0;Créer un filtre à partir de l’événement&#xa0;» pour créer un filtre d’événement précis.)</translation>
    </message>
    <message>
        <source>Matches every all-day event in the selected calendars.</source>
        <translation>Correspond à tous les événements d’une journée entière des calendriers sélectionnés.</translation>
    </message>
    <message>
        <source>Only recurring all-day events</source>
        <translation>Uniquement les événements récurrents d’une journée entière</translation>
    </message>
    <message>
        <source>(Untitled event)</source>
        <translation>(Événement sans titre)</translation>
    </message>
    <message>
        <source>(Event no longer exists)</source>
        <translation>(L’événement n’existe plus)</translation>
    </message>
    <message>
        <source>Removed calendar</source>
        <translation>Calendrier supprimé</translation>
    </message>
    <message>
        <source>This calendar no longer exists. Untick it to stop limiting the rule to it.</source>
        <translation>Ce calendrier n’existe plus. Décochez-le pour que la règle ne s’y limite plus.</translation>
    </message>
    <message>
        <source>%1 (hidden)</source>
        <translation>%1 (masqué)</translation>
    </message>
    <message>
        <source>This calendar is hidden, so its events are not shown.</source>
        <translation>Ce calendrier est masqué, ses événements ne sont donc pas affichés.</translation>
    </message>
    <message>
        <source>%1 (removed)</source>
        <translation>%1 (supprimé)</translation>
    </message>
    <message>
        <source>Name required</source>
        <translation>Nom obligatoire</translation>
    </message>
    <message>
        <source>Please enter a name for the filter.</source>
        <translation>Veuillez saisir un nom pour le filtre.</translation>
    </message>
    <message>
        <source>No patterns</source>
        <translation>Aucun motif</translation>
    </message>
    <message>
        <source>Add at least one phrase to &quot;Title contains&quot;.</source>
        <translation>Ajoutez au moins une expression dans «&#xa0;Le titre contient&#xa0;».</translation>
    </message>
    <message>
        <source>No event selected</source>
        <translation>Aucun événement sélectionné</translation>
    </message>
    <message>
        <source>Specific-event filters need to be created from an event&apos;s right-click menu — that&apos;s how the rule learns which event to match.</source>
        <translation>Les filtres d’événement précis se créent depuis le menu contextuel d’un événement&#xa0;: c’est ainsi que la règle sait à quel événement s’appliquer.</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Erreur de base de données</translation>
    </message>
    <message>
        <source>Could not save the filter.</source>
        <translation>Impossible d’enregistrer le filtre.</translation>
    </message>
    <message>
        <source>No events in the next 30 days to preview against.</source>
        <translation>Aucun événement dans les 30 prochains jours pour l’aperçu.</translation>
    </message>
    <message>
        <source>hide</source>
        <translation>masquerait</translation>
    </message>
    <message>
        <source>dim</source>
        <translation>estomperait</translation>
    </message>
    <message>
        <source>(Untitled)</source>
        <translation>(Sans titre)</translation>
    </message>
    <message>
        <source>Would %1 %2 of %3 events in the next 30 days.</source>
        <translation>Ce filtre %1 %2 des %3 événements des 30 prochains jours.</translation>
    </message>
    <message>
        <source>e.g. %1</source>
        <translation>p. ex. %1</translation>
    </message>
</context>
<context>
    <name>Google::AuthService</name>
    <message>
        <source>Google OAuth credentials are not configured in this build. See .env.example.</source>
        <translation>Les identifiants OAuth de Google ne sont pas configurés dans cette version. Voir .env.example.</translation>
    </message>
    <message>
        <source>Could not bind a local port for the Google sign-in callback: %1</source>
        <translation>Impossible d&apos;ouvrir un port local pour le retour de la connexion Google : %1</translation>
    </message>
    <message>
        <source>Could not launch the system browser for Google sign-in.</source>
        <translation>Impossible de lancer le navigateur du système pour la connexion Google.</translation>
    </message>
    <message>
        <source>Google denied the sign-in: %1</source>
        <translation>Google a refusé la connexion : %1</translation>
    </message>
    <message>
        <source>Google did not return an authorization code.</source>
        <translation>Google n&apos;a renvoyé aucun code d&apos;autorisation.</translation>
    </message>
    <message>
        <source>Google did not return an access token.</source>
        <translation>Google n&apos;a renvoyé aucun jeton d&apos;accès.</translation>
    </message>
    <message>
        <source>Google did not return a refresh token. Try removing the app from your Google Account permissions and signing in again.</source>
        <translation>Google n&apos;a renvoyé aucun jeton d&apos;actualisation. Retirez l&apos;application des autorisations de votre compte Google, puis reconnectez-vous.</translation>
    </message>
    <message>
        <source>Google OAuth credentials are not configured.</source>
        <translation>Les identifiants OAuth de Google ne sont pas configurés.</translation>
    </message>
    <message>
        <source>Google&apos;s response had no access_token.</source>
        <translation>La réponse de Google ne contenait aucun access_token.</translation>
    </message>
</context>
<context>
    <name>Google::CalendarClient</name>
    <message>
        <source>No Google access token available.</source>
        <translation>Aucun jeton d&apos;accès Google disponible.</translation>
    </message>
    <message>
        <source>Google&apos;s calendar list could not be read: %1</source>
        <translation>Impossible de lire la liste des agendas de Google : %1</translation>
    </message>
    <message>
        <source>Google rejected calendarList.list (HTTP %1): %2</source>
        <translation>Google a refusé calendarList.list (HTTP %1) : %2</translation>
    </message>
    <message>
        <source>Could not reach Google: %1</source>
        <translation>Impossible de joindre Google : %1</translation>
    </message>
    <message>
        <source>Google&apos;s events could not be read: %1</source>
        <translation>Impossible de lire les événements de Google : %1</translation>
    </message>
    <message>
        <source>Google rejected events.list (HTTP %1): %2</source>
        <translation>Google a refusé events.list (HTTP %1) : %2</translation>
    </message>
    <message>
        <source>No Google access token.</source>
        <translation>Aucun jeton d&apos;accès Google.</translation>
    </message>
    <message>
        <source>Google rejected events.insert: %1</source>
        <translation>Google a refusé events.insert : %1</translation>
    </message>
    <message>
        <source>Google rejected events.patch: %1</source>
        <translation>Google a refusé events.patch : %1</translation>
    </message>
    <message>
        <source>Google rejected events.delete: %1</source>
        <translation>Google a refusé events.delete : %1</translation>
    </message>
    <message>
        <source>Google rejected events.get: %1</source>
        <translation>Google a refusé events.get : %1</translation>
    </message>
    <message>
        <source>Google rejected events.instances: %1</source>
        <translation>Google a refusé events.instances : %1</translation>
    </message>
    <message>
        <source>Google has no occurrence of this series at that time.</source>
        <translation>Google n&apos;a aucune occurrence de cette série à cette heure.</translation>
    </message>
    <message>
        <source>Couldn&apos;t read the event back from Google.</source>
        <translation>Impossible de relire l&apos;événement depuis Google.</translation>
    </message>
    <message>
        <source>This event has no guest list to respond to.</source>
        <translation>Cet événement n&apos;a pas de liste d&apos;invités à laquelle répondre.</translation>
    </message>
    <message>
        <source>You aren&apos;t on this event&apos;s guest list.</source>
        <translation>Vous ne figurez pas sur la liste d&apos;invités de cet événement.</translation>
    </message>
    <message>
        <source>Google refused the response (HTTP %1).</source>
        <translation>Google a refusé la réponse (HTTP %1).</translation>
    </message>
</context>
<context>
    <name>Google::SyncClient</name>
    <message>
        <source>No saved Google credentials. Sign in again.</source>
        <translation>Aucun identifiant Google enregistré. Reconnectez-vous.</translation>
    </message>
    <message>
        <source>Google token refresh failed: %1</source>
        <translation>Le renouvellement du jeton Google a échoué : %1</translation>
    </message>
    <message>
        <source>Google would not list the events of &quot;%1&quot; (HTTP 410).</source>
        <translation>Google a refusé de lister les événements de « %1 » (HTTP 410).</translation>
    </message>
    <message numerus="yes">
        <source>Google asked to slow down: %n change(s) wait for the next sync.</source>
        <translation>
            <numerusform>Google a demandé de ralentir : %n modification attend la prochaine synchronisation.</numerusform>
            <numerusform>Google a demandé de ralentir : %n modifications attendent la prochaine synchronisation.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HolidayPickerDialog</name>
    <message>
        <source>Holiday Calendars</source>
        <translation>Calendriers des jours fériés</translation>
    </message>
    <message>
        <source>Subscribe to a country&apos;s public holidays. Feeds are read-only and update automatically. All subscriptions land under the shared &quot;Calendar Subscriptions&quot; account.</source>
        <translation>Abonnez-vous aux jours fériés d’un pays. Les flux sont en lecture seule et se mettent à jour automatiquement. Tous les abonnements sont rangés dans le compte partagé «&#xa0;Abonnements de calendrier&#xa0;».</translation>
    </message>
    <message>
        <source>Search by country or region…</source>
        <translation>Rechercher par pays ou région…</translation>
    </message>
    <message>
        <source>Subscribe</source>
        <translation>S’abonner</translation>
    </message>
    <message>
        <source>Subscribed</source>
        <translation>Abonné</translation>
    </message>
    <message>
        <source>No holiday feeds match &quot;%1&quot;.</source>
        <translation>Aucun flux de jours fériés ne correspond à «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Already subscribed</source>
        <translation>Déjà abonné</translation>
    </message>
    <message>
        <source>You&apos;re already subscribed to &quot;%1&quot;.</source>
        <translation>Vous êtes déjà abonné à «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>%1 Holidays</source>
        <translation>Jours fériés&#xa0;: %1</translation>
    </message>
    <message>
        <source>Couldn&apos;t subscribe</source>
        <translation>Abonnement impossible</translation>
    </message>
    <message>
        <source>Couldn&apos;t create the holiday calendar. Try again.</source>
        <translation>Impossible de créer le calendrier des jours fériés. Réessayez.</translation>
    </message>
</context>
<context>
    <name>IcsImport</name>
    <message>
        <source>Reading events from &quot;%1&quot;…</source>
        <translation>Lecture des événements de «&#xa0;%1&#xa0;»…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Import events</source>
        <translation>Importer des événements</translation>
    </message>
    <message numerus="yes">
        <source>Saving %n events into %1…</source>
        <translation>
            <numerusform>Enregistrement de %n événement dans %1…</numerusform>
            <numerusform>Enregistrement de %n événements dans %1…</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was imported into %1.</source>
        <translation>Rien n’a été importé dans %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n event(s) could not be stored:</source>
        <translation>
            <numerusform>%n événement n’a pas pu être enregistré&#xa0;:</numerusform>
            <numerusform>%n événements n’ont pas pu être enregistrés&#xa0;:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>et %n autre</numerusform>
            <numerusform>et %n autres</numerusform>
        </translation>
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
        <source>Import cancelled; nothing was stored.</source>
        <translation>Importation annulée&#xa0;; rien n’a été enregistré.</translation>
    </message>
    <message>
        <source>Nothing to import</source>
        <translation>Rien à importer</translation>
    </message>
    <message>
        <source>No events found in &quot;%1&quot;.</source>
        <translation>Aucun événement trouvé dans «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>No calendars configured</source>
        <translation>Aucun calendrier configuré</translation>
    </message>
    <message>
        <source>Add a writable calendar first; then re-import &quot;%1&quot;.</source>
        <translation>Ajoutez d’abord un calendrier modifiable, puis réimportez «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Import incomplete</source>
        <translation>Importation incomplète</translation>
    </message>
    <message>
        <source>The import was cancelled, but the events already saved could not be removed again.</source>
        <translation>L’importation a été annulée, mais les événements déjà enregistrés n’ont pas pu être retirés.</translation>
    </message>
    <message numerus="yes">
        <source>Import cancelled; %n event(s) synced meanwhile were kept.</source>
        <translation>
            <numerusform>Importation annulée&#xa0;; %n événement synchronisé entre-temps a été conservé.</numerusform>
            <numerusform>Importation annulée&#xa0;; %n événements synchronisés entre-temps ont été conservés.</numerusform>
        </translation>
    </message>
    <message>
        <source>(Untitled)</source>
        <translation>(Sans titre)</translation>
    </message>
    <message numerus="yes">
        <source>%n event(s) have a start that could not be read:</source>
        <translation>
            <numerusform>%n événement a un début illisible :</numerusform>
            <numerusform>%n événements ont un début illisible :</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The disk is full: %n event(s) could not be stored:</source>
        <translation>
            <numerusform>Le disque est plein : %n événement n&apos;a pas pu être enregistré :</numerusform>
            <numerusform>Le disque est plein : %n événements n&apos;ont pas pu être enregistrés :</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>IcsImportChooser</name>
    <message>
        <source>Import events</source>
        <translation>Importer des événements</translation>
    </message>
    <message>
        <source>Import 1 event from &quot;%1&quot; into:</source>
        <translation>Importer 1 événement de «&#xa0;%1&#xa0;» dans&#xa0;:</translation>
    </message>
    <message>
        <source>Import %1 events from &quot;%2&quot; into:</source>
        <translation>Importer %1 événements de «&#xa0;%2&#xa0;» dans&#xa0;:</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
</context>
<context>
    <name>ImportFile</name>
    <message>
        <source>Couldn&apos;t open file</source>
        <translation>Impossible d’ouvrir le fichier</translation>
    </message>
    <message>
        <source>Not a file</source>
        <translation>Pas un fichier</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>Fichier trop volumineux</translation>
    </message>
</context>
<context>
    <name>InvitationsDialog</name>
    <message>
        <source>%1 (all day)</source>
        <translation>%1 (toute la journée)</translation>
    </message>
    <message>
        <source>Going</source>
        <translation>Participe</translation>
    </message>
    <message>
        <source>Declined</source>
        <translation>Refusé</translation>
    </message>
    <message>
        <source>Maybe</source>
        <translation>Peut-être</translation>
    </message>
    <message>
        <source>Delegated</source>
        <translation>Délégué</translation>
    </message>
    <message>
        <source>No response</source>
        <translation>Pas de réponse</translation>
    </message>
    <message>
        <source>Invitations</source>
        <translation>Invitations</translation>
    </message>
    <message>
        <source>Response not sent</source>
        <translation>Réponse non envoyée</translation>
    </message>
    <message>
        <source>No new invitations. You&apos;re all caught up.</source>
        <translation>Aucune nouvelle invitation. Vous êtes à jour.</translation>
    </message>
    <message>
        <source>Nothing in your history yet.</source>
        <translation>Votre historique est encore vide.</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouvelles</translation>
    </message>
    <message>
        <source>Past</source>
        <translation>Passées</translation>
    </message>
    <message>
        <source>(Untitled event)</source>
        <translation>(Événement sans titre)</translation>
    </message>
    <message>
        <source>Invited by %1</source>
        <translation>Invitation de %1</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Accepter</translation>
    </message>
    <message>
        <source>Decline</source>
        <translation>Refuser</translation>
    </message>
</context>
<context>
    <name>KeyboardHelpDialog</name>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>Next / previous (one mode-stride)</source>
        <translation>Suivant / précédent (d’un pas de la vue)</translation>
    </message>
    <message>
        <source>Previous / next week</source>
        <translation>Semaine précédente / suivante</translation>
    </message>
    <message>
        <source>Next / previous month</source>
        <translation>Mois suivant / précédent</translation>
    </message>
    <message>
        <source>Day / Days / Week / Grid / Month / Year</source>
        <translation>Jour / Jours / Semaine / Grille / Mois / Année</translation>
    </message>
    <message>
        <source>Days timeline: 3 / 5 / 7 / 10 / 14 days (1 – 5)</source>
        <translation>Vue Jours&#xa0;: 3 / 5 / 7 / 10 / 14 jours (1 – 5)</translation>
    </message>
    <message>
        <source>Back / forward through view + date history</source>
        <translation>Retour / avance dans l’historique des vues et des dates</translation>
    </message>
    <message>
        <source>Calendar groups</source>
        <translation>Groupes de calendriers</translation>
    </message>
    <message>
        <source>Activate calendar group 1 – 9</source>
        <translation>Activer le groupe de calendriers 1 – 9</translation>
    </message>
    <message>
        <source>Previous / next calendar group</source>
        <translation>Groupe de calendriers précédent / suivant</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>Inside grids</source>
        <translation>Dans les grilles</translation>
    </message>
    <message>
        <source>Single click</source>
        <translation>Clic simple</translation>
    </message>
    <message>
        <source>Select event + open details popover</source>
        <translation>Sélectionner l’événement et ouvrir ses détails</translation>
    </message>
    <message>
        <source>Double click</source>
        <translation>Double-clic</translation>
    </message>
    <message>
        <source>Edit event</source>
        <translation>Modifier l’événement</translation>
    </message>
    <message>
        <source>Right-click</source>
        <translation>Clic droit</translation>
    </message>
    <message>
        <source>Edit / Delete menu</source>
        <translation>Menu Modifier / Supprimer</translation>
    </message>
    <message>
        <source>Drag block</source>
        <translation>Faire glisser le bloc</translation>
    </message>
    <message>
        <source>Reschedule (snap to 15 min)</source>
        <translation>Déplacer (par pas de 15 min)</translation>
    </message>
    <message>
        <source>Drag bottom edge</source>
        <translation>Faire glisser le bord inférieur</translation>
    </message>
    <message>
        <source>Resize end time (snap to 15 min)</source>
        <translation>Modifier l’heure de fin (par pas de 15 min)</translation>
    </message>
    <message>
        <source>Ctrl+wheel</source>
        <translation>Ctrl+molette</translation>
    </message>
    <message>
        <source>Zoom Day / Week timeline</source>
        <translation>Zoomer la chronologie Jour / Semaine</translation>
    </message>
    <message>
        <source>Tab / Shift+Tab</source>
        <translation>Tab / Maj+Tab</translation>
    </message>
    <message>
        <source>Cycle event selection</source>
        <translation>Parcourir la sélection des événements</translation>
    </message>
    <message>
        <source>↑ / ↓</source>
        <translation>↑ / ↓</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Open popover for selected event</source>
        <translation>Ouvrir les détails de l’événement sélectionné</translation>
    </message>
    <message>
        <source>Mouse back / forward</source>
        <translation>Bouton précédent / suivant de la souris</translation>
    </message>
    <message>
        <source>Back / forward through view history</source>
        <translation>Retour / avance dans l’historique des vues</translation>
    </message>
    <message>
        <source>Quick-add (tray + %1 &quot;new&quot;)</source>
        <translation>Ajout rapide (zone de notification + %1 «&#xa0;new&#xa0;»)</translation>
    </message>
    <message>
        <source>Date phrases</source>
        <translation>Expressions de date</translation>
    </message>
    <message>
        <source>Time phrases</source>
        <translation>Expressions d’heure</translation>
    </message>
    <message>
        <source>Time range</source>
        <translation>Plage horaire</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Relative date</source>
        <translation>Date relative</translation>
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
        <source>Quick-add ignored: no calendars configured.</source>
        <translation>Ajout rapide ignoré&#xa0;: aucun calendrier configuré.</translation>
    </message>
    <message>
        <source>Added: %1</source>
        <translation>Ajouté&#xa0;: %1</translation>
    </message>
    <message>
        <source>Quick-add couldn&apos;t parse: &quot;%1&quot;</source>
        <translation>Ajout rapide incompris&#xa0;: «&#xa0;%1&#xa0;»</translation>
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
        <translation>Effacer les données d’exemple&#xa0;?</translation>
    </message>
    <message>
        <source>Remove the sample calendars, events, and tasks? Your real data is untouched.</source>
        <translation>Supprimer les calendriers, événements et tâches d’exemple&#xa0;? Vos vraies données restent intactes.</translation>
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
    <message>
        <source>&amp;Sync Now</source>
        <translation>&amp;Synchroniser maintenant</translation>
    </message>
    <message>
        <source>Force F&amp;ull Sync…</source>
        <translation>&amp;Forcer une synchronisation complète…</translation>
    </message>
    <message>
        <source>Re-pull every event from every account, ignoring sync tokens</source>
        <translation>Récupérer à nouveau tous les événements de tous les comptes en ignorant les jetons de synchronisation</translation>
    </message>
    <message>
        <source>Force full sync?</source>
        <translation>Forcer une synchronisation complète&#xa0;?</translation>
    </message>
    <message>
        <source>Signed in to Orvessa</source>
        <translation>Connecté à Orvessa</translation>
    </message>
    <message>
        <source>Signed out of Orvessa</source>
        <translation>Déconnecté d’Orvessa</translation>
    </message>
    <message>
        <source>Undid: %1</source>
        <translation>Annulé&#xa0;: %1</translation>
    </message>
    <message>
        <source>&amp;New Event…</source>
        <translation>&amp;Nouvel événement…</translation>
    </message>
    <message>
        <source>New &amp;Task…</source>
        <translation>Nouvelle &amp;tâche…</translation>
    </message>
    <message>
        <source>Quick &amp;Add…</source>
        <translation>&amp;Ajout rapide…</translation>
    </message>
    <message>
        <source>Type an event in plain English (&quot;lunch Thursday 1pm&quot;)</source>
        <translation>Saisissez un événement en anglais courant («&#xa0;lunch Thursday 1pm&#xa0;»)</translation>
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
        <translation>Se connecter ou créer un compte</translation>
    </message>
    <message>
        <source>Sign &amp;Out</source>
        <translation>Se &amp;déconnecter</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Édition</translation>
    </message>
    <message>
        <source>&amp;Preferences…</source>
        <translation>&amp;Préférences…</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>Aff&amp;ichage</translation>
    </message>
    <message>
        <source>Toggle &amp;Sidebar</source>
        <translation>Afficher la &amp;barre latérale</translation>
    </message>
    <message>
        <source>Show &amp;Empty Days in Agenda</source>
        <translation>Afficher les jours &amp;vides dans l’agenda</translation>
    </message>
    <message>
        <source>Toggle &amp;Tasks Pane</source>
        <translation>Afficher le volet des &amp;tâches</translation>
    </message>
    <message>
        <source>Toggle &amp;Reminders Pane</source>
        <translation>Afficher le volet des &amp;rappels</translation>
    </message>
    <message>
        <source>&amp;Keyboard Shortcuts</source>
        <translation>&amp;Raccourcis clavier</translation>
    </message>
    <message>
        <source>Fire a sample reminder toast to verify your desktop notification setup.</source>
        <translation>Affiche un rappel d’exemple pour vérifier vos notifications de bureau.</translation>
    </message>
    <message>
        <source>No accounts configured</source>
        <translation>Aucun compte configuré</translation>
    </message>
    <message>
        <source>Add a Orvessa Calendar account to store calendars on this device, connect Google or Microsoft, or hook up any CalDAV server (Synology, Nextcloud, Radicale, iCloud).</source>
        <translation>Ajoutez un compte Orvessa Calendrier pour stocker des calendriers sur cet appareil, connectez Google ou Microsoft, ou reliez n’importe quel serveur CalDAV (Synology, Nextcloud, Radicale, iCloud).</translation>
    </message>
    <message>
        <source>  Add Account…</source>
        <translation>  Ajouter un compte…</translation>
    </message>
    <message>
        <source>Orvessa Account</source>
        <translation>Compte Orvessa</translation>
    </message>
    <message>
        <source>Manage your account</source>
        <translation>Gérer votre compte</translation>
    </message>
    <message>
        <source>&amp;Import ICS File…</source>
        <translation>I&amp;mporter un fichier ICS…</translation>
    </message>
    <message>
        <source>&amp;Export Agenda PDF…</source>
        <translation>&amp;Exporter l’agenda en PDF…</translation>
    </message>
    <message>
        <source>&amp;Find Events…</source>
        <translation>&amp;Rechercher des événements…</translation>
    </message>
    <message>
        <source>&amp;Compact Density</source>
        <translation>Densité &amp;compacte</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>Fe&amp;nêtre</translation>
    </message>
    <message>
        <source>Detached &amp;Agenda Window</source>
        <translation>&amp;Agenda dans une fenêtre séparée</translation>
    </message>
    <message>
        <source>Detached &amp;Tasks Window</source>
        <translation>&amp;Tâches dans une fenêtre séparée</translation>
    </message>
    <message>
        <source>Detached &amp;Reminders Window</source>
        <translation>&amp;Rappels dans une fenêtre séparée</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Outils</translation>
    </message>
    <message>
        <source>Add &amp;Filter…</source>
        <translation>Ajouter un &amp;filtre…</translation>
    </message>
    <message>
        <source>Add Calendar &amp;Group…</source>
        <translation>Ajouter un &amp;groupe de calendriers…</translation>
    </message>
    <message>
        <source>Manage Calendar Gr&amp;oups…</source>
        <translation>G&amp;érer les groupes de calendriers…</translation>
    </message>
    <message>
        <source>Manage Te&amp;mplates…</source>
        <translation>Gérer les &amp;modèles…</translation>
    </message>
    <message>
        <source>&amp;Weather…</source>
        <translation>Mé&amp;téo…</translation>
    </message>
    <message>
        <source>&amp;What&apos;s New</source>
        <translation>Nou&amp;veautés</translation>
    </message>
    <message>
        <source>Send &amp;Feedback…</source>
        <translation>Envoyer un &amp;avis…</translation>
    </message>
    <message>
        <source>Check for &amp;Updates…</source>
        <translation>Rechercher des mises à jo&amp;ur…</translation>
    </message>
    <message>
        <source>&amp;About Orvessa Calendar</source>
        <translation>À &amp;propos d’Orvessa Calendrier</translation>
    </message>
    <message>
        <source>Import ICS file</source>
        <translation>Importer un fichier ICS</translation>
    </message>
    <message>
        <source>iCalendar files (*.ics);;All files (*)</source>
        <translation>Fichiers iCalendar (*.ics);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>About Orvessa Calendar</source>
        <translation>À propos d’Orvessa Calendrier</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Orvessa Calendar&lt;/h3&gt;&lt;p&gt;Version %1&lt;/p&gt;&lt;p&gt;Your calendars, tasks and reminders from every account in one place, kept on this device and in sync.&lt;/p&gt;&lt;p&gt;Built with Qt %2.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Orvessa Calendrier&lt;/h3&gt;&lt;p&gt;Version %1&lt;/p&gt;&lt;p&gt;Vos calendriers, tâches et rappels de tous vos comptes réunis en un seul endroit, conservés sur cet appareil et synchronisés.&lt;/p&gt;&lt;p&gt;Conçu avec Qt %2.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Re-fetch every event and task from every account, ignoring saved sync tokens. Useful when items look stale or out of date.

Any unsynced local edits will be discarded in favour of the server&apos;s copy. Pending deletions are preserved. A calendar the server lists as empty is emptied here too.

Heavy accounts may take a minute or two and use more bandwidth than usual.</source>
        <translation>Tous les événements et toutes les tâches de tous les comptes sont récupérés à nouveau, en ignorant les jetons de synchronisation enregistrés. Utile lorsque des éléments semblent périmés.

Les modifications locales non synchronisées seront abandonnées au profit de la copie du serveur. Les suppressions en attente sont conservées. Un calendrier que le serveur présente comme vide est aussi vidé ici.

Les comptes volumineux peuvent prendre une minute ou deux et consommer plus de bande passante que d’habitude.</translation>
    </message>
    <message>
        <source>Command palette</source>
        <translation>Palette de commandes</translation>
    </message>
    <message>
        <source>Undo (drag/resize/delete)</source>
        <translation>Annuler (déplacement/redimensionnement/suppression)</translation>
    </message>
    <message>
        <source>Calendar A&amp;ccounts…</source>
        <translation>Comptes de &amp;calendrier…</translation>
    </message>
    <message>
        <source>In&amp;vitations…</source>
        <translation>&amp;Invitations…</translation>
    </message>
    <message>
        <source>O&amp;rvessa Account…</source>
        <translation>Compte &amp;Orvessa…</translation>
    </message>
    <message>
        <source>In&amp;vitations… (%1)</source>
        <translation>&amp;Invitations… (%1)</translation>
    </message>
    <message>
        <source>Can no longer undo: %1</source>
        <translation>Impossible d’annuler désormais&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>ManageFiltersDialog</name>
    <message>
        <source>Pattern</source>
        <translation>Motif</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Specific</source>
        <translation>Précis</translation>
    </message>
    <message>
        <source>All-day</source>
        <translation>Journée</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Masquer</translation>
    </message>
    <message>
        <source>Dim</source>
        <translation>Estomper</translation>
    </message>
    <message>
        <source>Manage Filters</source>
        <translation>Gérer les filtres</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filtres</translation>
    </message>
    <message>
        <source>Toggle the checkbox to enable / disable a filter. Drag a row to change priority (top of the list applies first). Use Edit to change conditions or Delete to remove it.</source>
        <translation>Cochez ou décochez la case pour activer ou désactiver un filtre. Faites glisser une ligne pour changer la priorité (le haut de la liste s’applique en premier). Utilisez Modifier pour changer les conditions ou Supprimer pour le retirer.</translation>
    </message>
    <message>
        <source>Add filter…</source>
        <translation>Ajouter un filtre…</translation>
    </message>
    <message>
        <source>Edit…</source>
        <translation>Modifier…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>(no filters yet)</source>
        <translation>(aucun filtre pour l’instant)</translation>
    </message>
    <message>
        <source>Delete filter?</source>
        <translation>Supprimer le filtre&#xa0;?</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? You can recreate it later.</source>
        <translation>Supprimer «&#xa0;%1&#xa0;»&#xa0;? Vous pourrez le recréer plus tard.</translation>
    </message>
</context>
<context>
    <name>ManageSourcesDialog</name>
    <message>
        <source>%1 · sign in needed</source>
        <translation>%1 · connexion requise</translation>
    </message>
    <message>
        <source>%1 · password needed</source>
        <translation>%1 · mot de passe requis</translation>
    </message>
    <message>
        <source>Sync now</source>
        <translation>Synchroniser maintenant</translation>
    </message>
    <message>
        <source>Refresh calendars</source>
        <translation>Actualiser les calendriers</translation>
    </message>
    <message>
        <source>Edit account…</source>
        <translation>Modifier le compte…</translation>
    </message>
    <message>
        <source>Add calendar…</source>
        <translation>Ajouter un calendrier…</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Monter</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Descendre</translation>
    </message>
    <message>
        <source>Remove account…</source>
        <translation>Supprimer le compte…</translation>
    </message>
    <message>
        <source>Show this calendar in views</source>
        <translation>Afficher ce calendrier dans les vues</translation>
    </message>
    <message>
        <source>Sign in to sync</source>
        <translation>Connectez-vous pour synchroniser</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Edit calendar…</source>
        <translation>Modifier le calendrier…</translation>
    </message>
    <message>
        <source>Set as default</source>
        <translation>Définir par défaut</translation>
    </message>
    <message>
        <source>Remove calendar…</source>
        <translation>Supprimer le calendrier…</translation>
    </message>
    <message>
        <source>Calendar Accounts</source>
        <translation>Comptes de calendrier</translation>
    </message>
    <message>
        <source>  Add Account</source>
        <translation>  Ajouter un compte</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Local Calendar…</source>
        <translation>Calendrier local…</translation>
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
        <translation>Serveur CalDAV…</translation>
    </message>
    <message>
        <source>Subscription (ICS URL)…</source>
        <translation>Abonnement (URL ICS)…</translation>
    </message>
    <message>
        <source>Orvessa account ready</source>
        <translation>Compte Orvessa prêt</translation>
    </message>
    <message>
        <source>You&apos;re signed in to Orvessa. Existing local calendars can be upgraded from each calendar&apos;s row.</source>
        <translation>Vous êtes connecté à Orvessa. Les calendriers locaux existants peuvent être convertis depuis leur ligne.</translation>
    </message>
    <message>
        <source>No accounts yet. Click &quot;Add Account&quot; below to get started.</source>
        <translation>Aucun compte pour l’instant. Cliquez sur «&#xa0;Ajouter un compte&#xa0;» ci-dessous pour commencer.</translation>
    </message>
    <message>
        <source>Missing password</source>
        <translation>Mot de passe manquant</translation>
    </message>
    <message>
        <source>No saved password for this account.</source>
        <translation>Aucun mot de passe enregistré pour ce compte.</translation>
    </message>
    <message>
        <source>Refresh complete</source>
        <translation>Actualisation terminée</translation>
    </message>
    <message>
        <source>No new calendars found.</source>
        <translation>Aucun nouveau calendrier trouvé.</translation>
    </message>
    <message numerus="yes">
        <source>Found %n new calendar(s).</source>
        <translation>
            <numerusform>%n nouveau calendrier trouvé.</numerusform>
            <numerusform>%n nouveaux calendriers trouvés.</numerusform>
        </translation>
    </message>
    <message>
        <source>Refresh failed</source>
        <translation>Échec de l’actualisation</translation>
    </message>
    <message numerus="yes">
        <source>Remove &quot;%1&quot; and its %n calendar(s)? Events from this account will be deleted from this device. Server data (if any) is left untouched.</source>
        <translation>
            <numerusform>Supprimer «&#xa0;%1&#xa0;» et son calendrier (%n)&#xa0;? Les événements de ce compte seront supprimés de cet appareil. Les données du serveur (le cas échéant) restent intactes.</numerusform>
            <numerusform>Supprimer «&#xa0;%1&#xa0;» et ses %n calendriers&#xa0;? Les événements de ce compte seront supprimés de cet appareil. Les données du serveur (le cas échéant) restent intactes.</numerusform>
        </translation>
    </message>
    <message>
        <source>It is removed from your other devices signed in to your Orvessa account too.</source>
        <translation>Il est aussi supprimé de vos autres appareils connectés à votre compte Orvessa.</translation>
    </message>
    <message>
        <source>Remove account?</source>
        <translation>Supprimer le compte&#xa0;?</translation>
    </message>
    <message>
        <source>Secrets kept</source>
        <translation>Identifiants conservés</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was removed, but its password or sign-in could not be deleted from the secret store. Unlock your desktop&apos;s keyring and delete it there.</source>
        <translation>«&#xa0;%1&#xa0;» a été supprimé, mais son mot de passe ou sa connexion n’a pas pu être effacé du coffre de secrets. Déverrouillez le trousseau de votre bureau et supprimez-le à cet endroit.</translation>
    </message>
    <message>
        <source>Server refused delete (HTTP %1)</source>
        <translation>Le serveur a refusé la suppression (HTTP %1)</translation>
    </message>
    <message>
        <source>HTTP %1</source>
        <translation>HTTP %1</translation>
    </message>
    <message>
        <source>Could not delete on server</source>
        <translation>Impossible de supprimer sur le serveur</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be deleted on the server: %2.</source>
        <translation>«&#xa0;%1&#xa0;» n’a pas pu être supprimé sur le serveur&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The calendar still exists on the server. It has been disabled and will not sync. Re-enable it from the checkbox if you want it back.</source>
        <translation>Le calendrier existe toujours sur le serveur. Il a été désactivé et ne sera pas synchronisé. Réactivez-le avec la case à cocher si vous voulez le récupérer.</translation>
    </message>
    <message>
        <source>CalDAV Server</source>
        <translation>Serveur CalDAV</translation>
    </message>
    <message>
        <source>Orvessa Calendar</source>
        <translation>Orvessa Calendrier</translation>
    </message>
    <message>
        <source>Holiday Calendars…</source>
        <translation>Calendriers des jours fériés…</translation>
    </message>
    <message>
        <source>Sign in…</source>
        <translation>Se connecter…</translation>
    </message>
    <message>
        <source>Google</source>
        <translation>Google</translation>
    </message>
    <message>
        <source>Google sign-in failed</source>
        <translation>Échec de la connexion Google</translation>
    </message>
    <message>
        <source>Importing calendars from Google…</source>
        <translation>Importation des agendas depuis Google…</translation>
    </message>
    <message>
        <source>Google import failed</source>
        <translation>Échec de l&apos;importation depuis Google</translation>
    </message>
    <message>
        <source>Google reports no calendars on this account.</source>
        <translation>Google n&apos;indique aucun agenda pour ce compte.</translation>
    </message>
    <message>
        <source>Could not save the Google account row.</source>
        <translation>Impossible d&apos;enregistrer le compte Google.</translation>
    </message>
    <message>
        <source>Microsoft</source>
        <translation>Microsoft</translation>
    </message>
    <message>
        <source>Microsoft Account</source>
        <translation>Compte Microsoft</translation>
    </message>
    <message>
        <source>Microsoft sign-in failed</source>
        <translation>Échec de la connexion Microsoft</translation>
    </message>
    <message>
        <source>Importing calendars from Microsoft…</source>
        <translation>Importation des agendas depuis Microsoft…</translation>
    </message>
    <message>
        <source>Microsoft import failed</source>
        <translation>Échec de l&apos;importation depuis Microsoft</translation>
    </message>
    <message>
        <source>Microsoft reports no calendars on this account.</source>
        <translation>Microsoft n&apos;indique aucun agenda pour ce compte.</translation>
    </message>
    <message>
        <source>Could not save the Microsoft account row.</source>
        <translation>Impossible d&apos;enregistrer le compte Microsoft.</translation>
    </message>
    <message>
        <source>No calendars</source>
        <translation>Aucun agenda</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Erreur de base de données</translation>
    </message>
    <message>
        <source>The account row this sign-in was bound to no longer exists.</source>
        <translation>Le compte auquel cette connexion était liée n&apos;existe plus.</translation>
    </message>
    <message>
        <source>This account is connected as %1, but the browser&apos;s sign-in gave no e-mail address. Nothing was changed: sign in as %1 to reconnect it.</source>
        <translation>Ce compte est connecté en tant que %1, mais la connexion dans le navigateur n&apos;a donné aucune adresse e-mail. Rien n&apos;a été modifié : connectez-vous en tant que %1 pour le reconnecter.</translation>
    </message>
    <message>
        <source>This account is connected as %1, but the browser signed in as %2. Nothing was changed: sign in as %1 to reconnect it, or add %2 as an account of its own.</source>
        <translation>Ce compte est connecté en tant que %1, mais le navigateur s&apos;est connecté en tant que %2. Rien n&apos;a été modifié : connectez-vous en tant que %1 pour le reconnecter, ou ajoutez %2 comme compte distinct.</translation>
    </message>
    <message>
        <source>Share…</source>
        <translation>Partager…</translation>
    </message>
    <message>
        <source>Couldn&apos;t prepare calendar</source>
        <translation>Impossible de préparer le calendrier</translation>
    </message>
    <message>
        <source>This device&apos;s calendars sync with another Orvessa user. Choose in the account window whether they go to the one signed in now.</source>
        <translation>Les calendriers de cet appareil se synchronisent avec un autre utilisateur Orvessa. Choisissez dans la fenêtre du compte s’ils vont à celui qui est connecté maintenant.</translation>
    </message>
    <message>
        <source>Share Calendar</source>
        <translation>Partager le calendrier</translation>
    </message>
    <message>
        <source>Sharing: %1</source>
        <translation>Partage&#xa0;: %1</translation>
    </message>
    <message>
        <source>People you share with see the same events and changes you do. Sharing doesn&apos;t merge calendars; they keep their own calendar list.</source>
        <translation>Les personnes avec qui vous partagez voient les mêmes événements et modifications que vous. Le partage ne fusionne pas les calendriers&#xa0;; chacun garde sa propre liste de calendriers.</translation>
    </message>
    <message>
        <source>Shared with</source>
        <translation>Partagé avec</translation>
    </message>
    <message>
        <source>Add people</source>
        <translation>Ajouter des personnes</translation>
    </message>
    <message>
        <source>Not shared with anyone yet.</source>
        <translation>Partagé avec personne pour l’instant.</translation>
    </message>
    <message>
        <source>Add family members or teammates to your Orvessa group first, then come back here to share calendars with them.</source>
        <translation>Ajoutez d’abord des membres de votre famille ou de votre équipe à votre groupe Orvessa, puis revenez ici pour partager des calendriers avec eux.</translation>
    </message>
    <message>
        <source>Everyone in your group already has access</source>
        <translation>Tous les membres de votre groupe y ont déjà accès</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Partager</translation>
    </message>
    <message>
        <source>Remove access</source>
        <translation>Retirer l’accès</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Couldn&apos;t share calendar</source>
        <translation>Impossible de partager le calendrier</translation>
    </message>
    <message>
        <source>Couldn&apos;t remove person</source>
        <translation>Impossible de retirer la personne</translation>
    </message>
    <message>
        <source>Stop sharing?</source>
        <translation>Arrêter le partage&#xa0;?</translation>
    </message>
    <message>
        <source>%1 will no longer see this calendar&apos;s events on any of their devices. Continue?</source>
        <translation>%1 ne verra plus les événements de ce calendrier sur aucun de ses appareils. Continuer&#xa0;?</translation>
    </message>
</context>
<context>
    <name>ManageTemplatesDialog</name>
    <message>
        <source>Event Templates</source>
        <translation>Modèles d’événement</translation>
    </message>
    <message>
        <source>Templates pre-fill the new-event form. Double-click to edit.</source>
        <translation>Les modèles préremplissent le formulaire de nouvel événement. Double-cliquez pour modifier.</translation>
    </message>
    <message>
        <source>Add…</source>
        <translation>Ajouter…</translation>
    </message>
    <message>
        <source>Edit…</source>
        <translation>Modifier…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>(no title)</source>
        <translation>(sans titre)</translation>
    </message>
    <message>
        <source>Delete template?</source>
        <translation>Supprimer le modèle&#xa0;?</translation>
    </message>
    <message>
        <source>Delete the template &quot;%1&quot;? Events already created from it are unaffected.</source>
        <translation>Supprimer le modèle «&#xa0;%1&#xa0;»&#xa0;? Les événements déjà créés à partir de celui-ci ne sont pas modifiés.</translation>
    </message>
</context>
<context>
    <name>ManageViewsDialog</name>
    <message>
        <source>Manage Calendar Groups</source>
        <translation>Gérer les groupes de calendriers</translation>
    </message>
    <message>
        <source>Calendar Groups</source>
        <translation>Groupes de calendriers</translation>
    </message>
    <message>
        <source>Drag a row to change the order groups appear in the picker. Use Edit to change which calendars a group includes, or Delete to remove a group.</source>
        <translation>Faites glisser une ligne pour changer l’ordre des groupes dans le sélecteur. Utilisez Modifier pour choisir les calendriers d’un groupe ou Supprimer pour retirer un groupe.</translation>
    </message>
    <message>
        <source>Add group…</source>
        <translation>Ajouter un groupe…</translation>
    </message>
    <message>
        <source>Edit…</source>
        <translation>Modifier…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>(no groups yet)</source>
        <translation>(aucun groupe pour l’instant)</translation>
    </message>
    <message>
        <source>Built-in group</source>
        <translation>Groupe prédéfini</translation>
    </message>
    <message>
        <source>&quot;All Calendars&quot; is the fallback group. It can be renamed but not deleted.</source>
        <translation>«&#xa0;All Calendars&#xa0;» est le groupe par défaut. Il peut être renommé, mais pas supprimé.</translation>
    </message>
    <message>
        <source>Delete group?</source>
        <translation>Supprimer le groupe&#xa0;?</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? You can recreate it later.</source>
        <translation>Supprimer «&#xa0;%1&#xa0;»&#xa0;? Vous pourrez le recréer plus tard.</translation>
    </message>
</context>
<context>
    <name>ManagerWrites</name>
    <message>
        <source>Database Error</source>
        <translation>Erreur de base de données</translation>
    </message>
    <message>
        <source>Could not save the change.</source>
        <translation>Impossible d’enregistrer la modification.</translation>
    </message>
</context>
<context>
    <name>MergeCalendarsDialog</name>
    <message>
        <source>Calendars Found on Another Device</source>
        <translation>Calendriers trouvés sur un autre appareil</translation>
    </message>
    <message>
        <source>These local calendars match calendars that are already synced to your account. Pick what to do with each one before sync continues.</source>
        <translation>Ces calendriers locaux correspondent à des calendriers déjà synchronisés avec votre compte. Choisissez quoi faire de chacun avant que la synchronisation continue.</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Matches &quot;%1&quot; on your other device.</source>
        <translation>Correspond à «&#xa0;%1&#xa0;» sur votre autre appareil.</translation>
    </message>
    <message>
        <source>Merge into synced calendar</source>
        <translation>Fusionner avec le calendrier synchronisé</translation>
    </message>
    <message>
        <source>Push local events into the existing Orvessa calendar. Best when this is the same calendar in two places.</source>
        <translation>Envoie les événements locaux dans le calendrier Orvessa existant. Idéal s’il s’agit du même calendrier à deux endroits.</translation>
    </message>
    <message>
        <source>Keep separate</source>
        <translation>Garder séparés</translation>
    </message>
    <message>
        <source>Treat the local calendar as a different Orvessa calendar. You&apos;ll see both side by side after sync.</source>
        <translation>Traite le calendrier local comme un autre calendrier Orvessa. Vous verrez les deux côte à côte après la synchronisation.</translation>
    </message>
    <message>
        <source>Discard local</source>
        <translation>Abandonner la copie locale</translation>
    </message>
    <message>
        <source>Drop the local copy and use the version from your other device. Local-only events on this calendar will be lost.</source>
        <translation>Abandonne la copie locale et utilise la version de votre autre appareil. Les événements présents uniquement en local dans ce calendrier seront perdus.</translation>
    </message>
</context>
<context>
    <name>Microsoft::AuthService</name>
    <message>
        <source>Microsoft OAuth credentials are not configured in this build. See .env.example.</source>
        <translation>Les identifiants OAuth de Microsoft ne sont pas configurés dans cette version. Voir .env.example.</translation>
    </message>
    <message>
        <source>Could not bind a local port for the Microsoft sign-in callback: %1</source>
        <translation>Impossible d&apos;ouvrir un port local pour le retour de la connexion Microsoft : %1</translation>
    </message>
    <message>
        <source>Could not launch the system browser for Microsoft sign-in.</source>
        <translation>Impossible de lancer le navigateur du système pour la connexion Microsoft.</translation>
    </message>
    <message>
        <source>Microsoft denied the sign-in: %1</source>
        <translation>Microsoft a refusé la connexion : %1</translation>
    </message>
    <message>
        <source>Microsoft did not return an authorization code.</source>
        <translation>Microsoft n&apos;a renvoyé aucun code d&apos;autorisation.</translation>
    </message>
    <message>
        <source>Microsoft did not return an access token.</source>
        <translation>Microsoft n&apos;a renvoyé aucun jeton d&apos;accès.</translation>
    </message>
    <message>
        <source>Microsoft did not return a refresh token. Verify offline_access is in the scopes configured for this app.</source>
        <translation>Microsoft n&apos;a renvoyé aucun jeton d&apos;actualisation. Vérifiez que offline_access figure parmi les autorisations configurées pour cette application.</translation>
    </message>
    <message>
        <source>Microsoft OAuth credentials are not configured.</source>
        <translation>Les identifiants OAuth de Microsoft ne sont pas configurés.</translation>
    </message>
    <message>
        <source>Microsoft&apos;s response had no access_token.</source>
        <translation>La réponse de Microsoft ne contenait aucun access_token.</translation>
    </message>
</context>
<context>
    <name>Microsoft::CalendarClient</name>
    <message>
        <source>No Microsoft access token available.</source>
        <translation>Aucun jeton d&apos;accès Microsoft disponible.</translation>
    </message>
    <message>
        <source>Microsoft&apos;s calendar list could not be read: %1</source>
        <translation>Impossible de lire la liste des agendas de Microsoft : %1</translation>
    </message>
    <message>
        <source>Microsoft rejected /me/calendars (HTTP %1): %2</source>
        <translation>Microsoft a refusé /me/calendars (HTTP %1) : %2</translation>
    </message>
    <message>
        <source>Microsoft pointed the rest of the calendar list to another address (%1); it was not followed, so nothing was imported.</source>
        <translation>Microsoft a renvoyé la suite de la liste des agendas vers une autre adresse (%1) ; elle n&apos;a pas été suivie, rien n&apos;a donc été importé.</translation>
    </message>
    <message>
        <source>Microsoft pointed the event list to another address (%1); it was not followed.</source>
        <translation>Microsoft a renvoyé la liste des événements vers une autre adresse (%1) ; elle n&apos;a pas été suivie.</translation>
    </message>
    <message>
        <source>Microsoft&apos;s event list could not be read: %1</source>
        <translation>Impossible de lire la liste des événements de Microsoft : %1</translation>
    </message>
    <message>
        <source>Microsoft rejected events list (HTTP %1): %2</source>
        <translation>Microsoft a refusé la liste des événements (HTTP %1) : %2</translation>
    </message>
    <message>
        <source>No Microsoft access token.</source>
        <translation>Aucun jeton d&apos;accès Microsoft.</translation>
    </message>
    <message>
        <source>Microsoft pointed the occurrences of a series to another address (%1); it was not followed.</source>
        <translation>Microsoft a renvoyé les occurrences d&apos;une série vers une autre adresse (%1) ; elle n&apos;a pas été suivie.</translation>
    </message>
    <message>
        <source>Microsoft did not answer %1: %2</source>
        <translation>Microsoft n&apos;a pas répondu à %1 : %2</translation>
    </message>
    <message>
        <source>Microsoft rejected %1 (HTTP %2): %3</source>
        <translation>Microsoft a refusé %1 (HTTP %2) : %3</translation>
    </message>
</context>
<context>
    <name>Microsoft::EventMapper</name>
    <message>
        <source>Untitled Event</source>
        <translation>Événement sans titre</translation>
    </message>
</context>
<context>
    <name>Microsoft::GraphRecurrence::Builder</name>
    <message>
        <source>Microsoft 365 can&apos;t store this repeat rule (%1).</source>
        <translation>Microsoft 365 ne peut pas enregistrer cette règle de répétition (%1).</translation>
    </message>
</context>
<context>
    <name>Microsoft::SyncClient</name>
    <message>
        <source>Microsoft accounts can&apos;t take back a response. Accept, decline, or answer tentatively instead.</source>
        <translation>Les comptes Microsoft ne permettent pas de retirer une réponse. Acceptez, refusez ou répondez «&#xa0;Peut-être&#xa0;».</translation>
    </message>
    <message>
        <source>No saved Microsoft credentials. Sign in again.</source>
        <translation>Aucun identifiant Microsoft enregistré. Reconnectez-vous.</translation>
    </message>
    <message>
        <source>Microsoft token refresh failed: %1</source>
        <translation>Le renouvellement du jeton Microsoft a échoué : %1</translation>
    </message>
    <message>
        <source>Microsoft would not list the events of &quot;%1&quot; (HTTP 410).</source>
        <translation>Microsoft a refusé de lister les événements de « %1 » (HTTP 410).</translation>
    </message>
    <message>
        <source>Microsoft 365 has no occurrence of its series at that time, so the change stays here.</source>
        <translation>Microsoft 365 n&apos;a aucune occurrence de sa série à cette heure : la modification reste ici.</translation>
    </message>
    <message numerus="yes">
        <source>Microsoft asked to slow down: %n change(s) wait for the next sync.</source>
        <translation>
            <numerusform>Microsoft a demandé de ralentir : %n modification attend la prochaine synchronisation.</numerusform>
            <numerusform>Microsoft a demandé de ralentir : %n modifications attendent la prochaine synchronisation.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MonthGridWidget</name>
    <message>
        <source>+%1 more</source>
        <translation>+%1 de plus</translation>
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
    <message>
        <source>Overdue</source>
        <translation>En retard</translation>
    </message>
    <message>
        <source>Overdue (%1)</source>
        <translation>En retard (%1)</translation>
    </message>
    <message>
        <source>Started at %1</source>
        <translation>Commencé à %1</translation>
    </message>
</context>
<context>
    <name>OAuthProgressDialog</name>
    <message>
        <source>Sign in to %1</source>
        <translation>Se connecter à %1</translation>
    </message>
    <message>
        <source>Continue sign-in in your browser</source>
        <translation>Poursuivez la connexion dans votre navigateur</translation>
    </message>
    <message>
        <source>Orvessa Calendar opened your default browser to sign in to %1. Once you finish there, the app will pick up automatically.

If your browser didn&apos;t open, or you closed the tab by mistake, click Cancel and try again.</source>
        <translation>Orvessa Calendar a ouvert votre navigateur par défaut pour vous connecter à %1. Une fois terminé, l&apos;application reprendra automatiquement.

Si votre navigateur ne s&apos;est pas ouvert, ou si vous avez fermé l&apos;onglet par erreur, cliquez sur Annuler et réessayez.</translation>
    </message>
</context>
<context>
    <name>OAuthService</name>
    <message>
        <source>Sign-in cancelled.</source>
        <translation>Connexion annulée.</translation>
    </message>
    <message>
        <source>Sign-in state mismatch. The redirect didn&apos;t match our request; please try again.</source>
        <translation>L&apos;état de la connexion ne correspond pas. La redirection ne correspondait pas à notre demande ; veuillez réessayer.</translation>
    </message>
    <message>
        <source>Token exchange failed: %1</source>
        <translation>Échec de l&apos;échange de jetons : %1</translation>
    </message>
    <message>
        <source>Token exchange failed (HTTP %1): %2</source>
        <translation>Échec de l&apos;échange de jetons (HTTP %1) : %2</translation>
    </message>
    <message>
        <source>Token refresh failed: %1</source>
        <translation>Échec de l&apos;actualisation du jeton : %1</translation>
    </message>
    <message>
        <source>Token refresh failed (HTTP %1): %2</source>
        <translation>Échec de l&apos;actualisation du jeton (HTTP %1) : %2</translation>
    </message>
</context>
<context>
    <name>Orvessa::CalendarUpgradeService</name>
    <message>
        <source>Calendar&apos;s account is missing</source>
        <translation>Le compte du calendrier est introuvable</translation>
    </message>
    <message>
        <source>Only Orvessa-native calendars can be upgraded</source>
        <translation>Seuls les calendriers propres à Orvessa peuvent passer dans le cloud</translation>
    </message>
    <message>
        <source>Calendar is already on Orvessa</source>
        <translation>Le calendrier est déjà sur Orvessa</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no cloud address that can be used</source>
        <translation>«&#xa0;%1&#xa0;» n’a pas d’adresse cloud utilisable</translation>
    </message>
    <message>
        <source>Server registration failed (no answer from the server)</source>
        <translation>Échec de l’enregistrement sur le serveur (aucune réponse du serveur)</translation>
    </message>
    <message>
        <source>Server registration failed (HTTP %1)</source>
        <translation>Échec de l’enregistrement sur le serveur (HTTP %1)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be stored on this computer.</source>
        <translation>Impossible d’enregistrer «&#xa0;%1&#xa0;» sur cet ordinateur.</translation>
    </message>
</context>
<context>
    <name>Orvessa::SharingBackend</name>
    <message>
        <source>Not signed in</source>
        <translation>Non connecté</translation>
    </message>
    <message>
        <source>Sharing failed (unusable id)</source>
        <translation>Échec du partage (identifiant inutilisable)</translation>
    </message>
    <message>
        <source>Sharing failed (no answer from the server)</source>
        <translation>Échec du partage (aucune réponse du serveur)</translation>
    </message>
    <message>
        <source>Sharing failed (HTTP %1)</source>
        <translation>Échec du partage (HTTP %1)</translation>
    </message>
</context>
<context>
    <name>Orvessa::SyncClient</name>
    <message>
        <source>&quot;%1&quot; has no cloud address that can be used</source>
        <translation>« %1 » n’a pas d’adresse cloud utilisable</translation>
    </message>
    <message>
        <source>Couldn&apos;t register calendar with Orvessa (no answer from the server)</source>
        <translation>Impossible d’enregistrer le calendrier auprès d’Orvessa (pas de réponse du serveur)</translation>
    </message>
    <message>
        <source>Couldn&apos;t register calendar with Orvessa (HTTP %1)</source>
        <translation>Impossible d’enregistrer le calendrier auprès d’Orvessa (HTTP %1)</translation>
    </message>
    <message>
        <source>Orvessa pull failed (HTTP %1)</source>
        <translation>Échec de la récupération depuis Orvessa (HTTP %1)</translation>
    </message>
    <message>
        <source>Orvessa pull failed (unreadable answer)</source>
        <translation>Échec de la récupération depuis Orvessa (réponse illisible)</translation>
    </message>
    <message>
        <source>Orvessa pull failed (no answer from the server)</source>
        <translation>Échec de la récupération depuis Orvessa (pas de réponse du serveur)</translation>
    </message>
    <message>
        <source>The events of &quot;%1&quot; could not be stored on this computer.</source>
        <translation>Les événements de « %1 » n’ont pas pu être enregistrés sur cet ordinateur.</translation>
    </message>
    <message>
        <source>Orvessa push: %1 event(s) failed</source>
        <translation>Envoi vers Orvessa : échec de %1 événement(s)</translation>
    </message>
</context>
<context>
    <name>OrvoAccount::AccountScreen</name>
    <message>
        <source>Open Account Website</source>
        <translation>Ouvrir le site du compte</translation>
    </message>
    <message>
        <source>Sign In…</source>
        <translation>Se connecter…</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>Se déconnecter</translation>
    </message>
    <message>
        <source>Orvessa Account</source>
        <translation>Compte Orvessa</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>You are signed in.</source>
        <translation>Vous êtes connecté.</translation>
    </message>
    <message>
        <source>Signing in…</source>
        <translation>Connexion…</translation>
    </message>
    <message>
        <source>You are not signed in.</source>
        <translation>Vous n’êtes pas connecté.</translation>
    </message>
    <message>
        <source>This device&apos;s calendars were synced with %1. Nothing of them goes to %2 until you choose: use them with %2, or sign out.</source>
        <translation>Les calendriers de cet appareil ont été synchronisés avec %1. Rien n’en part vers %2 tant que vous n’avez pas choisi : les utiliser avec %2, ou vous déconnecter.</translation>
    </message>
    <message>
        <source>Use this device&apos;s calendars with %1</source>
        <translation>Utiliser les calendriers de cet appareil avec %1</translation>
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
        <translation>Impossible de joindre le service de connexion&#xa0;: %1</translation>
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
        <translation>Écrivez votre message ci-dessous. «&#xa0;Écrire un e-mail&#xa0;» l’ouvre dans votre messagerie&#xa0;; il n’est envoyé que lorsque vous l’envoyez depuis celle-ci.</translation>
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
        <translation>Votre messagerie a le message&#xa0;; envoyez-le depuis celle-ci.</translation>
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
        <translation>Échec de la recherche de mises à jour&#xa0;: %1</translation>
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
        <translation>Impossible de charger les notes de version&#xa0;: %1</translation>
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
    <name>PdfExportDialog</name>
    <message>
        <source>Export Agenda PDF</source>
        <translation>Exporter l’agenda en PDF</translation>
    </message>
    <message>
        <source>Orvessa Calendar — Agenda</source>
        <translation>Orvessa Calendrier — Agenda</translation>
    </message>
    <message>
        <source>&amp;Title:</source>
        <translation>&amp;Titre&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>&amp;Du&#xa0;:</translation>
    </message>
    <message>
        <source>T&amp;o:</source>
        <translation>&amp;Au&#xa0;:</translation>
    </message>
    <message>
        <source>Events use the active View&apos;s calendars, filtered through your current filter rules — the PDF mirrors what&apos;s on screen.</source>
        <translation>Les événements proviennent des calendriers du groupe actif et passent par vos règles de filtre actuelles — le PDF reflète ce qui est à l’écran.</translation>
    </message>
    <message>
        <source>Save PDF…</source>
        <translation>Enregistrer le PDF…</translation>
    </message>
    <message>
        <source>Range invalid</source>
        <translation>Période non valide</translation>
    </message>
    <message>
        <source>The end date is before the start date.</source>
        <translation>La date de fin précède la date de début.</translation>
    </message>
    <message>
        <source>Save Agenda PDF</source>
        <translation>Enregistrer l’agenda en PDF</translation>
    </message>
    <message>
        <source>PDF Documents (*.pdf)</source>
        <translation>Documents PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Export failed</source>
        <translation>Échec de l’exportation</translation>
    </message>
    <message>
        <source>Could not write %1.</source>
        <translation>Impossible d’écrire %1.</translation>
    </message>
    <message>
        <source>Exported</source>
        <translation>Exporté</translation>
    </message>
    <message numerus="yes">
        <source>Wrote %n event(s) to %1.</source>
        <translation>
            <numerusform>%n événement écrit dans %1.</numerusform>
            <numerusform>%n événements écrits dans %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProviderHttp</name>
    <message>
        <source>The server sent the request on to %1, which was refused: only its own address may receive it.</source>
        <translation>Le serveur a transmis la requête à %1, ce qui a été refusé : seule sa propre adresse peut la recevoir.</translation>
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
    <message>
        <source>%1 min after the start</source>
        <translation>%1 min après le début</translation>
    </message>
    <message>
        <source>%1 hour(s) after the start</source>
        <translation>%1 h après le début</translation>
    </message>
    <message>
        <source>%1 day(s) after the start</source>
        <translation>%1 jour(s) après le début</translation>
    </message>
    <message>
        <source>Pattern Match</source>
        <translation>Motif de texte</translation>
    </message>
    <message>
        <source>Filter events matching text patterns</source>
        <translation>Filtrer les événements correspondant à des motifs de texte</translation>
    </message>
    <message>
        <source>Time-Based</source>
        <translation>Horaire</translation>
    </message>
    <message>
        <source>Filter events at specific times</source>
        <translation>Filtrer les événements à des heures précises</translation>
    </message>
    <message>
        <source>Specific Event</source>
        <translation>Événement précis</translation>
    </message>
    <message>
        <source>Filter a specific recurring event</source>
        <translation>Filtrer un événement récurrent précis</translation>
    </message>
    <message>
        <source>All-Day Events</source>
        <translation>Journée entière</translation>
    </message>
    <message>
        <source>Filter all-day events</source>
        <translation>Filtrer les événements d’une journée entière</translation>
    </message>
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
    <name>QuickAdd</name>
    <message>
        <source>Type what to add first.</source>
        <translation>Saisissez d’abord ce qu’il faut ajouter.</translation>
    </message>
    <message>
        <source>That date does not exist; nothing was added.</source>
        <translation>Cette date n’existe pas&#xa0;; rien n’a été ajouté.</translation>
    </message>
    <message>
        <source>There is no calendar to add to; add a calendar first.</source>
        <translation>Aucun calendrier où ajouter&#xa0;; ajoutez d’abord un calendrier.</translation>
    </message>
    <message>
        <source>Every calendar is read-only; nothing was added.</source>
        <translation>Tous les calendriers sont en lecture seule&#xa0;; rien n’a été ajouté.</translation>
    </message>
    <message>
        <source>No writable calendar can hold tasks; nothing was added.</source>
        <translation>Aucun calendrier modifiable ne peut contenir de tâches&#xa0;; rien n’a été ajouté.</translation>
    </message>
    <message>
        <source>The item could not be saved.</source>
        <translation>L’élément n’a pas pu être enregistré.</translation>
    </message>
</context>
<context>
    <name>QuickAddDialog</name>
    <message>
        <source>Quick Add</source>
        <translation>Ajout rapide</translation>
    </message>
    <message>
        <source>Type an event or reminder in plain English.</source>
        <translation>Saisissez un événement ou un rappel en anglais simple.</translation>
    </message>
    <message>
        <source>e.g. &quot;lunch Thursday 1pm&quot;</source>
        <translation>p. ex. «&#xa0;lunch Thursday 1pm&#xa0;»</translation>
    </message>
    <message>
        <source>Reminder</source>
        <translation>Rappel</translation>
    </message>
    <message>
        <source>No due date</source>
        <translation>Sans échéance</translation>
    </message>
    <message>
        <source>To-do</source>
        <translation>Tâche</translation>
    </message>
    <message>
        <source>All-day</source>
        <translation>Journée</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Événement</translation>
    </message>
    <message>
        <source>Couldn&apos;t save event</source>
        <translation>Impossible d’enregistrer l’événement</translation>
    </message>
</context>
<context>
    <name>RecurrenceEditDialog</name>
    <message>
        <source>Recurrence</source>
        <translation>Récurrence</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Quotidienne</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Hebdomadaire</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Mensuelle</translation>
    </message>
    <message>
        <source>Yearly</source>
        <translation>Annuelle</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Fréquence</translation>
    </message>
    <message>
        <source>Every</source>
        <translation>Intervalle&#xa0;:</translation>
    </message>
    <message>
        <source>Ends</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>On day of the month</source>
        <translation>Un jour du mois</translation>
    </message>
    <message>
        <source>of every month</source>
        <translation>de chaque mois</translation>
    </message>
    <message>
        <source>On the nth weekday</source>
        <translation>Le énième jour de la semaine</translation>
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
        <source>last</source>
        <translation>dernier</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>lundi</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>mardi</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>mercredi</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>jeudi</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>vendredi</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>samedi</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>dimanche</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Jamais</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Après</translation>
    </message>
    <message>
        <source>occurrences</source>
        <translation>occurrences</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Le</translation>
    </message>
    <message>
        <source>day</source>
        <translation>jour</translation>
    </message>
    <message>
        <source>days</source>
        <translation>jours</translation>
    </message>
    <message>
        <source>month</source>
        <translation>mois</translation>
    </message>
    <message>
        <source>months</source>
        <translation>mois</translation>
    </message>
    <message>
        <source>year</source>
        <translation>an</translation>
    </message>
    <message>
        <source>years</source>
        <translation>ans</translation>
    </message>
    <message>
        <source>week</source>
        <translation>semaine</translation>
    </message>
    <message>
        <source>weeks</source>
        <translation>semaines</translation>
    </message>
</context>
<context>
    <name>RecurringEditScopeDialog</name>
    <message>
        <source>Edit Recurring Event</source>
        <translation>Modifier un événement récurrent</translation>
    </message>
    <message>
        <source>Edit &quot;%1&quot;</source>
        <translation>Modifier «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>This event repeats. Apply your changes to:</source>
        <translation>Cet événement se répète. Appliquer à&#xa0;:</translation>
    </message>
    <message>
        <source>This event only</source>
        <translation>Cet événement uniquement</translation>
    </message>
    <message>
        <source>Only this occurrence is changed; the rest of the series stays as it was.</source>
        <translation>Seule cette occurrence est modifiée&#xa0;; le reste de la série reste inchangé.</translation>
    </message>
    <message>
        <source>This and following events</source>
        <translation>Cet événement et les suivants</translation>
    </message>
    <message>
        <source>This occurrence and every later one inherit the change. Past occurrences keep their original times.</source>
        <translation>Cette occurrence et toutes les suivantes reçoivent la modification. Les occurrences passées gardent leurs horaires d’origine.</translation>
    </message>
    <message>
        <source>All events in the series</source>
        <translation>Tous les événements de la série</translation>
    </message>
    <message>
        <source>The master event shifts; every occurrence — past and future — moves with it.</source>
        <translation>L’événement principal est décalé&#xa0;; toutes les occurrences, passées et futures, suivent.</translation>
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
    <message>
        <source>1 day after the start</source>
        <translation>1 jour après le début</translation>
    </message>
    <message>
        <source>%1 days after the start</source>
        <translation>%1 jours après le début</translation>
    </message>
    <message>
        <source>1 hour after the start</source>
        <translation>1 heure après le début</translation>
    </message>
    <message>
        <source>%1 hours after the start</source>
        <translation>%1 heures après le début</translation>
    </message>
    <message>
        <source>1 minute after the start</source>
        <translation>1 minute après le début</translation>
    </message>
    <message>
        <source>%1 minutes after the start</source>
        <translation>%1 minutes après le début</translation>
    </message>
</context>
<context>
    <name>RemindersPane</name>
    <message>
        <source>No reminders yet</source>
        <translation>Aucun rappel pour l’instant</translation>
    </message>
    <message>
        <source>Add a reminder to get a nudge at the time you set.</source>
        <translation>Ajoutez un rappel pour être prévenu à l’heure choisie.</translation>
    </message>
    <message>
        <source>+ New Reminder</source>
        <translation>+ Nouveau rappel</translation>
    </message>
    <message>
        <source>Reminders</source>
        <translation>Rappels</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Delete all completed reminders</source>
        <translation>Supprimer tous les rappels terminés</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Terminés</translation>
    </message>
    <message>
        <source>Show completed reminders</source>
        <translation>Afficher les rappels terminés</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>En retard</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>Upcoming</source>
        <translation>À venir</translation>
    </message>
    <message>
        <source>No date</source>
        <translation>Sans date</translation>
    </message>
    <message>
        <source>Delete reminder?</source>
        <translation>Supprimer le rappel&#xa0;?</translation>
    </message>
    <message>
        <source>Clear completed reminders?</source>
        <translation>Effacer les rappels terminés&#xa0;?</translation>
    </message>
    <message numerus="yes">
        <source>Delete all %n completed reminder(s)? This cannot be undone.</source>
        <translation>
            <numerusform>Supprimer le rappel terminé (%n)&#xa0;? Cette action est irréversible.</numerusform>
            <numerusform>Supprimer les %n rappels terminés&#xa0;? Cette action est irréversible.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ReplyTimeout</name>
    <message numerus="yes">
        <source>No answer from the server within %n second(s).</source>
        <translation>
            <numerusform>Aucune réponse du serveur en %n seconde.</numerusform>
            <numerusform>Aucune réponse du serveur en %n secondes.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The server took longer than %n second(s) to answer.</source>
        <translation>
            <numerusform>Le serveur a mis plus de %n seconde à répondre.</numerusform>
            <numerusform>Le serveur a mis plus de %n secondes à répondre.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The server&apos;s answer is larger than %n MB and was not read.</source>
        <translation>
            <numerusform>La réponse du serveur dépasse %n Mo et n&apos;a pas été lue.</numerusform>
            <numerusform>La réponse du serveur dépasse %n Mo et n&apos;a pas été lue.</numerusform>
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
    <name>SearchDialog</name>
    <message>
        <source>%1 (all day)</source>
        <translation>%1 (toute la journée)</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Search events by title, location, or notes…</source>
        <translation>Rechercher des événements par titre, lieu ou notes…</translation>
    </message>
    <message>
        <source>Range:</source>
        <translation>Période&#xa0;:</translation>
    </message>
    <message>
        <source>All time</source>
        <translation>Toutes les dates</translation>
    </message>
    <message>
        <source>Past 30 days</source>
        <translation>30 derniers jours</translation>
    </message>
    <message>
        <source>Past 90 days</source>
        <translation>90 derniers jours</translation>
    </message>
    <message>
        <source>Next 30 days</source>
        <translation>30 prochains jours</translation>
    </message>
    <message>
        <source>Next 12 months</source>
        <translation>12 prochains mois</translation>
    </message>
    <message>
        <source>Calendars</source>
        <translation>Calendriers</translation>
    </message>
    <message>
        <source>Type to search.</source>
        <translation>Tapez pour rechercher.</translation>
    </message>
    <message>
        <source>Keep typing…</source>
        <translation>Continuez à taper…</translation>
    </message>
    <message>
        <source>No matches in this range.</source>
        <translation>Aucun résultat sur cette période.</translation>
    </message>
    <message numerus="yes">
        <source>%n result(s).</source>
        <translation>
            <numerusform>%n résultat.</numerusform>
            <numerusform>%n résultats.</numerusform>
        </translation>
    </message>
    <message>
        <source>(Untitled)</source>
        <translation>(Sans titre)</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Up to date</source>
        <translation>À jour</translation>
    </message>
    <message>
        <source>Syncing…</source>
        <translation>Synchronisation…</translation>
    </message>
    <message>
        <source>Sync failed; will retry.</source>
        <translation>Échec de la synchronisation&#xa0;; nouvelle tentative à venir.</translation>
    </message>
    <message>
        <source>Sign-in expired. Please sign in again.</source>
        <translation>Connexion expirée. Veuillez vous reconnecter.</translation>
    </message>
    <message>
        <source>Offline. Will sync when reconnected.</source>
        <translation>Hors ligne. La synchronisation reprendra à la reconnexion.</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Apparence</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Système</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Clair</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Sombre</translation>
    </message>
    <message>
        <source>&amp;Theme</source>
        <translation>&amp;Thème</translation>
    </message>
    <message>
        <source>Use default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Accent color</source>
        <translation>Couleur d’accent</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Petite</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Moyenne</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Grande</translation>
    </message>
    <message>
        <source>X-Large</source>
        <translation>Très grande</translation>
    </message>
    <message>
        <source>&amp;Font size</source>
        <translation>Taille de &amp;police</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Calendrier</translation>
    </message>
    <message>
        <source>System default</source>
        <translation>Réglage du système</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Lundi</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Mardi</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mercredi</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Jeudi</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Vendredi</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samedi</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Dimanche</translation>
    </message>
    <message>
        <source>Week starts on</source>
        <translation>Début de la semaine</translation>
    </message>
    <message>
        <source>to</source>
        <translation>à</translation>
    </message>
    <message>
        <source>Workday hours</source>
        <translation>Heures de travail</translation>
    </message>
    <message>
        <source>Show week numbers in mini-cal</source>
        <translation>Afficher les numéros de semaine</translation>
    </message>
    <message>
        <source>Default for new events</source>
        <translation>Nouveaux événements</translation>
    </message>
    <message>
        <source>Default for new tasks</source>
        <translation>Nouvelles tâches</translation>
    </message>
    <message>
        <source>(use first available)</source>
        <translation>(utiliser le premier disponible)</translation>
    </message>
    <message>
        <source>(use last calendar)</source>
        <translation>(utiliser le dernier calendrier)</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>12-hour (1:30 PM)</source>
        <translation>12 heures (1:30 PM)</translation>
    </message>
    <message>
        <source>24-hour (13:30)</source>
        <translation>24 heures (13:30)</translation>
    </message>
    <message>
        <source>Time format</source>
        <translation>Format de l’heure</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>Météo</translation>
    </message>
    <message>
        <source>Show weather in calendar headers</source>
        <translation>Afficher la météo dans les en-têtes du calendrier</translation>
    </message>
    <message>
        <source>Configure location and units…</source>
        <translation>Configurer le lieu et les unités…</translation>
    </message>
    <message>
        <source>Startup</source>
        <translation>Démarrage</translation>
    </message>
    <message>
        <source>Open at login</source>
        <translation>Ouvrir à la connexion</translation>
    </message>
    <message>
        <source>Launch Orvessa Calendar to the system tray when you log in so calendars keep syncing without you needing to open the window.</source>
        <translation>Lance Orvessa Calendrier dans la zone de notification à la connexion, pour que les calendriers restent synchronisés sans avoir à ouvrir la fenêtre.</translation>
    </message>
    <message>
        <source>Close to tray</source>
        <translation>Fermer dans la zone de notification</translation>
    </message>
    <message>
        <source>When enabled, clicking the window&apos;s close button hides the window to the system tray instead of quitting. Use File → Quit to actually exit.</source>
        <translation>Si cette option est activée, le bouton de fermeture masque la fenêtre dans la zone de notification au lieu de quitter. Utilisez Fichier → Quitter pour fermer réellement.</translation>
    </message>
    <message>
        <source>Start minimized to tray</source>
        <translation>Démarrer réduit dans la zone de notification</translation>
    </message>
    <message>
        <source>Launch directly to the tray without showing the window — pair with Open at login for a fully background-running app.</source>
        <translation>Démarre directement dans la zone de notification sans afficher la fenêtre — avec «&#xa0;Ouvrir à la connexion&#xa0;», l’application tourne entièrement en arrière-plan.</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>Tâches</translation>
    </message>
    <message>
        <source>Ask me each time</source>
        <translation>Me demander à chaque fois</translation>
    </message>
    <message>
        <source>Create a new event from the task</source>
        <translation>Créer un nouvel événement à partir de la tâche</translation>
    </message>
    <message>
        <source>Set the task&apos;s start date</source>
        <translation>Définir la date de début de la tâche</translation>
    </message>
    <message>
        <source>Set the task&apos;s due date</source>
        <translation>Définir l’échéance de la tâche</translation>
    </message>
    <message>
        <source>When you drag a task from the Tasks pane onto the calendar, Orvessa can create a new event from it, fill in the task&apos;s start or due date based on where you dropped it, or ask you each time.</source>
        <translation>Quand vous faites glisser une tâche du volet des tâches sur le calendrier, Orvessa peut en créer un nouvel événement, renseigner sa date de début ou son échéance selon l’endroit où vous la déposez, ou vous demander à chaque fois.</translation>
    </message>
    <message>
        <source>Drop a task onto the calendar:</source>
        <translation>Tâche déposée sur le calendrier&#xa0;:</translation>
    </message>
    <message>
        <source>Cross-device sync</source>
        <translation>Synchronisation entre appareils</translation>
    </message>
    <message>
        <source>Pick what syncs through your Orvessa account to your other devices. Calendar events from Google, Microsoft, and CalDAV servers sync directly with those services and aren&apos;t affected by these toggles.</source>
        <translation>Choisissez ce qui est synchronisé via votre compte Orvessa avec vos autres appareils. Les événements de Google, Microsoft et des serveurs CalDAV se synchronisent directement avec ces services et ne dépendent pas de ces options.</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filtres</translation>
    </message>
    <message>
        <source>Calendar groups</source>
        <translation>Groupes de calendriers</translation>
    </message>
    <message>
        <source>Event templates</source>
        <translation>Modèles d’événements</translation>
    </message>
    <message>
        <source>App preferences (theme, time format, etc.)</source>
        <translation>Préférences de l’application (thème, format de l’heure, etc.)</translation>
    </message>
    <message>
        <source>Sync now</source>
        <translation>Synchroniser maintenant</translation>
    </message>
    <message>
        <source>Sign in to your Orvessa account to start syncing.</source>
        <translation>Connectez-vous à votre compte Orvessa pour commencer la synchronisation.</translation>
    </message>
    <message>
        <source>Default accent (%1). Click to override.</source>
        <translation>Couleur d’accent par défaut (%1). Cliquez pour la changer.</translation>
    </message>
    <message>
        <source>Custom accent (%1). Click to change.</source>
        <translation>Couleur d’accent personnalisée (%1). Cliquez pour la changer.</translation>
    </message>
    <message>
        <source>Accounts (CalDAV servers, feeds, Google and Microsoft)</source>
        <translation>Comptes (serveurs CalDAV, abonnements, Google et Microsoft)</translation>
    </message>
    <message>
        <source>Servers, user names and subscriptions reach your other devices; passwords and sign-ins stay on each device.</source>
        <translation>Les serveurs, les noms d’utilisateur et les abonnements parviennent à vos autres appareils ; les mots de passe et les connexions restent sur chaque appareil.</translation>
    </message>
</context>
<context>
    <name>StatusPills</name>
    <message>
        <source>Manage filters</source>
        <translation>Gérer les filtres</translation>
    </message>
    <message numerus="yes">
        <source>%n account(s) need sign-in</source>
        <translation>
            <numerusform>%n compte à reconnecter</numerusform>
            <numerusform>%n comptes à reconnecter</numerusform>
        </translation>
    </message>
    <message>
        <source>Click to open Calendar Accounts and sign in.</source>
        <translation>Cliquez pour ouvrir Comptes de calendrier et vous connecter.</translation>
    </message>
    <message numerus="yes">
        <source>%n account(s) need password</source>
        <translation>
            <numerusform>%n compte sans mot de passe</numerusform>
            <numerusform>%n comptes sans mot de passe</numerusform>
        </translation>
    </message>
    <message>
        <source>Click to open Calendar Accounts and re-enter the password.</source>
        <translation>Cliquez pour ouvrir Comptes de calendrier et saisir à nouveau le mot de passe.</translation>
    </message>
    <message numerus="yes">
        <source>%n account(s) need attention</source>
        <translation>
            <numerusform>%n compte à vérifier</numerusform>
            <numerusform>%n comptes à vérifier</numerusform>
        </translation>
    </message>
    <message>
        <source>Click to open Calendar Accounts and resolve the issues.</source>
        <translation>Cliquez pour ouvrir Comptes de calendrier et résoudre les problèmes.</translation>
    </message>
    <message>
        <source>No filters</source>
        <translation>Aucun filtre</translation>
    </message>
    <message numerus="yes">
        <source>%n filter(s) applied</source>
        <translation>
            <numerusform>%n filtre appliqué</numerusform>
            <numerusform>%n filtres appliqués</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hidden</source>
        <translation>
            <numerusform>%n masqué</numerusform>
            <numerusform>%n masqués</numerusform>
        </translation>
    </message>
    <message>
        <source>Disable all filters</source>
        <translation>Désactiver tous les filtres</translation>
    </message>
    <message>
        <source>Enable all filters</source>
        <translation>Activer tous les filtres</translation>
    </message>
    <message>
        <source>Add Filter…</source>
        <translation>Ajouter un filtre…</translation>
    </message>
    <message>
        <source>Manage Filters…</source>
        <translation>Gérer les filtres…</translation>
    </message>
    <message>
        <source>Click to choose which version of each event to keep.</source>
        <translation>Cliquez pour choisir la version à garder pour chaque événement.</translation>
    </message>
    <message numerus="yes">
        <source>%n sync conflict(s)</source>
        <translation>
            <numerusform>%n conflit de synchronisation</numerusform>
            <numerusform>%n conflits de synchronisation</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SyncOrchestrator</name>
    <message>
        <source>Synced %1 events</source>
        <translation>%1 événements synchronisés</translation>
    </message>
    <message numerus="yes">
        <source>Discovered %n new calendar(s).</source>
        <translation>
            <numerusform>%n nouveau calendrier trouvé.</numerusform>
            <numerusform>%n nouveaux calendriers trouvés.</numerusform>
        </translation>
    </message>
    <message>
        <source>Syncing %1 account(s)…</source>
        <translation>Synchronisation de %1 compte(s)…</translation>
    </message>
    <message>
        <source>All caught up, nothing waiting to sync.</source>
        <translation>Tout est à jour, rien n’attend d’être synchronisé.</translation>
    </message>
    <message>
        <source>No sync accounts configured. Add one in Calendar Accounts.</source>
        <translation>Aucun compte de synchronisation configuré. Ajoutez-en un dans Comptes de calendrier.</translation>
    </message>
    <message numerus="yes">
        <source>Cleared %n calendar sync token(s), running full sync…</source>
        <translation>
            <numerusform>%n jeton de synchronisation de calendrier effacé, synchronisation complète en cours…</numerusform>
            <numerusform>%n jetons de synchronisation de calendrier effacés, synchronisation complète en cours…</numerusform>
        </translation>
    </message>
    <message>
        <source>Password missing</source>
        <translation>Mot de passe manquant</translation>
    </message>
</context>
<context>
    <name>SyncRunReport</name>
    <message>
        <source>&quot;%1&quot;: %2</source>
        <translation>« %1 » : %2</translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) could not be synced: %1</source>
        <translation>
            <numerusform>%n élément n’a pas pu être synchronisé&#xa0;: %1</numerusform>
            <numerusform>%n éléments n’ont pas pu être synchronisés&#xa0;: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n event(s) failed to save locally; will retry next sync.</source>
        <translation>
            <numerusform>%n événement n&apos;a pas pu être enregistré localement ; nouvel essai à la prochaine synchronisation.</numerusform>
            <numerusform>%n événements n&apos;ont pas pu être enregistrés localement ; nouvel essai à la prochaine synchronisation.</numerusform>
        </translation>
    </message>
    <message>
        <source>The events of &quot;%1&quot; could not be stored on this computer.</source>
        <translation>Les événements de «&#xa0;%1&#xa0;» n’ont pas pu être enregistrés sur cet ordinateur.</translation>
    </message>
</context>
<context>
    <name>TaskDetailsPopover</name>
    <message>
        <source>Today</source>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Demain</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Hier</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Haute</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Moyenne</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Basse</translation>
    </message>
    <message>
        <source>Edit…</source>
        <translation>Modifier…</translation>
    </message>
    <message>
        <source>Add Subtask</source>
        <translation>Ajouter une sous-tâche</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>(Untitled task)</source>
        <translation>(Tâche sans titre)</translation>
    </message>
    <message>
        <source>(Untitled event)</source>
        <translation>(Événement sans titre)</translation>
    </message>
    <message>
        <source>Linked event:</source>
        <translation>Événement lié&#xa0;:</translation>
    </message>
    <message>
        <source>Linked events:</source>
        <translation>Événements liés&#xa0;:</translation>
    </message>
    <message>
        <source>Mark incomplete</source>
        <translation>Marquer comme non terminée</translation>
    </message>
    <message>
        <source>Mark complete</source>
        <translation>Marquer comme terminée</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Tâche</translation>
    </message>
    <message>
        <source>Delete task?</source>
        <translation>Supprimer la tâche&#xa0;?</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? This cannot be undone.</source>
        <translation>Supprimer «&#xa0;%1&#xa0;»&#xa0;? Cette action est irréversible.</translation>
    </message>
</context>
<context>
    <name>TaskDropHandler</name>
    <message>
        <source>Couldn&apos;t update task — see log.</source>
        <translation>Impossible de mettre à jour la tâche — voir le journal.</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Tâche</translation>
    </message>
    <message>
        <source>Set start date for &quot;%1&quot; to %2</source>
        <translation>Date de début de «&#xa0;%1&#xa0;» fixée au %2</translation>
    </message>
    <message>
        <source>Set due date for &quot;%1&quot; to %2</source>
        <translation>Échéance de «&#xa0;%1&#xa0;» fixée au %2</translation>
    </message>
    <message>
        <source>Create event from task</source>
        <translation>Créer un événement à partir de la tâche</translation>
    </message>
    <message>
        <source>Set start date</source>
        <translation>Définir la date de début</translation>
    </message>
    <message>
        <source>Set due date</source>
        <translation>Définir l’échéance</translation>
    </message>
</context>
<context>
    <name>TaskFormDialog</name>
    <message>
        <source>New Task</source>
        <translation>Nouvelle tâche</translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation>Modifier la tâche</translation>
    </message>
    <message>
        <source>Edit task</source>
        <translation>Modifier la tâche</translation>
    </message>
    <message>
        <source>New task</source>
        <translation>Nouvelle tâche</translation>
    </message>
    <message>
        <source>Update the task and save to apply.</source>
        <translation>Modifiez la tâche et enregistrez pour appliquer.</translation>
    </message>
    <message>
        <source>Drop a quick to-do; due date and priority are optional.</source>
        <translation>Notez une tâche rapide&#xa0;; l’échéance et la priorité sont facultatives.</translation>
    </message>
    <message>
        <source>Buy birthday gift, prep Q1 report…</source>
        <translation>Acheter un cadeau d’anniversaire, préparer le bilan du T1…</translation>
    </message>
    <message>
        <source>&amp;Title</source>
        <translation>&amp;Titre</translation>
    </message>
    <message>
        <source>&amp;Calendar</source>
        <translation>&amp;Calendrier</translation>
    </message>
    <message>
        <source>Set start date</source>
        <translation>Définir la date de début</translation>
    </message>
    <message>
        <source>&amp;Starts</source>
        <translation>&amp;Début</translation>
    </message>
    <message>
        <source>Set due date</source>
        <translation>Définir l’échéance</translation>
    </message>
    <message>
        <source>&amp;Due</source>
        <translation>Éc&amp;héance</translation>
    </message>
    <message>
        <source>Re&amp;minders</source>
        <translation>R&amp;appels</translation>
    </message>
    <message>
        <source>Does not repeat</source>
        <translation>Ne se répète pas</translation>
    </message>
    <message>
        <source>&amp;Repeat</source>
        <translation>&amp;Répétition</translation>
    </message>
    <message>
        <source>Due date</source>
        <translation>Date d’échéance</translation>
    </message>
    <message>
        <source>Completion date</source>
        <translation>Date d’achèvement</translation>
    </message>
    <message>
        <source>Due date: next due = current due + interval.
Completion date: next due = today + interval.</source>
        <translation>Date d’échéance&#xa0;: prochaine échéance = échéance actuelle + intervalle.
Date d’achèvement&#xa0;: prochaine échéance = aujourd’hui + intervalle.</translation>
    </message>
    <message>
        <source>Repeats &amp;from</source>
        <translation>Ré&amp;férence</translation>
    </message>
    <message>
        <source>— None</source>
        <translation>— Aucune</translation>
    </message>
    <message>
        <source>● High</source>
        <translation>● Haute</translation>
    </message>
    <message>
        <source>● Medium</source>
        <translation>● Moyenne</translation>
    </message>
    <message>
        <source>● Low</source>
        <translation>● Basse</translation>
    </message>
    <message>
        <source>&amp;Priority</source>
        <translation>&amp;Priorité</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Terminée</translation>
    </message>
    <message>
        <source>e.g. Personal, Health, Errands</source>
        <translation>p. ex. Personnel, Santé, Courses</translation>
    </message>
    <message>
        <source>&amp;Categories</source>
        <translation>Caté&amp;gories</translation>
    </message>
    <message>
        <source>Steps, links, context…</source>
        <translation>Étapes, liens, contexte…</translation>
    </message>
    <message>
        <source>&amp;Notes</source>
        <translation>&amp;Notes</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Enregistrer les modifications</translation>
    </message>
    <message>
        <source>Create task</source>
        <translation>Créer la tâche</translation>
    </message>
    <message>
        <source>At due time</source>
        <translation>À l’échéance</translation>
    </message>
    <message>
        <source>10 minutes before</source>
        <translation>10 minutes avant</translation>
    </message>
    <message>
        <source>30 minutes before</source>
        <translation>30 minutes avant</translation>
    </message>
    <message>
        <source>1 hour before</source>
        <translation>1 heure avant</translation>
    </message>
    <message>
        <source>1 day before</source>
        <translation>1 jour avant</translation>
    </message>
    <message>
        <source>2 days before</source>
        <translation>2 jours avant</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Subtasks stay in their parent task&apos;s calendar.</source>
        <translation>Les sous-tâches restent dans le calendrier de leur tâche parente.</translation>
    </message>
    <message>
        <source>Edit Reminder</source>
        <translation>Modifier le rappel</translation>
    </message>
    <message>
        <source>New Reminder</source>
        <translation>Nouveau rappel</translation>
    </message>
    <message>
        <source>Edit reminder</source>
        <translation>Modifier le rappel</translation>
    </message>
    <message>
        <source>New reminder</source>
        <translation>Nouveau rappel</translation>
    </message>
    <message>
        <source>A reminder is a to-do that nudges you at the time you set.</source>
        <translation>Un rappel est une tâche qui vous prévient à l’heure choisie.</translation>
    </message>
    <message>
        <source>Remind me</source>
        <translation>Me rappeler</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Étiquettes</translation>
    </message>
    <message>
        <source>Create reminder</source>
        <translation>Créer le rappel</translation>
    </message>
    <message>
        <source>No reminders</source>
        <translation>Aucun rappel</translation>
    </message>
    <message>
        <source>Remove reminder</source>
        <translation>Supprimer le rappel</translation>
    </message>
    <message>
        <source>%1 minutes before</source>
        <translation>%1 minutes avant</translation>
    </message>
    <message>
        <source>%1 hours before</source>
        <translation>%1 heures avant</translation>
    </message>
    <message>
        <source>%1 days before</source>
        <translation>%1 jours avant</translation>
    </message>
    <message>
        <source>Title required</source>
        <translation>Titre obligatoire</translation>
    </message>
    <message>
        <source>Please enter a title for the task.</source>
        <translation>Veuillez saisir un titre pour la tâche.</translation>
    </message>
    <message>
        <source>No calendars</source>
        <translation>Aucun calendrier</translation>
    </message>
    <message>
        <source>Create a calendar first.</source>
        <translation>Créez d’abord un calendrier.</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Erreur de base de données</translation>
    </message>
    <message>
        <source>Could not save the task.</source>
        <translation>Impossible d’enregistrer la tâche.</translation>
    </message>
</context>
<context>
    <name>TaskRowMenu</name>
    <message>
        <source>Edit…</source>
        <translation>Modifier…</translation>
    </message>
    <message>
        <source>Mark Incomplete</source>
        <comment>reminder</comment>
        <translation>Marquer comme non terminé</translation>
    </message>
    <message>
        <source>Mark Complete</source>
        <comment>reminder</comment>
        <translation>Marquer comme terminé</translation>
    </message>
    <message>
        <source>Mark Incomplete</source>
        <translation>Marquer comme non terminée</translation>
    </message>
    <message>
        <source>Mark Complete</source>
        <translation>Marquer comme terminée</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
</context>
<context>
    <name>TasksPane</name>
    <message>
        <source>All tasks</source>
        <translation>Toutes les tâches</translation>
    </message>
    <message>
        <source>No tasks yet</source>
        <translation>Aucune tâche pour l’instant</translation>
    </message>
    <message>
        <source>Create a task to track what needs doing.</source>
        <translation>Créez une tâche pour garder une trace de ce qu’il reste à faire.</translation>
    </message>
    <message>
        <source>Due today</source>
        <translation>À échéance aujourd’hui</translation>
    </message>
    <message>
        <source>Nothing due today</source>
        <translation>Rien à échéance aujourd’hui</translation>
    </message>
    <message>
        <source>Switch the filter to see other tasks.</source>
        <translation>Changez de filtre pour voir d’autres tâches.</translation>
    </message>
    <message>
        <source>Due this week</source>
        <translation>À échéance cette semaine</translation>
    </message>
    <message>
        <source>Nothing due this week</source>
        <translation>Rien à échéance cette semaine</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>En retard</translation>
    </message>
    <message>
        <source>Nothing overdue</source>
        <translation>Rien en retard</translation>
    </message>
    <message>
        <source>You&apos;re caught up. Nice.</source>
        <translation>Vous êtes à jour. Bravo.</translation>
    </message>
    <message>
        <source>+ New Task</source>
        <translation>+ Nouvelle tâche</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>Tâches</translation>
    </message>
    <message>
        <source>Filter tasks</source>
        <translation>Filtrer les tâches</translation>
    </message>
    <message>
        <source>Group by calendar</source>
        <translation>Regrouper par calendrier</translation>
    </message>
    <message>
        <source>Hide completed</source>
        <translation>Masquer les tâches terminées</translation>
    </message>
    <message>
        <source>Show notes</source>
        <translation>Afficher les notes</translation>
    </message>
    <message>
        <source>Show categories</source>
        <translation>Afficher les catégories</translation>
    </message>
    <message>
        <source>Add Subtask</source>
        <translation>Ajouter une sous-tâche</translation>
    </message>
    <message>
        <source>Clear In Progress</source>
        <translation>Retirer «&#xa0;En cours&#xa0;»</translation>
    </message>
    <message>
        <source>Mark In Progress</source>
        <translation>Marquer comme en cours</translation>
    </message>
    <message>
        <source>Restore Task</source>
        <translation>Rétablir la tâche</translation>
    </message>
    <message>
        <source>Mark Cancelled</source>
        <translation>Marquer comme annulée</translation>
    </message>
    <message>
        <source>Make Top-Level</source>
        <translation>Passer au premier niveau</translation>
    </message>
    <message>
        <source>Delete task?</source>
        <translation>Supprimer la tâche&#xa0;?</translation>
    </message>
    <message>
        <source>Can&apos;t move task</source>
        <translation>Impossible de déplacer la tâche</translation>
    </message>
    <message>
        <source>Subtasks must belong to the same calendar as their parent. Move &quot;%1&quot; to the same calendar first.</source>
        <translation>Les sous-tâches doivent appartenir au même calendrier que leur tâche parente. Déplacez d’abord «&#xa0;%1&#xa0;» dans ce calendrier.</translation>
    </message>
    <message>
        <source>Couldn&apos;t update task — see log.</source>
        <translation>Impossible de mettre à jour la tâche — voir le journal.</translation>
    </message>
    <message>
        <source>Couldn&apos;t update task</source>
        <translation>Impossible de mettre à jour la tâche</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? This cannot be undone.</source>
        <translation>Supprimer «&#xa0;%1&#xa0;»&#xa0;? Cette action est irréversible.</translation>
    </message>
    <message>
        <source>No calendars</source>
        <translation>Aucun calendrier</translation>
    </message>
    <message>
        <source>Create a calendar first.</source>
        <translation>Créez d’abord un calendrier.</translation>
    </message>
    <message>
        <source>%1 / %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>The task</source>
        <translation>La tâche</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was deleted meanwhile.</source>
        <translation>«&#xa0;%1&#xa0;» a été supprimée entre-temps.</translation>
    </message>
</context>
<context>
    <name>TasksPaneFormat</name>
    <message>
        <source>High</source>
        <translation>Haute</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Moyenne</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Basse</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Demain</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Hier</translation>
    </message>
</context>
<context>
    <name>TasksPaneRow</name>
    <message>
        <source>(Untitled)</source>
        <translation>(Sans titre)</translation>
    </message>
    <message>
        <source>IN PROGRESS</source>
        <translation>EN COURS</translation>
    </message>
    <message>
        <source>CANCELLED</source>
        <translation>ANNULÉE</translation>
    </message>
    <message>
        <source>Waiting to sync</source>
        <translation>En attente de synchronisation</translation>
    </message>
    <message>
        <source>↳ subtask</source>
        <translation>↳ sous-tâche</translation>
    </message>
</context>
<context>
    <name>TemplateEditorDialog</name>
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
    <message>
        <source>1 hour before</source>
        <translation>1 heure avant</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) before</source>
        <translation>
            <numerusform>%n jour avant</numerusform>
            <numerusform>%n jours avant</numerusform>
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
        <source>New Template</source>
        <translation>Nouveau modèle</translation>
    </message>
    <message>
        <source>Edit Template</source>
        <translation>Modifier le modèle</translation>
    </message>
    <message>
        <source>e.g., Standup, Doctor visit</source>
        <translation>p. ex. Point quotidien, Médecin</translation>
    </message>
    <message>
        <source>Template name</source>
        <translation>Nom du modèle</translation>
    </message>
    <message>
        <source>Event title shown on the calendar</source>
        <translation>Titre dans le calendrier</translation>
    </message>
    <message>
        <source>Event title</source>
        <translation>Titre de l’événement</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Optional location</source>
        <translation>Lieu (facultatif)</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Lieu</translation>
    </message>
    <message>
        <source>Use calendar color</source>
        <translation>Utiliser la couleur du calendrier</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>(use default)</source>
        <translation>(utiliser la valeur par défaut)</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Calendrier</translation>
    </message>
    <message>
        <source>All-day event</source>
        <translation>Événement sur toute la journée</translation>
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
        <translation>Durée par défaut</translation>
    </message>
    <message>
        <source>Recurrence</source>
        <translation>Récurrence</translation>
    </message>
    <message>
        <source>Reminders</source>
        <translation>Rappels</translation>
    </message>
    <message>
        <source>+ Add reminder</source>
        <translation>+ Ajouter un rappel</translation>
    </message>
    <message>
        <source>Inherits the calendar&apos;s color. Click to override.</source>
        <translation>Reprend la couleur du calendrier. Cliquez pour la remplacer.</translation>
    </message>
    <message>
        <source>%1, click to change.</source>
        <translation>%1, cliquez pour modifier.</translation>
    </message>
    <message>
        <source>Template color</source>
        <translation>Couleur du modèle</translation>
    </message>
    <message>
        <source>Does not repeat</source>
        <translation>Ne se répète pas</translation>
    </message>
    <message>
        <source>No reminders</source>
        <translation>Aucun rappel</translation>
    </message>
    <message>
        <source>Remove reminder</source>
        <translation>Supprimer le rappel</translation>
    </message>
    <message>
        <source>Missing name</source>
        <translation>Nom manquant</translation>
    </message>
    <message>
        <source>Give this template a name so you can pick it later.</source>
        <translation>Donnez un nom à ce modèle pour pouvoir le choisir plus tard.</translation>
    </message>
    <message>
        <source>Missing event title</source>
        <translation>Titre de l’événement manquant</translation>
    </message>
    <message>
        <source>Set the event title. That&apos;s what events created from this template will be called.</source>
        <translation>Indiquez le titre de l’événement. C’est ainsi que s’appelleront les événements créés à partir de ce modèle.</translation>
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
        <translation>Orvessa Calendrier — Échec de la dernière synchronisation</translation>
    </message>
    <message>
        <source>Orvessa Calendar — Sync failed: %1</source>
        <translation>Orvessa Calendrier — Échec de la synchronisation&#xa0;: %1</translation>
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
        <translation>Orvessa Calendrier — Prochain&#xa0;: %1 (%2, toute la journée)</translation>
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
        <translation>Orvessa Calendrier — Prochain&#xa0;: %1 %2</translation>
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
        <translation>Échec de la dernière synchronisation&#xa0;: %1</translation>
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
        <translation>Prochain&#xa0;: %1 · %2</translation>
    </message>
    <message>
        <source>All-day</source>
        <translation>Journée</translation>
    </message>
</context>
<context>
    <name>ViewArea</name>
    <message>
        <source>Today</source>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Jours</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Semaine</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Grille</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mois</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Année</translation>
    </message>
    <message>
        <source>Days timeline span — Ctrl+Shift+1..5 for 3 / 5 / 7 / 10 / 14 days</source>
        <translation>Étendue de la vue Jours — Ctrl+Maj+1..5 pour 3 / 5 / 7 / 10 / 14 jours</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n jour</numerusform>
            <numerusform>%n jours</numerusform>
        </translation>
    </message>
    <message>
        <source>%1d</source>
        <translation>%1 j</translation>
    </message>
    <message>
        <source>Today · %1</source>
        <translation>Aujourd’hui · %1</translation>
    </message>
    <message>
        <source>All Calendars</source>
        <translation>Tous les calendriers</translation>
    </message>
    <message>
        <source>Add Calendar Group…</source>
        <translation>Ajouter un groupe de calendriers…</translation>
    </message>
    <message>
        <source>Edit Current Group…</source>
        <translation>Modifier le groupe actuel…</translation>
    </message>
    <message>
        <source>Delete Current Group</source>
        <translation>Supprimer le groupe actuel</translation>
    </message>
    <message>
        <source>Delete group?</source>
        <translation>Supprimer le groupe&#xa0;?</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? You can recreate it later.</source>
        <translation>Supprimer «&#xa0;%1&#xa0;»&#xa0;? Vous pourrez le recréer plus tard.</translation>
    </message>
</context>
<context>
    <name>ViewFormDialog</name>
    <message>
        <source>Add Calendar Group</source>
        <translation>Ajouter un groupe de calendriers</translation>
    </message>
    <message>
        <source>Edit Calendar Group</source>
        <translation>Modifier le groupe de calendriers</translation>
    </message>
    <message>
        <source>Calendar Groups are saved sets of calendars you switch between. Pick which calendars belong to this group, leave the list empty to include every visible calendar.</source>
        <translation>Les groupes de calendriers sont des ensembles enregistrés de calendriers entre lesquels vous basculez. Choisissez les calendriers de ce groupe&#xa0;; laissez la liste vide pour inclure tous les calendriers visibles.</translation>
    </message>
    <message>
        <source>e.g. Work, Personal, Travel</source>
        <translation>p. ex. Travail, Personnel, Voyages</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nom&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Accent:</source>
        <translation>Couleur d’&amp;accent&#xa0;:</translation>
    </message>
    <message>
        <source>Calendars:</source>
        <translation>Calendriers&#xa0;:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Create Group</source>
        <translation>Créer le groupe</translation>
    </message>
    <message>
        <source>“All Calendars” always covers every visible calendar — its membership can&apos;t be edited. Toggle individual calendars from their own menus instead.</source>
        <translation>«&#xa0;All Calendars&#xa0;» couvre toujours tous les calendriers visibles — sa composition n’est pas modifiable. Activez ou désactivez plutôt chaque calendrier depuis son propre menu.</translation>
    </message>
    <message>
        <source>Pick a group accent color</source>
        <translation>Choisir la couleur d’accent du groupe</translation>
    </message>
    <message>
        <source>(no accent)</source>
        <translation>(aucun accent)</translation>
    </message>
    <message>
        <source>Name required</source>
        <translation>Nom obligatoire</translation>
    </message>
    <message>
        <source>Please enter a name for the group.</source>
        <translation>Veuillez saisir un nom pour le groupe.</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Erreur de base de données</translation>
    </message>
    <message>
        <source>Could not save the group.</source>
        <translation>Impossible d’enregistrer le groupe.</translation>
    </message>
</context>
<context>
    <name>Weather::GeocodingClient</name>
    <message numerus="yes">
        <source>Geocoding did not answer within %n second(s).</source>
        <translation>
            <numerusform>La recherche de lieu n’a pas répondu en %n seconde.</numerusform>
            <numerusform>La recherche de lieu n’a pas répondu en %n secondes.</numerusform>
        </translation>
    </message>
    <message>
        <source>Geocoding returned HTTP %1</source>
        <translation>La recherche de lieu a renvoyé HTTP %1</translation>
    </message>
</context>
<context>
    <name>Weather::Service</name>
    <message numerus="yes">
        <source>Open-Meteo did not answer within %n second(s).</source>
        <translation>
            <numerusform>Open-Meteo n’a pas répondu en %n seconde.</numerusform>
            <numerusform>Open-Meteo n’a pas répondu en %n secondes.</numerusform>
        </translation>
    </message>
    <message>
        <source>Open-Meteo returned HTTP %1</source>
        <translation>Open-Meteo a renvoyé HTTP %1</translation>
    </message>
</context>
<context>
    <name>WeatherSettingsDialog</name>
    <message>
        <source>Weather</source>
        <translation>Météo</translation>
    </message>
    <message>
        <source>Show weather alongside your calendar. Forecast comes from Open-Meteo (free, no signup). Search for a city below to set the location.</source>
        <translation>Affichez la météo à côté de votre calendrier. Les prévisions viennent d’Open-Meteo (gratuit, sans inscription). Recherchez une ville ci-dessous pour définir le lieu.</translation>
    </message>
    <message>
        <source>Enable weather</source>
        <translation>Activer la météo</translation>
    </message>
    <message>
        <source>City name or postal code</source>
        <translation>Ville ou code postal</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>&amp;City:</source>
        <translation>&amp;Ville&#xa0;:</translation>
    </message>
    <message>
        <source>No location set.</source>
        <translation>Aucun lieu défini.</translation>
    </message>
    <message>
        <source>Current location: %1</source>
        <translation>Lieu actuel&#xa0;: %1</translation>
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
        <translation>&amp;Unités&#xa0;:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Recherche…</translation>
    </message>
    <message>
        <source>No matches found.</source>
        <translation>Aucun résultat.</translation>
    </message>
    <message>
        <source>Search failed: %1</source>
        <translation>Échec de la recherche&#xa0;: %1</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Erreur de base de données</translation>
    </message>
    <message>
        <source>Could not save the weather settings.</source>
        <translation>Impossible d’enregistrer les réglages météo.</translation>
    </message>
</context>
<context>
    <name>Webcal</name>
    <message>
        <source>Calendar Subscriptions</source>
        <translation>Abonnements de calendrier</translation>
    </message>
</context>
<context>
    <name>Webcal::SyncClient</name>
    <message>
        <source>Invalid subscription URL: %1</source>
        <translation>URL d’abonnement non valide&#xa0;: %1</translation>
    </message>
    <message>
        <source>Subscription fetch failed (%1): %2</source>
        <translation>Échec de la récupération de l’abonnement (%1)&#xa0;: %2</translation>
    </message>
    <message>
        <source>Subscription fetch failed: HTTP %1</source>
        <translation>Échec de la récupération de l’abonnement&#xa0;: HTTP %1</translation>
    </message>
    <message>
        <source>Subscription returned an empty body</source>
        <translation>L’abonnement a renvoyé une réponse vide</translation>
    </message>
    <message>
        <source>The feed did not return a calendar.</source>
        <translation>Le flux n’a renvoyé aucun calendrier.</translation>
    </message>
    <message>
        <source>The feed could not be stored.</source>
        <translation>Le flux n’a pas pu être enregistré.</translation>
    </message>
    <message numerus="yes">
        <source>The feed is larger than %n MB and was not loaded.</source>
        <translation>
            <numerusform>Le flux dépasse %n Mo et n&apos;a pas été chargé.</numerusform>
            <numerusform>Le flux dépasse %n Mo et n&apos;a pas été chargé.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WebcalSubscriptionDialog</name>
    <message>
        <source>Add Subscription</source>
        <translation>Ajouter un abonnement</translation>
    </message>
    <message>
        <source>Subscribe to a public ICS feed (holidays, sports schedules, shared calendars). Updates pull on every sync; the calendar is read-only.</source>
        <translation>Abonnez-vous à un flux ICS public (jours fériés, calendriers sportifs, calendriers partagés). Les mises à jour sont récupérées à chaque synchronisation&#xa0;; le calendrier est en lecture seule.</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Optional, derived from URL when blank</source>
        <translation>Facultatif, déduit de l’URL si vide</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Calendar Color</source>
        <translation>Couleur du calendrier</translation>
    </message>
    <message>
        <source>Subscribe</source>
        <translation>S’abonner</translation>
    </message>
    <message>
        <source>URL required</source>
        <translation>URL obligatoire</translation>
    </message>
    <message>
        <source>Enter a feed URL to subscribe.</source>
        <translation>Saisissez l’URL d’un flux pour vous abonner.</translation>
    </message>
    <message>
        <source>Invalid URL</source>
        <translation>URL non valide</translation>
    </message>
    <message>
        <source>Couldn&apos;t parse &quot;%1&quot;. Provide a full URL (https://, http://, or webcal://).</source>
        <translation>Impossible d’analyser «&#xa0;%1&#xa0;». Indiquez une URL complète (https://, http:// ou webcal://).</translation>
    </message>
    <message>
        <source>Couldn&apos;t save</source>
        <translation>Échec de l’enregistrement</translation>
    </message>
    <message>
        <source>Couldn&apos;t create the subscription calendar.</source>
        <translation>Impossible de créer le calendrier d’abonnement.</translation>
    </message>
</context>
<context>
    <name>WeekGridWidget</name>
    <message numerus="yes">
        <source>+%n more</source>
        <translation>
            <numerusform>+%n autre</numerusform>
            <numerusform>+%n autres</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WelcomeDialog</name>
    <message>
        <source>Welcome</source>
        <translation>Bienvenue</translation>
    </message>
    <message>
        <source>Welcome to Orvessa Calendar</source>
        <translation>Bienvenue dans Orvessa Calendrier</translation>
    </message>
    <message>
        <source>We&apos;ve set up a Personal calendar so you can start adding events right away. Everything you create stays on this device unless you choose to sync it.

When you&apos;re ready, open Calendar Accounts to connect Google, Microsoft, or any CalDAV server (Synology, Nextcloud, Radicale, iCloud), or add another local calendar.</source>
        <translation>Nous avons créé le calendrier «&#xa0;Personal&#xa0;» pour que vous puissiez ajouter des événements tout de suite. Tout ce que vous créez reste sur cet appareil, sauf si vous choisissez de le synchroniser.

Quand vous serez prêt, ouvrez Comptes de calendrier pour connecter Google, Microsoft ou n’importe quel serveur CalDAV (Synology, Nextcloud, Radicale, iCloud), ou ajoutez un autre calendrier local.</translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation>Commencer</translation>
    </message>
    <message>
        <source>Add Account…</source>
        <translation>Ajouter un compte…</translation>
    </message>
</context>
</TS>
