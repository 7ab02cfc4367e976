<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CircularSpinner</name>
    <message>
        <source>Busy</source>
        <translation>Occupé</translation>
    </message>
</context>
<context>
    <name>MyHomePage</name>
    <message>
        <source>Tinkora logo</source>
        <translation>Logo de Tinkora</translation>
    </message>
    <message>
        <source>Welcome to Tinkora Offline!</source>
        <translation>Bienvenue dans Tinkora Offline&#xa0;!</translation>
    </message>
    <message>
        <source>Update Tinkora</source>
        <translation>Mettre à jour Tinkora</translation>
    </message>
    <message>
        <source>Downloading Tinkora Offline Dependencies..</source>
        <translation>Téléchargement de ce dont Tinkora Offline a besoin..</translation>
    </message>
    <message>
        <source>Download progress</source>
        <translation>Progression du téléchargement</translation>
    </message>
    <message>
        <source>Starting Tinkora..</source>
        <translation>Démarrage de Tinkora..</translation>
    </message>
    <message>
        <source>Copy Logs</source>
        <translation>Copier le journal</translation>
    </message>
    <message>
        <source>Close Instance</source>
        <translation>Fermer Tinkora</translation>
    </message>
    <message>
        <source>Stop Program</source>
        <translation>Arrêter ce programme</translation>
    </message>
    <message>
        <source>Logs copied to clipboard!</source>
        <translation>Journal copié dans le presse-papiers&#xa0;!</translation>
    </message>
    <message>
        <source>Looking for a newer version of Tinkora..</source>
        <translation>Recherche d&apos;une version plus récente de Tinkora..</translation>
    </message>
    <message>
        <source>Downloading the new version of Tinkora..</source>
        <translation>Téléchargement de la nouvelle version de Tinkora..</translation>
    </message>
    <message>
        <source>Stopping Tinkora and removing its old dependencies..</source>
        <translation>Arrêt de Tinkora et suppression de ses anciens fichiers..</translation>
    </message>
    <message>
        <source>Please click the following button to start tinkora.</source>
        <translation>Clique sur le bouton ci-dessous pour démarrer Tinkora.</translation>
    </message>
    <message>
        <source>Please download tinkora dependencies to get started.</source>
        <translation>Pour commencer, télécharge ce dont Tinkora a besoin.</translation>
    </message>
    <message>
        <source>Start Tinkora</source>
        <translation>Démarrer Tinkora</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>Open Tinkora</source>
        <translation>Ouvrir Tinkora</translation>
    </message>
    <message>
        <source>Looks for a newer version of what Tinkora needs and installs it.</source>
        <translation>Cherche une version plus récente de ce dont Tinkora a besoin et l&apos;installe.</translation>
    </message>
    <message>
        <source>Opens Tinkora in your browser again.</source>
        <translation>Rouvre Tinkora dans ton navigateur.</translation>
    </message>
    <message>
        <source>Copies what Tinkora&apos;s servers wrote, to paste into a message asking for help.</source>
        <translation>Copie ce qu&apos;ont écrit les serveurs de Tinkora, pour le coller dans un message qui demande de l&apos;aide.</translation>
    </message>
    <message>
        <source>Stops Tinkora on this computer.</source>
        <translation>Arrête Tinkora sur cet ordinateur.</translation>
    </message>
    <message>
        <source>Stops the other program that holds the port Tinkora needs.</source>
        <translation>Arrête l&apos;autre programme qui occupe le port dont Tinkora a besoin.</translation>
    </message>
    <message>
        <source>Starts Tinkora on this computer and opens it in your browser.</source>
        <translation>Démarre Tinkora sur cet ordinateur et l&apos;ouvre dans ton navigateur.</translation>
    </message>
    <message>
        <source>Downloads and installs what Tinkora needs on this computer.</source>
        <translation>Télécharge et installe sur cet ordinateur ce dont Tinkora a besoin.</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <comment>Translate this string to the string &apos;LTR&apos; in left-to-right languages or to &apos;RTL&apos; in right-to-left languages (such as Hebrew and Arabic) to get proper widget layout.</comment>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>Tinkora Offline cannot start: its lock file %1, which keeps a second launcher out of the same application directory, cannot be made (%2).</source>
        <translation>Tinkora Offline ne peut pas démarrer&#xa0;: son fichier de verrou %1, qui l&apos;empêche de s&apos;ouvrir deux fois dans le même dossier, ne peut pas être créé (%2).</translation>
    </message>
    <message>
        <source>no folder can be found for it</source>
        <translation>aucun dossier n&apos;est trouvé pour lui</translation>
    </message>
    <message>
        <source>its folder cannot be created</source>
        <translation>son dossier ne peut pas être créé</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>accès refusé</translation>
    </message>
    <message>
        <source>it cannot be created or read</source>
        <translation>il ne peut être ni créé ni lu</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>Update Tinkora?</source>
        <translation>Mettre à jour Tinkora&#xa0;?</translation>
    </message>
    <message>
        <source>A new version of tinkora is available.</source>
        <translation>Une nouvelle version de Tinkora est là.</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>ANNULER</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>Opens the page of the new version in your browser.</source>
        <translation>Ouvre la page de la nouvelle version dans ton navigateur.</translation>
    </message>
</context>
<context>
    <name>dependency_dirs</name>
    <message>
        <source>Cannot remove %1 completely.</source>
        <translation>Impossible de supprimer %1 entièrement.</translation>
    </message>
    <message>
        <source>Cannot delete %1: no such directory.</source>
        <translation>Impossible de supprimer %1&#xa0;: ce dossier n&apos;existe pas.</translation>
    </message>
    <message>
        <source>Cannot delete %1: it cannot be renamed, a program may still be using it.</source>
        <translation>Impossible de supprimer %1&#xa0;: il ne peut pas être renommé, un programme l&apos;utilise peut-être encore.</translation>
    </message>
</context>
<context>
    <name>disk_space</name>
    <message>
        <source>%1 bytes</source>
        <translation>%1 octets</translation>
    </message>
    <message>
        <source>%1 kB</source>
        <translation>%1 ko</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 Mo</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 Go</translation>
    </message>
    <message>
        <source>Not enough free space to download %1 on the drive %2: %3 needed, %4 free.</source>
        <translation>Pas assez de place pour télécharger %1 sur le disque %2&#xa0;: il faut %3, il reste %4.</translation>
    </message>
    <message>
        <source>Not enough free space to copy %1 on the drive %2: %3 needed, %4 free.</source>
        <translation>Pas assez de place pour copier %1 sur le disque %2&#xa0;: il faut %3, il reste %4.</translation>
    </message>
    <message>
        <source>Not enough free space to unpack %1 on the drive %2: %3 needed, %4 free.</source>
        <translation>Pas assez de place pour décompresser %1 sur le disque %2&#xa0;: il faut %3, il reste %4.</translation>
    </message>
</context>
<context>
    <name>downloader</name>
    <message>
        <source>Downloading Appengine java SDK..(0%)</source>
        <translation>Téléchargement de App Engine Java SDK..(0&#xa0;%)</translation>
    </message>
    <message>
        <source>Downloading Appengine java SDK.. (%1 %)</source>
        <translation>Téléchargement de App Engine Java SDK.. (%1&#xa0;%)</translation>
    </message>
    <message>
        <source>Downloading Build Files..(0%)</source>
        <translation>Téléchargement des fichiers de compilation..(0&#xa0;%)</translation>
    </message>
    <message>
        <source>Downloading Build Files.. (%1 %)</source>
        <translation>Téléchargement des fichiers de compilation.. (%1&#xa0;%)</translation>
    </message>
    <message>
        <source>Downloading Buildserver Files..(0%)</source>
        <translation>Téléchargement des fichiers du serveur de compilation..(0&#xa0;%)</translation>
    </message>
    <message>
        <source>Downloading Buildserver Files.. (%1 %)</source>
        <translation>Téléchargement des fichiers du serveur de compilation.. (%1&#xa0;%)</translation>
    </message>
    <message>
        <source>%1 could not be downloaded: the server sent a text page (%2) instead of the archive.</source>
        <translation>%1 n&apos;a pas pu être téléchargé&#xa0;: le serveur a envoyé une page de texte (%2) au lieu de l&apos;archive.</translation>
    </message>
    <message>
        <source>%1 failed verification (not the expected file) and was deleted. The installation stopped; &quot;Download&quot; tries again.</source>
        <translation>%1 n&apos;a pas passé la vérification (ce n&apos;est pas le fichier attendu) et a été supprimé. L&apos;installation s&apos;est arrêtée&#xa0;; «&#xa0;Télécharger&#xa0;» réessaie.</translation>
    </message>
    <message>
        <source>%1 failed verification (not the expected file) and was deleted. &quot;Update Tinkora&quot; tries again.</source>
        <translation>%1 n&apos;a pas passé la vérification (ce n&apos;est pas le fichier attendu) et a été supprimé. «&#xa0;Mettre à jour Tinkora&#xa0;» réessaie.</translation>
    </message>
    <message>
        <source>%1 failed verification (not the expected file) and was deleted.</source>
        <translation>%1 n&apos;a pas passé la vérification (ce n&apos;est pas le fichier attendu) et a été supprimé.</translation>
    </message>
    <message>
        <source>%1 could not be saved (it could not be renamed).</source>
        <translation>%1 n&apos;a pas pu être enregistré (il n&apos;a pas pu être renommé).</translation>
    </message>
    <message>
        <source>%1 could not be downloaded: %2.</source>
        <translation>%1 n&apos;a pas pu être téléchargé&#xa0;: %2.</translation>
    </message>
    <message>
        <source>%1 in the kit %2 failed verification (not the expected file).</source>
        <translation>%1 dans le kit %2 n&apos;a pas passé la vérification (ce n&apos;est pas le fichier attendu).</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>Le dossier %1 ne peut pas être créé.</translation>
    </message>
    <message>
        <source>Unpacking Files..</source>
        <translation>Décompression des fichiers..</translation>
    </message>
    <message>
        <source>Starting Tinkora Installation..</source>
        <translation>L&apos;installation de Tinkora commence..</translation>
    </message>
    <message>
        <source>the server answered %1 instead of sending the archive</source>
        <translation>le serveur a répondu %1 au lieu d&apos;envoyer l&apos;archive</translation>
    </message>
    <message>
        <source>the server answered %1 (%2) instead of sending the archive</source>
        <translation>le serveur a répondu %1 (%2) au lieu d&apos;envoyer l&apos;archive</translation>
    </message>
    <message>
        <source>the server sent another part of the file</source>
        <translation>le serveur a envoyé une autre partie du fichier</translation>
    </message>
    <message>
        <source>the file changed on the server</source>
        <translation>le fichier a changé sur le serveur</translation>
    </message>
    <message>
        <source>the server did not state its length</source>
        <translation>le serveur n&apos;a pas indiqué sa taille</translation>
    </message>
    <message>
        <source>the server sent nothing more</source>
        <translation>le serveur n&apos;a plus rien envoyé</translation>
    </message>
    <message>
        <source>the file kept changing on the server</source>
        <translation>le fichier changeait sans cesse sur le serveur</translation>
    </message>
    <message>
        <source>it could not be saved (%1)</source>
        <translation>il n&apos;a pas pu être enregistré (%1)</translation>
    </message>
    <message>
        <source>%1 could not be read back (%2).</source>
        <translation>%1 n&apos;a pas pu être relu (%2).</translation>
    </message>
    <message>
        <source>no connection was made within %1 seconds</source>
        <translation>aucune connexion en %1 secondes</translation>
    </message>
    <message>
        <source>no data arrived for %1 seconds</source>
        <translation>aucune donnée n&apos;est arrivée pendant %1 secondes</translation>
    </message>
    <message>
        <source>The folder %1 is in the way and cannot be removed.</source>
        <translation>Le dossier %1 gêne et ne peut pas être supprimé.</translation>
    </message>
    <message>
        <source>%1 was unpacked but the folder %2 could not be put in place. %3</source>
        <translation>%1 a été décompressé, mais le dossier %2 n&apos;a pas pu être mis en place. %3</translation>
    </message>
    <message>
        <source>%1 was unpacked but could not be deleted (%2).</source>
        <translation>%1 a été décompressé, mais n&apos;a pas pu être supprimé (%2).</translation>
    </message>
    <message>
        <source>about %1 s left</source>
        <translation>environ %1 s restantes</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>environ %1 min restantes</translation>
    </message>
    <message>
        <source>more than a day left</source>
        <translation>plus d&apos;un jour restant</translation>
    </message>
    <message>
        <source>about %1 h left</source>
        <translation>environ %1 h restantes</translation>
    </message>
    <message>
        <source>about %1 h %2 min left</source>
        <translation>environ %1 h %2 min restantes</translation>
    </message>
    <message>
        <source>Archive %1 of %2</source>
        <translation>Archive %1 sur %2</translation>
    </message>
    <message>
        <source>%1 of %2 files unpacked</source>
        <translation>%1 fichiers sur %2 décompressés</translation>
    </message>
    <message>
        <source>%1 files unpacked</source>
        <translation>%1 fichiers décompressés</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>%1 so far</source>
        <translation>%1 pour l&apos;instant</translation>
    </message>
    <message>
        <source>continued from %1</source>
        <translation>repris à partir de %1</translation>
    </message>
    <message>
        <source>waiting for the server</source>
        <translation>en attente du serveur</translation>
    </message>
    <message>
        <source>%1/s</source>
        <translation>%1/s</translation>
    </message>
</context>
<context>
    <name>errors</name>
    <message>
        <source>unknown error</source>
        <translation>erreur inconnue</translation>
    </message>
</context>
<context>
    <name>http_client</name>
    <message>
        <source>The setting caCertificatesFile names %1, which holds no PEM certificate.</source>
        <translation>Le réglage caCertificatesFile indique %1, qui ne contient aucun certificat PEM.</translation>
    </message>
    <message>
        <source>The launcher is quitting.</source>
        <translation>Le programme se ferme.</translation>
    </message>
    <message>
        <source>a redirect to an insecure address was refused</source>
        <translation>une redirection vers une adresse non sûre a été refusée</translation>
    </message>
    <message>
        <source>the connection was refused</source>
        <translation>la connexion a été refusée</translation>
    </message>
    <message>
        <source>the server closed the connection too early</source>
        <translation>le serveur a fermé la connexion trop tôt</translation>
    </message>
    <message>
        <source>the server&apos;s name could not be found</source>
        <translation>le nom du serveur est introuvable</translation>
    </message>
    <message>
        <source>the connection timed out</source>
        <translation>la connexion a pris trop de temps</translation>
    </message>
    <message>
        <source>the request was cancelled</source>
        <translation>la demande a été annulée</translation>
    </message>
    <message>
        <source>the secure connection could not be established</source>
        <translation>la connexion sécurisée n&apos;a pas pu être établie</translation>
    </message>
    <message>
        <source>there were too many redirects</source>
        <translation>il y a eu trop de redirections</translation>
    </message>
    <message>
        <source>the network failed</source>
        <translation>le réseau a échoué</translation>
    </message>
    <message>
        <source>the proxy failed</source>
        <translation>le proxy a échoué</translation>
    </message>
    <message>
        <source>the server&apos;s answer could not be read</source>
        <translation>la réponse du serveur n&apos;a pas pu être lue</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not trusted by this computer (issued by &quot;%1&quot;). If your school filters the web, ask for its certificate and name it in the setting caCertificatesFile.</source>
        <translation>Cet ordinateur ne fait pas confiance au certificat du serveur (émis par «&#xa0;%1&#xa0;»). Si ton école filtre le web, demande son certificat et indique-le dans le réglage caCertificatesFile.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate has expired or is not valid yet (issued by &quot;%1&quot;). Check this computer&apos;s date and time; if they are right, the server&apos;s owner must renew the certificate.</source>
        <translation>Le certificat du serveur a expiré ou n&apos;est pas encore valable (émis par «&#xa0;%1&#xa0;»). Vérifie la date et l&apos;heure de cet ordinateur&#xa0;; si elles sont justes, le propriétaire du serveur doit renouveler le certificat.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is for another name (issued by &quot;%1&quot;). Check the addresses in the settings; if they are right, something on your network answers in the server&apos;s place.</source>
        <translation>Le certificat du serveur est pour un autre nom (émis par «&#xa0;%1&#xa0;»). Vérifie les adresses dans les réglages&#xa0;; si elles sont justes, quelque chose sur ton réseau répond à la place du serveur.</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is not trusted by this computer (issued by &quot;%1&quot;)</source>
        <translation>cet ordinateur ne fait pas confiance au certificat du serveur (émis par «&#xa0;%1&#xa0;»)</translation>
    </message>
    <message>
        <source>the server&apos;s certificate has expired or is not valid yet (issued by &quot;%1&quot;)</source>
        <translation>le certificat du serveur a expiré ou n&apos;est pas encore valable (émis par «&#xa0;%1&#xa0;»)</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is for another name (issued by &quot;%1&quot;)</source>
        <translation>le certificat du serveur est pour un autre nom (émis par «&#xa0;%1&#xa0;»)</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Tinkora Offline is already running.</source>
        <translation>Tinkora Offline est déjà ouvert.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>platform</name>
    <message>
        <source>Cannot start %1: %2</source>
        <translation>Impossible de lancer %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot find the system folder, which holds cmd.exe.</source>
        <translation>Impossible de trouver le dossier du système, qui contient cmd.exe.</translation>
    </message>
    <message>
        <source>Cannot resume the new process %1 (error %2).</source>
        <translation>Impossible de reprendre le nouveau processus %1 (erreur %2).</translation>
    </message>
    <message>
        <source>Cannot start %1: no such program was found on PATH</source>
        <translation>Impossible de lancer %1&#xa0;: ce programme n&apos;est pas dans le PATH</translation>
    </message>
    <message>
        <source>Cannot start %1: no such program was found</source>
        <translation>Impossible de lancer %1&#xa0;: ce programme est introuvable</translation>
    </message>
    <message>
        <source>The netstat line for port %1 names no process identifier: &quot;%2&quot;</source>
        <translation>La ligne de netstat pour le port %1 n&apos;indique aucun identifiant de processus&#xa0;: «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>OpenSSL&apos;s SHA-256 failed.</source>
        <translation>Le SHA-256 d&apos;OpenSSL a échoué.</translation>
    </message>
    <message>
        <source>The system&apos;s SHA-256 failed.</source>
        <translation>Le SHA-256 du système a échoué.</translation>
    </message>
    <message>
        <source>Cannot resolve localhost: %1 (error %2)</source>
        <translation>Impossible de trouver localhost&#xa0;: %1 (erreur %2)</translation>
    </message>
    <message>
        <source>Cannot start Windows Sockets (error %1)</source>
        <translation>Impossible de démarrer Windows Sockets (erreur %1)</translation>
    </message>
    <message>
        <source>The archive %1 cannot be opened: %2.</source>
        <translation>L&apos;archive %1 ne peut pas être ouverte&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The destination of %1 cannot be created: %2.</source>
        <translation>La destination de %1 ne peut pas être créée&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The archive %1 is damaged: %2.</source>
        <translation>L&apos;archive %1 est abîmée&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; of %2 cannot be created: %3.</source>
        <translation>Le dossier «&#xa0;%1&#xa0;» de %2 ne peut pas être créé&#xa0;: %3.</translation>
    </message>
    <message>
        <source>The entry &quot;%1&quot; of %2 is damaged: %3.</source>
        <translation>L&apos;élément «&#xa0;%1&#xa0;» de %2 est abîmé&#xa0;: %3.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; of %2 cannot be written: %3.</source>
        <translation>Le fichier «&#xa0;%1&#xa0;» de %2 ne peut pas être écrit&#xa0;: %3.</translation>
    </message>
</context>
<context>
    <name>preferences</name>
    <message>
        <source>the environment variable %1 is not set</source>
        <translation>la variable d&apos;environnement %1 n&apos;est pas définie</translation>
    </message>
    <message>
        <source>The preference store %1 cannot be read.</source>
        <translation>Le fichier de préférences %1 ne peut pas être lu.</translation>
    </message>
    <message>
        <source>The preference store %1 is not valid JSON; it was left as it is.</source>
        <translation>Le fichier de préférences %1 n&apos;est pas du JSON valide&#xa0;; il a été laissé tel quel.</translation>
    </message>
    <message>
        <source>The preference store is not available on this system.</source>
        <translation>Le fichier de préférences n&apos;est pas disponible sur ce système.</translation>
    </message>
</context>
<context>
    <name>projects</name>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>Le dossier %1 ne peut pas être créé.</translation>
    </message>
    <message>
        <source>The projects in %1 cannot be moved to %2 (%3).</source>
        <translation>Les projets de %1 ne peuvent pas être déplacés vers %2 (%3).</translation>
    </message>
    <message>
        <source>%1 cannot be copied to %2 (%3).</source>
        <translation>%1 ne peut pas être copié vers %2 (%3).</translation>
    </message>
    <message>
        <source>The folder %1 cannot be made private.</source>
        <translation>Le dossier %1 ne peut pas être rendu privé.</translation>
    </message>
    <message>
        <source>The empty projects folder %1 cannot be replaced.</source>
        <translation>Le dossier de projets vide %1 ne peut pas être remplacé.</translation>
    </message>
    <message>
        <source>The backup %1 cannot be given its name.</source>
        <translation>La sauvegarde %1 ne peut pas recevoir son nom.</translation>
    </message>
    <message>
        <source>Your projects are safe. Another projects folder that was in their way was set aside in %1</source>
        <translation>Tes projets sont en sécurité. Un autre dossier de projets qui gênait a été mis de côté dans %1</translation>
    </message>
</context>
<context>
    <name>settings</name>
    <message>
        <source>must be an origin: a scheme and a host with an optional port, nothing more</source>
        <translation>doit être une origine&#xa0;: un schéma et un hôte avec un port facultatif, rien de plus</translation>
    </message>
    <message>
        <source>must use https (plain http only for a loopback host)</source>
        <translation>doit utiliser https (http seulement pour un hôte local)</translation>
    </message>
    <message>
        <source>the settings file %1 cannot be read</source>
        <translation>le fichier de réglages %1 ne peut pas être lu</translation>
    </message>
    <message>
        <source>the kit %1 has no readable settings.json</source>
        <translation>le kit %1 n&apos;a pas de settings.json lisible</translation>
    </message>
    <message>
        <source>the settings file %1 is not a JSON object</source>
        <translation>le fichier de réglages %1 n&apos;est pas un objet JSON</translation>
    </message>
    <message>
        <source>no settings file was found (looked for %1)</source>
        <translation>aucun fichier de réglages n&apos;a été trouvé (cherché&#xa0;: %1)</translation>
    </message>
    <message>
        <source>must be 39 letters and digits</source>
        <translation>doit faire 39 lettres et chiffres</translation>
    </message>
    <message>
        <source>must be 33 letters, digits, hyphens or underscores</source>
        <translation>doit faire 33 lettres, chiffres, tirets ou tirets bas</translation>
    </message>
    <message>
        <source>must be 64 hexadecimal digits</source>
        <translation>doit faire 64 chiffres hexadécimaux</translation>
    </message>
    <message>
        <source>must be five lower-case letters</source>
        <translation>doit faire cinq lettres minuscules</translation>
    </message>
    <message>
        <source>must be all or loopback</source>
        <translation>doit être all ou loopback</translation>
    </message>
    <message>
        <source>must be a language code such as es or pt_BR</source>
        <translation>doit être un code de langue comme es ou pt_BR</translation>
    </message>
    <message>
        <source>The setting %1 is not available: %2.</source>
        <translation>Le réglage %1 n&apos;est pas disponible&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The setting %1 is missing or not a text in %2.</source>
        <translation>Le réglage %1 manque ou n&apos;est pas un texte dans %2.</translation>
    </message>
    <message>
        <source>The setting %1 in %2 %3.</source>
        <translation>Le réglage %1 dans %2 %3.</translation>
    </message>
</context>
<context>
    <name>shared_set</name>
    <message>
        <source>The rights of %1 cannot be set.</source>
        <translation>Les droits de %1 ne peuvent pas être réglés.</translation>
    </message>
    <message>
        <source>This system has no folder for a shared installation.</source>
        <translation>Ce système n&apos;a pas de dossier pour une installation partagée.</translation>
    </message>
    <message>
        <source>The record of the shared installation could not be saved (%1).</source>
        <translation>Le registre de l&apos;installation partagée n&apos;a pas pu être enregistré (%1).</translation>
    </message>
</context>
<context>
    <name>source</name>
    <message>
        <source>The kit %1 is incomplete: %2 is missing.</source>
        <translation>Le kit %1 est incomplet&#xa0;: %2 manque.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2.</source>
        <translation>%1 ne peut pas être lu&#xa0;: %2.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2.</source>
        <translation>%1 ne peut pas être écrit&#xa0;: %2.</translation>
    </message>
</context>
<context>
    <name>starter</name>
    <message>
        <source>1 minute</source>
        <translation>1 minute</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 minutes</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 seconde</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 secondes</translation>
    </message>
    <message>
        <source>The %1 ended abnormally before it opened port %2. &quot;Copy Logs&quot; holds its output.</source>
        <translation>Le %1 s&apos;est arrêté anormalement avant d&apos;ouvrir le port %2. «&#xa0;Copier le journal&#xa0;» contient ce qu&apos;il a écrit.</translation>
    </message>
    <message>
        <source>The %1 ended with exit code %2 before it opened port %3. &quot;Copy Logs&quot; holds its output.</source>
        <translation>Le %1 s&apos;est arrêté avec le code de sortie %2 avant d&apos;ouvrir le port %3. «&#xa0;Copier le journal&#xa0;» contient ce qu&apos;il a écrit.</translation>
    </message>
    <message>
        <source>The %1 did not open port %2 within %3. &quot;Copy Logs&quot; holds its output.</source>
        <translation>Le %1 n&apos;a pas ouvert le port %2 en %3. «&#xa0;Copier le journal&#xa0;» contient ce qu&apos;il a écrit.</translation>
    </message>
    <message>
        <source>The %1 could not be started: %2</source>
        <translation>Le %1 n&apos;a pas pu être lancé&#xa0;: %2</translation>
    </message>
    <message>
        <source>Tinkora Local Instance is running!</source>
        <translation>Tinkora fonctionne sur ton ordinateur&#xa0;!</translation>
    </message>
    <message>
        <source>No web browser could be opened. Open %1 in your browser.</source>
        <translation>Aucun navigateur n&apos;a pu être ouvert. Ouvre %1 dans ton navigateur.</translation>
    </message>
    <message>
        <source>Starting tinkora buildserver..</source>
        <translation>Démarrage du serveur de compilation de Tinkora..</translation>
    </message>
    <message>
        <source>build server</source>
        <translation>serveur de compilation</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>Le dossier %1 ne peut pas être créé.</translation>
    </message>
    <message>
        <source>Your projects are now in %1. This computer&apos;s Tinkora is shared by all its accounts, so your own copy of it was removed to give the space back.</source>
        <translation>Tes projets sont maintenant dans %1. Le Tinkora de cet ordinateur est partagé par tous ses comptes, donc ta propre copie a été supprimée pour libérer de la place.</translation>
    </message>
    <message>
        <source>Your projects are now in %1. This computer&apos;s Tinkora is shared by all its accounts, so your own copy of it is no longer used; part of it could not be removed yet: a program may still be using it.</source>
        <translation>Tes projets sont maintenant dans %1. Le Tinkora de cet ordinateur est partagé par tous ses comptes, donc ta propre copie ne sert plus&#xa0;; une partie n&apos;a pas encore pu être supprimée&#xa0;: un programme l&apos;utilise peut-être encore.</translation>
    </message>
    <message>
        <source>Tinkora was not started, so that it does not run without your projects: %1</source>
        <translation>Tinkora n&apos;a pas été démarré, pour qu&apos;il ne tourne pas sans tes projets&#xa0;: %1</translation>
    </message>
    <message>
        <source>development server</source>
        <translation>serveur de développement</translation>
    </message>
    <message>
        <source>Starting Tinkora..</source>
        <translation>Démarrage de Tinkora..</translation>
    </message>
    <message>
        <source>Tinkora could not be started: %1</source>
        <translation>Tinkora n&apos;a pas pu démarrer&#xa0;: %1</translation>
    </message>
    <message>
        <source>Either a previous buildserver is running or the buildserver port is unavailable, please kill the process using the buildserver port and try again.</source>
        <translation>Un ancien serveur de compilation tourne encore ou son port n&apos;est pas libre. Ferme le programme qui utilise ce port et réessaie.</translation>
    </message>
    <message>
        <source>Port %1 is used by another program, which is not part of Tinkora.</source>
        <translation>Le port %1 est utilisé par un autre programme, qui ne fait pas partie de Tinkora.</translation>
    </message>
    <message>
        <source>Port %1 is used by a program (pid %2), which is not part of Tinkora.</source>
        <translation>Le port %1 est utilisé par un programme (pid %2), qui ne fait pas partie de Tinkora.</translation>
    </message>
    <message>
        <source>Port %1 is used by %2 (pid %3), which is not part of Tinkora.</source>
        <translation>Le port %1 est utilisé par %2 (pid %3), qui ne fait pas partie de Tinkora.</translation>
    </message>
    <message>
        <source>Port %1 is held by the system (pid %2), which Tinkora Offline may not stop. Please free the port and try again.</source>
        <translation>Le port %1 est pris par le système (pid %2), que Tinkora Offline ne peut pas arrêter. Libère le port et réessaie.</translation>
    </message>
    <message>
        <source>Port %1 is held by a program (pid %2), which Tinkora Offline may not stop. Please close it and try again.</source>
        <translation>Le port %1 est pris par un programme (pid %2), que Tinkora Offline ne peut pas arrêter. Ferme-le et réessaie.</translation>
    </message>
    <message>
        <source>Port %1 is held by %2 (pid %3), which Tinkora Offline may not stop. Please close it and try again.</source>
        <translation>Le port %1 est pris par %2 (pid %3), que Tinkora Offline ne peut pas arrêter. Ferme-le et réessaie.</translation>
    </message>
    <message>
        <source>Stopping pid %1 on port %2..</source>
        <translation>Arrêt du pid %1 sur le port %2..</translation>
    </message>
    <message>
        <source>Stopping %1 (pid %2) on port %3..</source>
        <translation>Arrêt de %1 (pid %2) sur le port %3..</translation>
    </message>
    <message>
        <source>Port %1 is held by another program that could not be stopped. Please close it and try again.</source>
        <translation>Le port %1 est pris par un autre programme qui n&apos;a pas pu être arrêté. Ferme-le et réessaie.</translation>
    </message>
    <message>
        <source>Port %1 is held by another program that could not be stopped: process %2. Please close it and try again.</source>
        <translation>Le port %1 est pris par un autre programme qui n&apos;a pas pu être arrêté&#xa0;: le processus %2. Ferme-le et réessaie.</translation>
    </message>
    <message>
        <source>Port %1 is held by another program that could not be stopped: %2 (process %3). Please close it and try again.</source>
        <translation>Le port %1 est pris par un autre programme qui n&apos;a pas pu être arrêté&#xa0;: %2 (processus %3). Ferme-le et réessaie.</translation>
    </message>
    <message>
        <source>Port %1 is reserved by the system: nothing listens there, yet the server may not use it.</source>
        <translation>Le port %1 est réservé par le système&#xa0;: personne ne l&apos;utilise, mais le serveur n&apos;a pas le droit de s&apos;en servir.</translation>
    </message>
    <message>
        <source>Windows keeps ranges of ports for Hyper-V and WSL; &quot;netsh interface ipv4 show excludedportrange protocol=tcp&quot; lists them. Free the port from those ranges and try again.</source>
        <translation>Windows garde des plages de ports pour Hyper-V et WSL&#xa0;; «&#xa0;netsh interface ipv4 show excludedportrange protocol=tcp&#xa0;» les affiche. Sors le port de ces plages et réessaie.</translation>
    </message>
    <message>
        <source>Ports below net.ipv4.ip_unprivileged_port_start (sysctl) are for privileged programs only. Lower it below %1 and try again.</source>
        <translation>Les ports sous net.ipv4.ip_unprivileged_port_start (sysctl) sont réservés aux programmes privilégiés. Descends-le sous %1 et réessaie.</translation>
    </message>
    <message>
        <source>Only privileged programs may use it. Allow the port and try again.</source>
        <translation>Seuls les programmes privilégiés peuvent l&apos;utiliser. Autorise le port et réessaie.</translation>
    </message>
    <message>
        <source>Terminating previous session..</source>
        <translation>Fermeture de la session précédente..</translation>
    </message>
    <message>
        <source>a server it started, pid %1</source>
        <translation>un serveur qu&apos;il a lancé, pid %1</translation>
    </message>
    <message>
        <source>pid %1 on port %2</source>
        <translation>pid %1 sur le port %2</translation>
    </message>
    <message>
        <source>%1, pid %2 on port %3</source>
        <translation>%1, pid %2 sur le port %3</translation>
    </message>
    <message>
        <source>A start of Tinkora is under way, so nothing was deleted. Press &quot;Update Tinkora&quot; again once it has finished.</source>
        <translation>Tinkora est en train de démarrer, donc rien n&apos;a été supprimé. Appuie encore sur «&#xa0;Mettre à jour Tinkora&#xa0;» quand ce sera fini.</translation>
    </message>
    <message>
        <source>Nothing was deleted: Tinkora is still running (%1) and did not end when asked. Close it and press &quot;Update Tinkora&quot; again.</source>
        <translation>Rien n&apos;a été supprimé&#xa0;: Tinkora tourne encore (%1) et ne s&apos;est pas arrêté quand on le lui a demandé. Ferme-le et appuie encore sur «&#xa0;Mettre à jour Tinkora&#xa0;».</translation>
    </message>
</context>
<context>
    <name>upgrader</name>
    <message>
        <source>The answer for %1 cannot be decoded as %2.</source>
        <translation>La réponse pour %1 ne peut pas être lue en %2.</translation>
    </message>
    <message>
        <source>Cannot read %1 from the version service: %2.</source>
        <translation>Impossible de lire %1 depuis le service des versions&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The version text &quot;%1&quot; does not read as a number.</source>
        <translation>Le texte de version «&#xa0;%1&#xa0;» n&apos;est pas un nombre.</translation>
    </message>
    <message>
        <source>Nothing was deleted: your projects could not be kept safe. %1</source>
        <translation>Rien n&apos;a été supprimé&#xa0;: tes projets n&apos;ont pas pu être mis en sécurité. %1</translation>
    </message>
    <message>
        <source>Your projects are kept. A backup of them is in %1</source>
        <translation>Tes projets sont gardés. Une sauvegarde se trouve dans %1</translation>
    </message>
    <message>
        <source>An installation is under way, so nothing was deleted. Press &quot;Update Tinkora&quot; again once it has finished.</source>
        <translation>Une installation est en cours, donc rien n&apos;a été supprimé. Appuie encore sur «&#xa0;Mettre à jour Tinkora&#xa0;» quand elle sera finie.</translation>
    </message>
    <message>
        <source>The folder %1 could not be removed: a program may still be using it. Close that program and press &quot;Update Tinkora&quot; again.</source>
        <translation>Le dossier %1 n&apos;a pas pu être supprimé&#xa0;: un programme l&apos;utilise peut-être encore. Ferme ce programme et appuie encore sur «&#xa0;Mettre à jour Tinkora&#xa0;».</translation>
    </message>
    <message>
        <source>Part of the old folder %1.deleting could not be removed: a program may still be using it. Close that program; &quot;Download&quot; removes the rest.</source>
        <translation>Une partie de l&apos;ancien dossier %1.deleting n&apos;a pas pu être supprimée&#xa0;: un programme l&apos;utilise peut-être encore. Ferme ce programme&#xa0;; «&#xa0;Télécharger&#xa0;» enlève le reste.</translation>
    </message>
    <message>
        <source>Tinkora stays as it is: the new version is not available yet. %1</source>
        <translation>Tinkora reste tel quel&#xa0;: la nouvelle version n&apos;est pas encore disponible. %1</translation>
    </message>
    <message>
        <source>Tinkora Is Up To Date!</source>
        <translation>Tinkora est à jour&#xa0;!</translation>
    </message>
    <message>
        <source>A newer version of Tinkora ( %1 ) is available. This computer&apos;s Tinkora is shared by all its accounts: an administrator updates it with tinkora-offline --install-for-everyone.</source>
        <translation>Une version plus récente de Tinkora ( %1 ) est disponible. Le Tinkora de cet ordinateur est partagé par tous ses comptes&#xa0;: un administrateur le met à jour avec tinkora-offline --install-for-everyone.</translation>
    </message>
    <message>
        <source>No web browser could be opened. Open %1 in your browser.</source>
        <translation>Aucun navigateur n&apos;a pu être ouvert. Ouvre %1 dans ton navigateur.</translation>
    </message>
    <message>
        <source>The installed version of Tinkora is unknown, so nothing was deleted. Version %1 is available: press &quot;Update Tinkora&quot; again to replace the installation with it.</source>
        <translation>On ne sait pas quelle version de Tinkora est installée, donc rien n&apos;a été supprimé. La version %1 est disponible&#xa0;: appuie encore sur «&#xa0;Mettre à jour Tinkora&#xa0;» pour remplacer l&apos;installation par celle-ci.</translation>
    </message>
    <message>
        <source>A new version is available ( %1 )!</source>
        <translation>Une nouvelle version est disponible ( %1 )&#xa0;!</translation>
    </message>
</context>
<context>
    <name>util</name>
    <message>
        <source>The environment variable %1 is not set.</source>
        <translation>La variable d&apos;environnement %1 n&apos;est pas définie.</translation>
    </message>
    <message>
        <source>The environment variable %1 is not an absolute path.</source>
        <translation>La variable d&apos;environnement %1 n&apos;est pas un chemin complet.</translation>
    </message>
    <message>
        <source>This system has no application directory: only Windows, macOS and Linux are supported.</source>
        <translation>Ce système n&apos;a pas de dossier d&apos;application&#xa0;: seuls Windows, macOS et Linux sont pris en charge.</translation>
    </message>
    <message>
        <source>Cannot tell whether %1 exists: %2.</source>
        <translation>Impossible de savoir si %1 existe&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The folder %1 could not be renamed to %2: %3.</source>
        <translation>Le dossier %1 n&apos;a pas pu être renommé en %2&#xa0;: %3.</translation>
    </message>
</context>
</TS>
