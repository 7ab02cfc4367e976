<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CircularSpinner</name>
    <message>
        <source>Busy</source>
        <translation>Beschäftigt</translation>
    </message>
</context>
<context>
    <name>MyHomePage</name>
    <message>
        <source>Tinkora logo</source>
        <translation>Tinkora-Logo</translation>
    </message>
    <message>
        <source>Welcome to Tinkora Offline!</source>
        <translation>Willkommen bei Tinkora Offline!</translation>
    </message>
    <message>
        <source>Update Tinkora</source>
        <translation>Tinkora aktualisieren</translation>
    </message>
    <message>
        <source>Downloading Tinkora Offline Dependencies..</source>
        <translation>Lade, was Tinkora Offline braucht..</translation>
    </message>
    <message>
        <source>Download progress</source>
        <translation>Fortschritt des Downloads</translation>
    </message>
    <message>
        <source>Starting Tinkora..</source>
        <translation>Tinkora startet..</translation>
    </message>
    <message>
        <source>Copy Logs</source>
        <translation>Protokoll kopieren</translation>
    </message>
    <message>
        <source>Close Instance</source>
        <translation>Tinkora beenden</translation>
    </message>
    <message>
        <source>Stop Program</source>
        <translation>Programm beenden</translation>
    </message>
    <message>
        <source>Logs copied to clipboard!</source>
        <translation>Protokoll in die Zwischenablage kopiert!</translation>
    </message>
    <message>
        <source>Looking for a newer version of Tinkora..</source>
        <translation>Suche nach einer neueren Version von Tinkora..</translation>
    </message>
    <message>
        <source>Downloading the new version of Tinkora..</source>
        <translation>Die neue Version von Tinkora wird geladen..</translation>
    </message>
    <message>
        <source>Stopping Tinkora and removing its old dependencies..</source>
        <translation>Tinkora wird beendet und alte Dateien werden entfernt..</translation>
    </message>
    <message>
        <source>Please click the following button to start tinkora.</source>
        <translation>Klicke unten auf den Knopf, um Tinkora zu starten.</translation>
    </message>
    <message>
        <source>Please download tinkora dependencies to get started.</source>
        <translation>Lade zuerst herunter, was Tinkora braucht.</translation>
    </message>
    <message>
        <source>Start Tinkora</source>
        <translation>Tinkora starten</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Open Tinkora</source>
        <translation>Tinkora öffnen</translation>
    </message>
    <message>
        <source>Looks for a newer version of what Tinkora needs and installs it.</source>
        <translation>Sucht eine neuere Version von dem, was Tinkora braucht, und installiert sie.</translation>
    </message>
    <message>
        <source>Opens Tinkora in your browser again.</source>
        <translation>Öffnet Tinkora wieder in deinem Browser.</translation>
    </message>
    <message>
        <source>Copies what Tinkora&apos;s servers wrote, to paste into a message asking for help.</source>
        <translation>Kopiert, was die Server von Tinkora geschrieben haben, zum Einfügen in eine Nachricht, in der du um Hilfe bittest.</translation>
    </message>
    <message>
        <source>Stops Tinkora on this computer.</source>
        <translation>Beendet Tinkora auf diesem Computer.</translation>
    </message>
    <message>
        <source>Stops the other program that holds the port Tinkora needs.</source>
        <translation>Beendet das andere Programm, das den Port belegt, den Tinkora braucht.</translation>
    </message>
    <message>
        <source>Starts Tinkora on this computer and opens it in your browser.</source>
        <translation>Startet Tinkora auf diesem Computer und öffnet es in deinem Browser.</translation>
    </message>
    <message>
        <source>Downloads and installs what Tinkora needs on this computer.</source>
        <translation>Lädt herunter und installiert auf diesem Computer, was Tinkora braucht.</translation>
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
        <translation>Tinkora Offline kann nicht starten: Die Sperrdatei %1, die einen zweiten Start im selben Ordner verhindert, kann nicht angelegt werden (%2).</translation>
    </message>
    <message>
        <source>no folder can be found for it</source>
        <translation>kein Ordner dafür gefunden</translation>
    </message>
    <message>
        <source>its folder cannot be created</source>
        <translation>sein Ordner kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>keine Berechtigung</translation>
    </message>
    <message>
        <source>it cannot be created or read</source>
        <translation>sie kann weder angelegt noch gelesen werden</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>Update Tinkora?</source>
        <translation>Tinkora aktualisieren?</translation>
    </message>
    <message>
        <source>A new version of tinkora is available.</source>
        <translation>Es gibt eine neue Version von Tinkora.</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>ABBRECHEN</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Opens the page of the new version in your browser.</source>
        <translation>Öffnet die Seite der neuen Version in deinem Browser.</translation>
    </message>
</context>
<context>
    <name>dependency_dirs</name>
    <message>
        <source>Cannot remove %1 completely.</source>
        <translation>%1 kann nicht ganz gelöscht werden.</translation>
    </message>
    <message>
        <source>Cannot delete %1: no such directory.</source>
        <translation>%1 kann nicht gelöscht werden: Diesen Ordner gibt es nicht.</translation>
    </message>
    <message>
        <source>Cannot delete %1: it cannot be renamed, a program may still be using it.</source>
        <translation>%1 kann nicht gelöscht werden: Der Name lässt sich nicht ändern, vielleicht benutzt ein Programm den Ordner noch.</translation>
    </message>
</context>
<context>
    <name>disk_space</name>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
    </message>
    <message>
        <source>%1 kB</source>
        <translation>%1 kB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>Not enough free space to download %1 on the drive %2: %3 needed, %4 free.</source>
        <translation>Nicht genug Platz, um %1 auf dem Laufwerk %2 herunterzuladen: %3 nötig, %4 frei.</translation>
    </message>
    <message>
        <source>Not enough free space to copy %1 on the drive %2: %3 needed, %4 free.</source>
        <translation>Nicht genug Platz, um %1 auf das Laufwerk %2 zu kopieren: %3 nötig, %4 frei.</translation>
    </message>
    <message>
        <source>Not enough free space to unpack %1 on the drive %2: %3 needed, %4 free.</source>
        <translation>Nicht genug Platz, um %1 auf dem Laufwerk %2 zu entpacken: %3 nötig, %4 frei.</translation>
    </message>
</context>
<context>
    <name>downloader</name>
    <message>
        <source>Downloading Appengine java SDK..(0%)</source>
        <translation>App Engine Java SDK wird geladen..(0 %)</translation>
    </message>
    <message>
        <source>Downloading Appengine java SDK.. (%1 %)</source>
        <translation>App Engine Java SDK wird geladen.. (%1 %)</translation>
    </message>
    <message>
        <source>Downloading Build Files..(0%)</source>
        <translation>Build-Dateien werden geladen..(0 %)</translation>
    </message>
    <message>
        <source>Downloading Build Files.. (%1 %)</source>
        <translation>Build-Dateien werden geladen.. (%1 %)</translation>
    </message>
    <message>
        <source>Downloading Buildserver Files..(0%)</source>
        <translation>Dateien des Build-Servers werden geladen..(0 %)</translation>
    </message>
    <message>
        <source>Downloading Buildserver Files.. (%1 %)</source>
        <translation>Dateien des Build-Servers werden geladen.. (%1 %)</translation>
    </message>
    <message>
        <source>%1 could not be downloaded: the server sent a text page (%2) instead of the archive.</source>
        <translation>%1 konnte nicht geladen werden: Der Server hat eine Textseite (%2) statt des Archivs geschickt.</translation>
    </message>
    <message>
        <source>%1 failed verification (not the expected file) and was deleted. The installation stopped; &quot;Download&quot; tries again.</source>
        <translation>%1 hat die Prüfung nicht bestanden (nicht die erwartete Datei) und wurde gelöscht. Die Installation wurde angehalten; „Herunterladen“ versucht es noch einmal.</translation>
    </message>
    <message>
        <source>%1 failed verification (not the expected file) and was deleted. &quot;Update Tinkora&quot; tries again.</source>
        <translation>%1 hat die Prüfung nicht bestanden (nicht die erwartete Datei) und wurde gelöscht. „Tinkora aktualisieren“ versucht es noch einmal.</translation>
    </message>
    <message>
        <source>%1 failed verification (not the expected file) and was deleted.</source>
        <translation>%1 hat die Prüfung nicht bestanden (nicht die erwartete Datei) und wurde gelöscht.</translation>
    </message>
    <message>
        <source>%1 could not be saved (it could not be renamed).</source>
        <translation>%1 konnte nicht gespeichert werden (der Name ließ sich nicht ändern).</translation>
    </message>
    <message>
        <source>%1 could not be downloaded: %2.</source>
        <translation>%1 konnte nicht geladen werden: %2.</translation>
    </message>
    <message>
        <source>%1 in the kit %2 failed verification (not the expected file).</source>
        <translation>%1 im Kit %2 hat die Prüfung nicht bestanden (nicht die erwartete Datei).</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>Der Ordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Unpacking Files..</source>
        <translation>Dateien werden entpackt..</translation>
    </message>
    <message>
        <source>Starting Tinkora Installation..</source>
        <translation>Tinkora wird installiert..</translation>
    </message>
    <message>
        <source>the server answered %1 instead of sending the archive</source>
        <translation>der Server hat mit %1 geantwortet, statt das Archiv zu schicken</translation>
    </message>
    <message>
        <source>the server answered %1 (%2) instead of sending the archive</source>
        <translation>der Server hat mit %1 (%2) geantwortet, statt das Archiv zu schicken</translation>
    </message>
    <message>
        <source>the server sent another part of the file</source>
        <translation>der Server hat einen anderen Teil der Datei geschickt</translation>
    </message>
    <message>
        <source>the file changed on the server</source>
        <translation>die Datei hat sich auf dem Server geändert</translation>
    </message>
    <message>
        <source>the server did not state its length</source>
        <translation>der Server hat die Größe nicht genannt</translation>
    </message>
    <message>
        <source>the server sent nothing more</source>
        <translation>der Server hat nichts mehr geschickt</translation>
    </message>
    <message>
        <source>the file kept changing on the server</source>
        <translation>die Datei hat sich auf dem Server immer wieder geändert</translation>
    </message>
    <message>
        <source>it could not be saved (%1)</source>
        <translation>sie konnte nicht gespeichert werden (%1)</translation>
    </message>
    <message>
        <source>%1 could not be read back (%2).</source>
        <translation>%1 konnte nicht wieder gelesen werden (%2).</translation>
    </message>
    <message>
        <source>no connection was made within %1 seconds</source>
        <translation>in %1 Sekunden kam keine Verbindung zustande</translation>
    </message>
    <message>
        <source>no data arrived for %1 seconds</source>
        <translation>%1 Sekunden lang kamen keine Daten an</translation>
    </message>
    <message>
        <source>The folder %1 is in the way and cannot be removed.</source>
        <translation>Der Ordner %1 ist im Weg und kann nicht entfernt werden.</translation>
    </message>
    <message>
        <source>%1 was unpacked but the folder %2 could not be put in place. %3</source>
        <translation>%1 wurde entpackt, aber der Ordner %2 konnte nicht an seinen Platz gebracht werden. %3</translation>
    </message>
    <message>
        <source>%1 was unpacked but could not be deleted (%2).</source>
        <translation>%1 wurde entpackt, konnte aber nicht gelöscht werden (%2).</translation>
    </message>
    <message>
        <source>about %1 s left</source>
        <translation>noch etwa %1 Sek.</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>noch etwa %1 Min.</translation>
    </message>
    <message>
        <source>more than a day left</source>
        <translation>noch mehr als ein Tag</translation>
    </message>
    <message>
        <source>about %1 h left</source>
        <translation>noch etwa %1 Std.</translation>
    </message>
    <message>
        <source>about %1 h %2 min left</source>
        <translation>noch etwa %1 Std. %2 Min.</translation>
    </message>
    <message>
        <source>Archive %1 of %2</source>
        <translation>Archiv %1 von %2</translation>
    </message>
    <message>
        <source>%1 of %2 files unpacked</source>
        <translation>%1 von %2 Dateien entpackt</translation>
    </message>
    <message>
        <source>%1 files unpacked</source>
        <translation>%1 Dateien entpackt</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>%1 so far</source>
        <translation>%1 bisher</translation>
    </message>
    <message>
        <source>continued from %1</source>
        <translation>fortgesetzt ab %1</translation>
    </message>
    <message>
        <source>waiting for the server</source>
        <translation>warte auf den Server</translation>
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
        <translation>unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>http_client</name>
    <message>
        <source>The setting caCertificatesFile names %1, which holds no PEM certificate.</source>
        <translation>Die Einstellung caCertificatesFile nennt %1, aber darin ist kein PEM-Zertifikat.</translation>
    </message>
    <message>
        <source>The launcher is quitting.</source>
        <translation>Das Programm wird beendet.</translation>
    </message>
    <message>
        <source>a redirect to an insecure address was refused</source>
        <translation>eine Umleitung zu einer unsicheren Adresse wurde abgelehnt</translation>
    </message>
    <message>
        <source>the connection was refused</source>
        <translation>die Verbindung wurde abgelehnt</translation>
    </message>
    <message>
        <source>the server closed the connection too early</source>
        <translation>der Server hat die Verbindung zu früh beendet</translation>
    </message>
    <message>
        <source>the server&apos;s name could not be found</source>
        <translation>der Name des Servers wurde nicht gefunden</translation>
    </message>
    <message>
        <source>the connection timed out</source>
        <translation>die Verbindung hat zu lange gedauert</translation>
    </message>
    <message>
        <source>the request was cancelled</source>
        <translation>die Anfrage wurde abgebrochen</translation>
    </message>
    <message>
        <source>the secure connection could not be established</source>
        <translation>die sichere Verbindung kam nicht zustande</translation>
    </message>
    <message>
        <source>there were too many redirects</source>
        <translation>es gab zu viele Umleitungen</translation>
    </message>
    <message>
        <source>the network failed</source>
        <translation>das Netzwerk hat versagt</translation>
    </message>
    <message>
        <source>the proxy failed</source>
        <translation>der Proxy hat versagt</translation>
    </message>
    <message>
        <source>the server&apos;s answer could not be read</source>
        <translation>die Antwort des Servers konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not trusted by this computer (issued by &quot;%1&quot;). If your school filters the web, ask for its certificate and name it in the setting caCertificatesFile.</source>
        <translation>Dieser Computer vertraut dem Zertifikat des Servers nicht (ausgestellt von „%1“). Wenn deine Schule das Internet filtert, frag nach ihrem Zertifikat und trag es in der Einstellung caCertificatesFile ein.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate has expired or is not valid yet (issued by &quot;%1&quot;). Check this computer&apos;s date and time; if they are right, the server&apos;s owner must renew the certificate.</source>
        <translation>Das Zertifikat des Servers ist abgelaufen oder noch nicht gültig (ausgestellt von „%1“). Prüfe Datum und Uhrzeit dieses Computers; wenn sie stimmen, muss der Betreiber des Servers das Zertifikat erneuern.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is for another name (issued by &quot;%1&quot;). Check the addresses in the settings; if they are right, something on your network answers in the server&apos;s place.</source>
        <translation>Das Zertifikat des Servers gilt für einen anderen Namen (ausgestellt von „%1“). Prüfe die Adressen in den Einstellungen; wenn sie stimmen, antwortet etwas in deinem Netzwerk an Stelle des Servers.</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is not trusted by this computer (issued by &quot;%1&quot;)</source>
        <translation>dieser Computer vertraut dem Zertifikat des Servers nicht (ausgestellt von „%1“)</translation>
    </message>
    <message>
        <source>the server&apos;s certificate has expired or is not valid yet (issued by &quot;%1&quot;)</source>
        <translation>das Zertifikat des Servers ist abgelaufen oder noch nicht gültig (ausgestellt von „%1“)</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is for another name (issued by &quot;%1&quot;)</source>
        <translation>das Zertifikat des Servers gilt für einen anderen Namen (ausgestellt von „%1“)</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Tinkora Offline is already running.</source>
        <translation>Tinkora Offline läuft schon.</translation>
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
        <translation>%1 kann nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>Cannot find the system folder, which holds cmd.exe.</source>
        <translation>Der Systemordner mit cmd.exe wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Cannot resume the new process %1 (error %2).</source>
        <translation>Der neue Prozess %1 kann nicht fortgesetzt werden (Fehler %2).</translation>
    </message>
    <message>
        <source>Cannot start %1: no such program was found on PATH</source>
        <translation>%1 kann nicht gestartet werden: Das Programm ist nicht im PATH</translation>
    </message>
    <message>
        <source>Cannot start %1: no such program was found</source>
        <translation>%1 kann nicht gestartet werden: Das Programm wurde nicht gefunden</translation>
    </message>
    <message>
        <source>The netstat line for port %1 names no process identifier: &quot;%2&quot;</source>
        <translation>Die netstat-Zeile für Port %1 nennt keine Prozessnummer: „%2“</translation>
    </message>
    <message>
        <source>OpenSSL&apos;s SHA-256 failed.</source>
        <translation>SHA-256 von OpenSSL ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The system&apos;s SHA-256 failed.</source>
        <translation>SHA-256 des Systems ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Cannot resolve localhost: %1 (error %2)</source>
        <translation>localhost wurde nicht gefunden: %1 (Fehler %2)</translation>
    </message>
    <message>
        <source>Cannot start Windows Sockets (error %1)</source>
        <translation>Windows Sockets kann nicht gestartet werden (Fehler %1)</translation>
    </message>
    <message>
        <source>The archive %1 cannot be opened: %2.</source>
        <translation>Das Archiv %1 kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>The destination of %1 cannot be created: %2.</source>
        <translation>Das Ziel für %1 kann nicht angelegt werden: %2.</translation>
    </message>
    <message>
        <source>The archive %1 is damaged: %2.</source>
        <translation>Das Archiv %1 ist beschädigt: %2.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; of %2 cannot be created: %3.</source>
        <translation>Der Ordner „%1“ aus %2 kann nicht angelegt werden: %3.</translation>
    </message>
    <message>
        <source>The entry &quot;%1&quot; of %2 is damaged: %3.</source>
        <translation>Der Eintrag „%1“ in %2 ist beschädigt: %3.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; of %2 cannot be written: %3.</source>
        <translation>Die Datei „%1“ aus %2 kann nicht geschrieben werden: %3.</translation>
    </message>
</context>
<context>
    <name>preferences</name>
    <message>
        <source>the environment variable %1 is not set</source>
        <translation>die Umgebungsvariable %1 ist nicht gesetzt</translation>
    </message>
    <message>
        <source>The preference store %1 cannot be read.</source>
        <translation>Die Einstellungsdatei %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The preference store %1 is not valid JSON; it was left as it is.</source>
        <translation>Die Einstellungsdatei %1 ist kein gültiges JSON; sie bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>The preference store is not available on this system.</source>
        <translation>Die Einstellungsdatei gibt es auf diesem System nicht.</translation>
    </message>
</context>
<context>
    <name>projects</name>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>Der Ordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The projects in %1 cannot be moved to %2 (%3).</source>
        <translation>Die Projekte in %1 können nicht nach %2 verschoben werden (%3).</translation>
    </message>
    <message>
        <source>%1 cannot be copied to %2 (%3).</source>
        <translation>%1 kann nicht nach %2 kopiert werden (%3).</translation>
    </message>
    <message>
        <source>The folder %1 cannot be made private.</source>
        <translation>Der Ordner %1 kann nicht privat gemacht werden.</translation>
    </message>
    <message>
        <source>The empty projects folder %1 cannot be replaced.</source>
        <translation>Der leere Projektordner %1 kann nicht ersetzt werden.</translation>
    </message>
    <message>
        <source>The backup %1 cannot be given its name.</source>
        <translation>Die Sicherung %1 kann ihren Namen nicht bekommen.</translation>
    </message>
    <message>
        <source>Your projects are safe. Another projects folder that was in their way was set aside in %1</source>
        <translation>Deine Projekte sind sicher. Ein anderer Projektordner, der im Weg war, wurde nach %1 gelegt</translation>
    </message>
</context>
<context>
    <name>settings</name>
    <message>
        <source>must be an origin: a scheme and a host with an optional port, nothing more</source>
        <translation>muss ein Ursprung sein: ein Schema und ein Host mit optionalem Port, sonst nichts</translation>
    </message>
    <message>
        <source>must use https (plain http only for a loopback host)</source>
        <translation>muss https verwenden (http nur für einen lokalen Host)</translation>
    </message>
    <message>
        <source>the settings file %1 cannot be read</source>
        <translation>die Einstellungsdatei %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>the kit %1 has no readable settings.json</source>
        <translation>das Kit %1 hat keine lesbare settings.json</translation>
    </message>
    <message>
        <source>the settings file %1 is not a JSON object</source>
        <translation>die Einstellungsdatei %1 ist kein JSON-Objekt</translation>
    </message>
    <message>
        <source>no settings file was found (looked for %1)</source>
        <translation>keine Einstellungsdatei gefunden (gesucht: %1)</translation>
    </message>
    <message>
        <source>must be 39 letters and digits</source>
        <translation>muss aus 39 Buchstaben und Ziffern bestehen</translation>
    </message>
    <message>
        <source>must be 33 letters, digits, hyphens or underscores</source>
        <translation>muss aus 33 Buchstaben, Ziffern, Bindestrichen oder Unterstrichen bestehen</translation>
    </message>
    <message>
        <source>must be 64 hexadecimal digits</source>
        <translation>muss aus 64 Hexadezimalziffern bestehen</translation>
    </message>
    <message>
        <source>must be five lower-case letters</source>
        <translation>muss aus fünf Kleinbuchstaben bestehen</translation>
    </message>
    <message>
        <source>must be all or loopback</source>
        <translation>muss all oder loopback sein</translation>
    </message>
    <message>
        <source>must be a language code such as es or pt_BR</source>
        <translation>muss ein Sprachcode wie es oder pt_BR sein</translation>
    </message>
    <message>
        <source>The setting %1 is not available: %2.</source>
        <translation>Die Einstellung %1 ist nicht verfügbar: %2.</translation>
    </message>
    <message>
        <source>The setting %1 is missing or not a text in %2.</source>
        <translation>Die Einstellung %1 fehlt in %2 oder ist kein Text.</translation>
    </message>
    <message>
        <source>The setting %1 in %2 %3.</source>
        <translation>Die Einstellung %1 in %2 %3.</translation>
    </message>
</context>
<context>
    <name>shared_set</name>
    <message>
        <source>The rights of %1 cannot be set.</source>
        <translation>Die Rechte von %1 können nicht gesetzt werden.</translation>
    </message>
    <message>
        <source>This system has no folder for a shared installation.</source>
        <translation>Dieses System hat keinen Ordner für eine gemeinsame Installation.</translation>
    </message>
    <message>
        <source>The record of the shared installation could not be saved (%1).</source>
        <translation>Der Eintrag der gemeinsamen Installation konnte nicht gespeichert werden (%1).</translation>
    </message>
</context>
<context>
    <name>source</name>
    <message>
        <source>The kit %1 is incomplete: %2 is missing.</source>
        <translation>Das Kit %1 ist unvollständig: %2 fehlt.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2.</source>
        <translation>%1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2.</source>
        <translation>%1 kann nicht geschrieben werden: %2.</translation>
    </message>
</context>
<context>
    <name>starter</name>
    <message>
        <source>1 minute</source>
        <translation>1 Minute</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 Minuten</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 Sekunde</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 Sekunden</translation>
    </message>
    <message>
        <source>The %1 ended abnormally before it opened port %2. &quot;Copy Logs&quot; holds its output.</source>
        <translation>Der %1 ist unerwartet beendet worden, bevor er Port %2 geöffnet hat. „Protokoll kopieren“ enthält seine Ausgabe.</translation>
    </message>
    <message>
        <source>The %1 ended with exit code %2 before it opened port %3. &quot;Copy Logs&quot; holds its output.</source>
        <translation>Der %1 hat mit dem Exit-Code %2 geendet, bevor er Port %3 geöffnet hat. „Protokoll kopieren“ enthält seine Ausgabe.</translation>
    </message>
    <message>
        <source>The %1 did not open port %2 within %3. &quot;Copy Logs&quot; holds its output.</source>
        <translation>Der %1 hat Port %2 nicht innerhalb von %3 geöffnet. „Protokoll kopieren“ enthält seine Ausgabe.</translation>
    </message>
    <message>
        <source>The %1 could not be started: %2</source>
        <translation>Der %1 konnte nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>Tinkora Local Instance is running!</source>
        <translation>Tinkora läuft jetzt auf deinem Computer!</translation>
    </message>
    <message>
        <source>No web browser could be opened. Open %1 in your browser.</source>
        <translation>Es konnte kein Browser geöffnet werden. Öffne %1 in deinem Browser.</translation>
    </message>
    <message>
        <source>Starting tinkora buildserver..</source>
        <translation>Der Build-Server von Tinkora startet..</translation>
    </message>
    <message>
        <source>build server</source>
        <translation>Build-Server</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>Der Ordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Your projects are now in %1. This computer&apos;s Tinkora is shared by all its accounts, so your own copy of it was removed to give the space back.</source>
        <translation>Deine Projekte sind jetzt in %1. Das Tinkora dieses Computers teilen sich alle Konten, darum wurde deine eigene Kopie gelöscht, um Platz zu schaffen.</translation>
    </message>
    <message>
        <source>Your projects are now in %1. This computer&apos;s Tinkora is shared by all its accounts, so your own copy of it is no longer used; part of it could not be removed yet: a program may still be using it.</source>
        <translation>Deine Projekte sind jetzt in %1. Das Tinkora dieses Computers teilen sich alle Konten, darum wird deine eigene Kopie nicht mehr benutzt; ein Teil davon ließ sich noch nicht löschen: Vielleicht benutzt ihn noch ein Programm.</translation>
    </message>
    <message>
        <source>Tinkora was not started, so that it does not run without your projects: %1</source>
        <translation>Tinkora wurde nicht gestartet, damit es nicht ohne deine Projekte läuft: %1</translation>
    </message>
    <message>
        <source>development server</source>
        <translation>Entwicklungsserver</translation>
    </message>
    <message>
        <source>Starting Tinkora..</source>
        <translation>Tinkora startet..</translation>
    </message>
    <message>
        <source>Tinkora could not be started: %1</source>
        <translation>Tinkora konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>Either a previous buildserver is running or the buildserver port is unavailable, please kill the process using the buildserver port and try again.</source>
        <translation>Ein früherer Build-Server läuft noch oder sein Port ist nicht frei. Beende das Programm, das diesen Port benutzt, und versuche es noch einmal.</translation>
    </message>
    <message>
        <source>Port %1 is used by another program, which is not part of Tinkora.</source>
        <translation>Port %1 wird von einem anderen Programm benutzt, das nicht zu Tinkora gehört.</translation>
    </message>
    <message>
        <source>Port %1 is used by a program (pid %2), which is not part of Tinkora.</source>
        <translation>Port %1 wird von einem Programm (PID %2) benutzt, das nicht zu Tinkora gehört.</translation>
    </message>
    <message>
        <source>Port %1 is used by %2 (pid %3), which is not part of Tinkora.</source>
        <translation>Port %1 wird von %2 (PID %3) benutzt, das nicht zu Tinkora gehört.</translation>
    </message>
    <message>
        <source>Port %1 is held by the system (pid %2), which Tinkora Offline may not stop. Please free the port and try again.</source>
        <translation>Port %1 ist vom System belegt (PID %2), das Tinkora Offline nicht beenden darf. Gib den Port frei und versuche es noch einmal.</translation>
    </message>
    <message>
        <source>Port %1 is held by a program (pid %2), which Tinkora Offline may not stop. Please close it and try again.</source>
        <translation>Port %1 ist von einem Programm belegt (PID %2), das Tinkora Offline nicht beenden darf. Schließe es und versuche es noch einmal.</translation>
    </message>
    <message>
        <source>Port %1 is held by %2 (pid %3), which Tinkora Offline may not stop. Please close it and try again.</source>
        <translation>Port %1 ist von %2 belegt (PID %3), das Tinkora Offline nicht beenden darf. Schließe es und versuche es noch einmal.</translation>
    </message>
    <message>
        <source>Stopping pid %1 on port %2..</source>
        <translation>PID %1 auf Port %2 wird beendet..</translation>
    </message>
    <message>
        <source>Stopping %1 (pid %2) on port %3..</source>
        <translation>%1 (PID %2) auf Port %3 wird beendet..</translation>
    </message>
    <message>
        <source>Port %1 is held by another program that could not be stopped. Please close it and try again.</source>
        <translation>Port %1 ist von einem anderen Programm belegt, das nicht beendet werden konnte. Schließe es und versuche es noch einmal.</translation>
    </message>
    <message>
        <source>Port %1 is held by another program that could not be stopped: process %2. Please close it and try again.</source>
        <translation>Port %1 ist von einem anderen Programm belegt, das nicht beendet werden konnte: Prozess %2. Schließe es und versuche es noch einmal.</translation>
    </message>
    <message>
        <source>Port %1 is held by another program that could not be stopped: %2 (process %3). Please close it and try again.</source>
        <translation>Port %1 ist von einem anderen Programm belegt, das nicht beendet werden konnte: %2 (Prozess %3). Schließe es und versuche es noch einmal.</translation>
    </message>
    <message>
        <source>Port %1 is reserved by the system: nothing listens there, yet the server may not use it.</source>
        <translation>Port %1 ist vom System reserviert: Niemand benutzt ihn, aber der Server darf ihn nicht verwenden.</translation>
    </message>
    <message>
        <source>Windows keeps ranges of ports for Hyper-V and WSL; &quot;netsh interface ipv4 show excludedportrange protocol=tcp&quot; lists them. Free the port from those ranges and try again.</source>
        <translation>Windows hält Portbereiche für Hyper-V und WSL frei; „netsh interface ipv4 show excludedportrange protocol=tcp“ zeigt sie. Nimm den Port aus diesen Bereichen heraus und versuche es noch einmal.</translation>
    </message>
    <message>
        <source>Ports below net.ipv4.ip_unprivileged_port_start (sysctl) are for privileged programs only. Lower it below %1 and try again.</source>
        <translation>Ports unter net.ipv4.ip_unprivileged_port_start (sysctl) sind nur für privilegierte Programme. Setze den Wert unter %1 und versuche es noch einmal.</translation>
    </message>
    <message>
        <source>Only privileged programs may use it. Allow the port and try again.</source>
        <translation>Nur privilegierte Programme dürfen ihn benutzen. Gib den Port frei und versuche es noch einmal.</translation>
    </message>
    <message>
        <source>Terminating previous session..</source>
        <translation>Die vorige Sitzung wird beendet..</translation>
    </message>
    <message>
        <source>a server it started, pid %1</source>
        <translation>ein Server, den es gestartet hat, PID %1</translation>
    </message>
    <message>
        <source>pid %1 on port %2</source>
        <translation>PID %1 auf Port %2</translation>
    </message>
    <message>
        <source>%1, pid %2 on port %3</source>
        <translation>%1, PID %2 auf Port %3</translation>
    </message>
    <message>
        <source>A start of Tinkora is under way, so nothing was deleted. Press &quot;Update Tinkora&quot; again once it has finished.</source>
        <translation>Tinkora startet gerade, darum wurde nichts gelöscht. Drücke noch einmal „Tinkora aktualisieren“, wenn der Start fertig ist.</translation>
    </message>
    <message>
        <source>Nothing was deleted: Tinkora is still running (%1) and did not end when asked. Close it and press &quot;Update Tinkora&quot; again.</source>
        <translation>Nichts wurde gelöscht: Tinkora läuft noch (%1) und hat sich auf Bitten nicht beendet. Schließe es und drücke noch einmal „Tinkora aktualisieren“.</translation>
    </message>
</context>
<context>
    <name>upgrader</name>
    <message>
        <source>The answer for %1 cannot be decoded as %2.</source>
        <translation>Die Antwort für %1 kann nicht als %2 gelesen werden.</translation>
    </message>
    <message>
        <source>Cannot read %1 from the version service: %2.</source>
        <translation>%1 kann nicht vom Versionsdienst gelesen werden: %2.</translation>
    </message>
    <message>
        <source>The version text &quot;%1&quot; does not read as a number.</source>
        <translation>Der Versionstext „%1“ ist keine Zahl.</translation>
    </message>
    <message>
        <source>Nothing was deleted: your projects could not be kept safe. %1</source>
        <translation>Nichts wurde gelöscht: Deine Projekte konnten nicht in Sicherheit gebracht werden. %1</translation>
    </message>
    <message>
        <source>Your projects are kept. A backup of them is in %1</source>
        <translation>Deine Projekte bleiben erhalten. Eine Sicherung liegt in %1</translation>
    </message>
    <message>
        <source>An installation is under way, so nothing was deleted. Press &quot;Update Tinkora&quot; again once it has finished.</source>
        <translation>Eine Installation läuft gerade, darum wurde nichts gelöscht. Drücke noch einmal „Tinkora aktualisieren“, wenn sie fertig ist.</translation>
    </message>
    <message>
        <source>The folder %1 could not be removed: a program may still be using it. Close that program and press &quot;Update Tinkora&quot; again.</source>
        <translation>Der Ordner %1 konnte nicht entfernt werden: Vielleicht benutzt ihn noch ein Programm. Schließe dieses Programm und drücke noch einmal „Tinkora aktualisieren“.</translation>
    </message>
    <message>
        <source>Part of the old folder %1.deleting could not be removed: a program may still be using it. Close that program; &quot;Download&quot; removes the rest.</source>
        <translation>Ein Teil des alten Ordners %1.deleting konnte nicht entfernt werden: Vielleicht benutzt ihn noch ein Programm. Schließe dieses Programm; „Herunterladen“ entfernt den Rest.</translation>
    </message>
    <message>
        <source>Tinkora stays as it is: the new version is not available yet. %1</source>
        <translation>Tinkora bleibt, wie es ist: Die neue Version ist noch nicht verfügbar. %1</translation>
    </message>
    <message>
        <source>Tinkora Is Up To Date!</source>
        <translation>Tinkora ist auf dem neuesten Stand!</translation>
    </message>
    <message>
        <source>A newer version of Tinkora ( %1 ) is available. This computer&apos;s Tinkora is shared by all its accounts: an administrator updates it with tinkora-offline --install-for-everyone.</source>
        <translation>Eine neuere Version von Tinkora ( %1 ) ist da. Das Tinkora dieses Computers teilen sich alle Konten: Ein Administrator aktualisiert es mit tinkora-offline --install-for-everyone.</translation>
    </message>
    <message>
        <source>No web browser could be opened. Open %1 in your browser.</source>
        <translation>Es konnte kein Browser geöffnet werden. Öffne %1 in deinem Browser.</translation>
    </message>
    <message>
        <source>The installed version of Tinkora is unknown, so nothing was deleted. Version %1 is available: press &quot;Update Tinkora&quot; again to replace the installation with it.</source>
        <translation>Welche Version von Tinkora installiert ist, ist unbekannt, darum wurde nichts gelöscht. Version %1 ist da: Drücke noch einmal „Tinkora aktualisieren“, um die Installation damit zu ersetzen.</translation>
    </message>
    <message>
        <source>A new version is available ( %1 )!</source>
        <translation>Eine neue Version ist da ( %1 )!</translation>
    </message>
</context>
<context>
    <name>util</name>
    <message>
        <source>The environment variable %1 is not set.</source>
        <translation>Die Umgebungsvariable %1 ist nicht gesetzt.</translation>
    </message>
    <message>
        <source>The environment variable %1 is not an absolute path.</source>
        <translation>Die Umgebungsvariable %1 ist kein vollständiger Pfad.</translation>
    </message>
    <message>
        <source>This system has no application directory: only Windows, macOS and Linux are supported.</source>
        <translation>Dieses System hat keinen Programmordner: Nur Windows, macOS und Linux werden unterstützt.</translation>
    </message>
    <message>
        <source>Cannot tell whether %1 exists: %2.</source>
        <translation>Es lässt sich nicht feststellen, ob %1 existiert: %2.</translation>
    </message>
    <message>
        <source>The folder %1 could not be renamed to %2: %3.</source>
        <translation>Der Ordner %1 konnte nicht in %2 umbenannt werden: %3.</translation>
    </message>
</context>
</TS>
