<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CircularSpinner</name>
    <message>
        <source>Busy</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MyHomePage</name>
    <message>
        <source>Tinkora logo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome to Tinkora Offline!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Tinkora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading Tinkora Offline Dependencies..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting Tinkora..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Instance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logs copied to clipboard!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Looking for a newer version of Tinkora..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading the new version of Tinkora..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopping Tinkora and removing its old dependencies..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please click the following button to start tinkora.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please download tinkora dependencies to get started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Tinkora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <comment>Translate this string to the string &apos;LTR&apos; in left-to-right languages or to &apos;RTL&apos; in right-to-left languages (such as Hebrew and Arabic) to get proper widget layout.</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>Tinkora Offline cannot start: its lock file %1, which keeps a second launcher out of the same application directory, cannot be made (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no folder can be found for it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its folder cannot be created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it cannot be created or read</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>Update Tinkora?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new version of tinkora is available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>dependency_dirs</name>
    <message>
        <source>Cannot remove %1 completely.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot delete %1: no such directory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot delete %1: it cannot be renamed, a program may still be using it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>disk_space</name>
    <message>
        <source>%1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 kB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough free space to download %1 on the drive %2: %3 needed, %4 free.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough free space to copy %1 on the drive %2: %3 needed, %4 free.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough free space to unpack %1 on the drive %2: %3 needed, %4 free.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>downloader</name>
    <message>
        <source>Downloading Appengine java SDK..(0%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading Appengine java SDK.. (%1 %)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading Build Files..(0%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading Build Files.. (%1 %)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading Buildserver Files..(0%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading Buildserver Files.. (%1 %)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be downloaded: the server sent a text page (%2) instead of the archive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 failed verification (not the expected file) and was deleted. The installation stopped; &quot;Download&quot; tries again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 failed verification (not the expected file) and was deleted. &quot;Update Tinkora&quot; tries again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 failed verification (not the expected file) and was deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be saved (it could not be renamed).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be downloaded: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 in the kit %2 failed verification (not the expected file).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unpacking Files..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting Tinkora Installation..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server answered %1 instead of sending the archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server answered %1 (%2) instead of sending the archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server sent another part of the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file changed on the server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server did not state its length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server sent nothing more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file kept changing on the server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it could not be saved (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be read back (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be saved (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it could not be read back (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no connection was made within %1 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no data arrived for %1 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 is in the way and cannot be removed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was unpacked but the folder %2 could not be put in place. %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was unpacked but could not be deleted (%2).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>errors</name>
    <message>
        <source>unknown error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>http_client</name>
    <message>
        <source>The setting caCertificatesFile names %1, which holds no PEM certificate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The launcher is quitting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a redirect to an insecure address was refused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the connection was refused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server closed the connection too early</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server&apos;s name could not be found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the connection timed out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the request was cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the secure connection could not be established</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there were too many redirects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the network failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the proxy failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server&apos;s answer could not be read</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Tinkora Offline is already running.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>platform</name>
    <message>
        <source>Cannot start %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot find the system folder, which holds cmd.exe.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot resume the new process %1 (error %2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot start %1: no such program was found on PATH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot start %1: no such program was found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The netstat line for port %1 names no process identifier: &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OpenSSL&apos;s SHA-256 failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system&apos;s SHA-256 failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot resolve localhost: %1 (error %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot start Windows Sockets (error %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive %1 cannot be opened: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The destination of %1 cannot be created: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive %1 is damaged: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; of %2 cannot be created: %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entry &quot;%1&quot; of %2 is damaged: %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; of %2 cannot be written: %3.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>preferences</name>
    <message>
        <source>the environment variable %1 is not set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The preference store %1 cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The preference store %1 is not valid JSON; it was left as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The preference store is not available on this system.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>projects</name>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The projects in %1 cannot be moved to %2 (%3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be copied to %2 (%3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 cannot be made private.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The empty projects folder %1 cannot be replaced.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The backup %1 cannot be given its name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your projects are safe. Another projects folder that was in their way was set aside in %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>settings</name>
    <message>
        <source>must be an origin: a scheme and a host with an optional port, nothing more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>must use https (plain http only for a loopback host)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the settings file %1 cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the kit %1 has no readable settings.json</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the settings file %1 is not a JSON object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no settings file was found (looked for %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>must be 39 letters and digits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>must be 33 letters, digits, hyphens or underscores</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>must be 64 hexadecimal digits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>must be five lower-case letters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>must be all or loopback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>must be a language code such as es or pt_BR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The setting %1 is not available: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The setting %1 is missing or not a text in %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The setting %1 in %2 %3.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>shared_set</name>
    <message>
        <source>The rights of %1 cannot be set.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This system has no folder for a shared installation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The record of the shared installation could not be saved (%1).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>source</name>
    <message>
        <source>The kit %1 is incomplete: %2 is missing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be read: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be written: %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>starter</name>
    <message>
        <source>1 minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 ended abnormally before it opened port %2. &quot;Copy Logs&quot; holds its output.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 ended with exit code %2 before it opened port %3. &quot;Copy Logs&quot; holds its output.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 did not open port %2 within %3. &quot;Copy Logs&quot; holds its output.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 could not be started: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tinkora Local Instance is running!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No web browser could be opened. Open %1 in your browser.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting tinkora buildserver..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>build server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your projects are now in %1. This computer&apos;s Tinkora is shared by all its accounts, so your own copy of it was removed to give the space back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your projects are now in %1. This computer&apos;s Tinkora is shared by all its accounts, so your own copy of it is no longer used; part of it could not be removed yet: a program may still be using it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tinkora was not started, so that it does not run without your projects: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>development server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting Tinkora..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tinkora could not be started: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Either a previous buildserver is running or the buildserver port is unavailable, please kill the process using the buildserver port and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port %1 is used by another program, which is not part of Tinkora.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port %1 is used by a program (pid %2), which is not part of Tinkora.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port %1 is used by %2 (pid %3), which is not part of Tinkora.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port %1 is held by the system (pid %2), which Tinkora Offline may not stop. Please free the port and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port %1 is held by a program (pid %2), which Tinkora Offline may not stop. Please close it and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port %1 is held by %2 (pid %3), which Tinkora Offline may not stop. Please close it and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopping pid %1 on port %2..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopping %1 (pid %2) on port %3..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port %1 is held by another program that could not be stopped. Please close it and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port %1 is held by another program that could not be stopped: process %2. Please close it and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port %1 is held by another program that could not be stopped: %2 (process %3). Please close it and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port %1 is reserved by the system: nothing listens there, yet the server may not use it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows keeps ranges of ports for Hyper-V and WSL; &quot;netsh interface ipv4 show excludedportrange protocol=tcp&quot; lists them. Free the port from those ranges and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ports below net.ipv4.ip_unprivileged_port_start (sysctl) are for privileged programs only. Lower it below %1 and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only privileged programs may use it. Allow the port and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terminating previous session..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a server it started, pid %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pid %1 on port %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, pid %2 on port %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A start of Tinkora is under way, so nothing was deleted. Press &quot;Update Tinkora&quot; again once it has finished.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was deleted: Tinkora is still running (%1) and did not end when asked. Close it and press &quot;Update Tinkora&quot; again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>upgrader</name>
    <message>
        <source>The answer for %1 cannot be decoded as %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read %1 from the version service: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The version text &quot;%1&quot; does not read as a number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was deleted: your projects could not be kept safe. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your projects are kept. A backup of them is in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An installation is under way, so nothing was deleted. Press &quot;Update Tinkora&quot; again once it has finished.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 could not be removed: a program may still be using it. Close that program and press &quot;Update Tinkora&quot; again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part of the old folder %1.deleting could not be removed: a program may still be using it. Close that program; &quot;Download&quot; removes the rest.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tinkora stays as it is: the new version is not available yet. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tinkora Is Up To Date!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A newer version of Tinkora ( %1 ) is available. This computer&apos;s Tinkora is shared by all its accounts: an administrator updates it with tinkora-offline --install-for-everyone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No web browser could be opened. Open %1 in your browser.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The installed version of Tinkora is unknown, so nothing was deleted. Version %1 is available: press &quot;Update Tinkora&quot; again to replace the installation with it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new version is available ( %1 )!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>util</name>
    <message>
        <source>The environment variable %1 is not set.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The environment variable %1 is not an absolute path.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This system has no application directory: only Windows, macOS and Linux are supported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot tell whether %1 exists: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 could not be renamed to %2: %3.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
