<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>CircularSpinner</name>
    <message>
        <source>Busy</source>
        <translation>Trabajando</translation>
    </message>
</context>
<context>
    <name>MyHomePage</name>
    <message>
        <source>Tinkora logo</source>
        <translation>Logotipo de Tinkora</translation>
    </message>
    <message>
        <source>Welcome to Tinkora Offline!</source>
        <translation>¡Te damos la bienvenida a Tinkora Offline!</translation>
    </message>
    <message>
        <source>Update Tinkora</source>
        <translation>Actualizar Tinkora</translation>
    </message>
    <message>
        <source>Downloading Tinkora Offline Dependencies..</source>
        <translation>Descargando lo que Tinkora Offline necesita..</translation>
    </message>
    <message>
        <source>Download progress</source>
        <translation>Progreso de la descarga</translation>
    </message>
    <message>
        <source>Starting Tinkora..</source>
        <translation>Iniciando Tinkora..</translation>
    </message>
    <message>
        <source>Copy Logs</source>
        <translation>Copiar registros</translation>
    </message>
    <message>
        <source>Close Instance</source>
        <translation>Cerrar Tinkora</translation>
    </message>
    <message>
        <source>Stop Program</source>
        <translation>Detener programa</translation>
    </message>
    <message>
        <source>Logs copied to clipboard!</source>
        <translation>¡Registros copiados al portapapeles!</translation>
    </message>
    <message>
        <source>Looking for a newer version of Tinkora..</source>
        <translation>Buscando una versión más nueva de Tinkora..</translation>
    </message>
    <message>
        <source>Downloading the new version of Tinkora..</source>
        <translation>Descargando la nueva versión de Tinkora..</translation>
    </message>
    <message>
        <source>Stopping Tinkora and removing its old dependencies..</source>
        <translation>Deteniendo Tinkora y quitando sus archivos viejos..</translation>
    </message>
    <message>
        <source>Please click the following button to start tinkora.</source>
        <translation>Pulsa el botón de abajo para iniciar Tinkora.</translation>
    </message>
    <message>
        <source>Please download tinkora dependencies to get started.</source>
        <translation>Para empezar, descarga lo que Tinkora necesita.</translation>
    </message>
    <message>
        <source>Start Tinkora</source>
        <translation>Iniciar Tinkora</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>Open Tinkora</source>
        <translation>Abrir Tinkora</translation>
    </message>
    <message>
        <source>Looks for a newer version of what Tinkora needs and installs it.</source>
        <translation>Busca una versión más nueva de lo que Tinkora necesita y la instala.</translation>
    </message>
    <message>
        <source>Opens Tinkora in your browser again.</source>
        <translation>Vuelve a abrir Tinkora en tu navegador.</translation>
    </message>
    <message>
        <source>Copies what Tinkora&apos;s servers wrote, to paste into a message asking for help.</source>
        <translation>Copia lo que escribieron los servidores de Tinkora, para pegarlo en un mensaje pidiendo ayuda.</translation>
    </message>
    <message>
        <source>Stops Tinkora on this computer.</source>
        <translation>Detiene Tinkora en esta computadora.</translation>
    </message>
    <message>
        <source>Stops the other program that holds the port Tinkora needs.</source>
        <translation>Detiene el otro programa que ocupa el puerto que Tinkora necesita.</translation>
    </message>
    <message>
        <source>Starts Tinkora on this computer and opens it in your browser.</source>
        <translation>Inicia Tinkora en esta computadora y lo abre en tu navegador.</translation>
    </message>
    <message>
        <source>Downloads and installs what Tinkora needs on this computer.</source>
        <translation>Descarga e instala en esta computadora lo que Tinkora necesita.</translation>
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
        <translation>Tinkora Offline no puede iniciarse: no se puede crear su archivo de bloqueo %1, que evita que se abra dos veces en la misma carpeta (%2).</translation>
    </message>
    <message>
        <source>no folder can be found for it</source>
        <translation>no se encuentra una carpeta para él</translation>
    </message>
    <message>
        <source>its folder cannot be created</source>
        <translation>no se puede crear su carpeta</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permiso denegado</translation>
    </message>
    <message>
        <source>it cannot be created or read</source>
        <translation>no se puede crear ni leer</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>Update Tinkora?</source>
        <translation>¿Actualizar Tinkora?</translation>
    </message>
    <message>
        <source>A new version of tinkora is available.</source>
        <translation>Hay una nueva versión de Tinkora.</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>CANCELAR</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>Opens the page of the new version in your browser.</source>
        <translation>Abre en tu navegador la página de la nueva versión.</translation>
    </message>
</context>
<context>
    <name>dependency_dirs</name>
    <message>
        <source>Cannot remove %1 completely.</source>
        <translation>No se puede borrar %1 por completo.</translation>
    </message>
    <message>
        <source>Cannot delete %1: no such directory.</source>
        <translation>No se puede borrar %1: esa carpeta no existe.</translation>
    </message>
    <message>
        <source>Cannot delete %1: it cannot be renamed, a program may still be using it.</source>
        <translation>No se puede borrar %1: no se puede cambiar su nombre; puede que un programa aún lo esté usando.</translation>
    </message>
</context>
<context>
    <name>disk_space</name>
    <message>
        <source>%1 bytes</source>
        <translation>%1 bytes</translation>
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
        <translation>No hay espacio suficiente para descargar %1 en la unidad %2: se necesitan %3 y hay %4 libres.</translation>
    </message>
    <message>
        <source>Not enough free space to copy %1 on the drive %2: %3 needed, %4 free.</source>
        <translation>No hay espacio suficiente para copiar %1 en la unidad %2: se necesitan %3 y hay %4 libres.</translation>
    </message>
    <message>
        <source>Not enough free space to unpack %1 on the drive %2: %3 needed, %4 free.</source>
        <translation>No hay espacio suficiente para descomprimir %1 en la unidad %2: se necesitan %3 y hay %4 libres.</translation>
    </message>
</context>
<context>
    <name>downloader</name>
    <message>
        <source>Downloading Appengine java SDK..(0%)</source>
        <translation>Descargando App Engine Java SDK..(0 %)</translation>
    </message>
    <message>
        <source>Downloading Appengine java SDK.. (%1 %)</source>
        <translation>Descargando App Engine Java SDK.. (%1 %)</translation>
    </message>
    <message>
        <source>Downloading Build Files..(0%)</source>
        <translation>Descargando los archivos de compilación..(0 %)</translation>
    </message>
    <message>
        <source>Downloading Build Files.. (%1 %)</source>
        <translation>Descargando los archivos de compilación.. (%1 %)</translation>
    </message>
    <message>
        <source>Downloading Buildserver Files..(0%)</source>
        <translation>Descargando los archivos del servidor de compilación..(0 %)</translation>
    </message>
    <message>
        <source>Downloading Buildserver Files.. (%1 %)</source>
        <translation>Descargando los archivos del servidor de compilación.. (%1 %)</translation>
    </message>
    <message>
        <source>%1 could not be downloaded: the server sent a text page (%2) instead of the archive.</source>
        <translation>No se pudo descargar %1: el servidor envió una página de texto (%2) en lugar del archivo.</translation>
    </message>
    <message>
        <source>%1 failed verification (not the expected file) and was deleted. The installation stopped; &quot;Download&quot; tries again.</source>
        <translation>%1 no pasó la comprobación (no es el archivo esperado) y se borró. La instalación se detuvo; «Descargar» lo intenta de nuevo.</translation>
    </message>
    <message>
        <source>%1 failed verification (not the expected file) and was deleted. &quot;Update Tinkora&quot; tries again.</source>
        <translation>%1 no pasó la comprobación (no es el archivo esperado) y se borró. «Actualizar Tinkora» lo intenta de nuevo.</translation>
    </message>
    <message>
        <source>%1 failed verification (not the expected file) and was deleted.</source>
        <translation>%1 no pasó la comprobación (no es el archivo esperado) y se borró.</translation>
    </message>
    <message>
        <source>%1 could not be saved (it could not be renamed).</source>
        <translation>No se pudo guardar %1 (no se pudo cambiar su nombre).</translation>
    </message>
    <message>
        <source>%1 could not be downloaded: %2.</source>
        <translation>No se pudo descargar %1: %2.</translation>
    </message>
    <message>
        <source>%1 in the kit %2 failed verification (not the expected file).</source>
        <translation>%1 del kit %2 no pasó la comprobación (no es el archivo esperado).</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>No se puede crear la carpeta %1.</translation>
    </message>
    <message>
        <source>Unpacking Files..</source>
        <translation>Descomprimiendo archivos..</translation>
    </message>
    <message>
        <source>Starting Tinkora Installation..</source>
        <translation>Empezando a instalar Tinkora..</translation>
    </message>
    <message>
        <source>the server answered %1 instead of sending the archive</source>
        <translation>el servidor respondió %1 en lugar de enviar el archivo</translation>
    </message>
    <message>
        <source>the server answered %1 (%2) instead of sending the archive</source>
        <translation>el servidor respondió %1 (%2) en lugar de enviar el archivo</translation>
    </message>
    <message>
        <source>the server sent another part of the file</source>
        <translation>el servidor envió otra parte del archivo</translation>
    </message>
    <message>
        <source>the file changed on the server</source>
        <translation>el archivo cambió en el servidor</translation>
    </message>
    <message>
        <source>the server did not state its length</source>
        <translation>el servidor no indicó su tamaño</translation>
    </message>
    <message>
        <source>the server sent nothing more</source>
        <translation>el servidor no envió nada más</translation>
    </message>
    <message>
        <source>the file kept changing on the server</source>
        <translation>el archivo seguía cambiando en el servidor</translation>
    </message>
    <message>
        <source>it could not be saved (%1)</source>
        <translation>no se pudo guardar (%1)</translation>
    </message>
    <message>
        <source>%1 could not be read back (%2).</source>
        <translation>No se pudo volver a leer %1 (%2).</translation>
    </message>
    <message>
        <source>no connection was made within %1 seconds</source>
        <translation>no se logró conectar en %1 segundos</translation>
    </message>
    <message>
        <source>no data arrived for %1 seconds</source>
        <translation>no llegaron datos durante %1 segundos</translation>
    </message>
    <message>
        <source>The folder %1 is in the way and cannot be removed.</source>
        <translation>La carpeta %1 estorba y no se puede quitar.</translation>
    </message>
    <message>
        <source>%1 was unpacked but the folder %2 could not be put in place. %3</source>
        <translation>%1 se descomprimió, pero la carpeta %2 no se pudo poner en su lugar. %3</translation>
    </message>
    <message>
        <source>%1 was unpacked but could not be deleted (%2).</source>
        <translation>%1 se descomprimió, pero no se pudo borrar (%2).</translation>
    </message>
    <message>
        <source>about %1 s left</source>
        <translation>quedan unos %1 s</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>quedan unos %1 min</translation>
    </message>
    <message>
        <source>more than a day left</source>
        <translation>falta más de un día</translation>
    </message>
    <message>
        <source>about %1 h left</source>
        <translation>quedan unas %1 h</translation>
    </message>
    <message>
        <source>about %1 h %2 min left</source>
        <translation>quedan unas %1 h %2 min</translation>
    </message>
    <message>
        <source>Archive %1 of %2</source>
        <translation>Archivo %1 de %2</translation>
    </message>
    <message>
        <source>%1 of %2 files unpacked</source>
        <translation>%1 de %2 archivos descomprimidos</translation>
    </message>
    <message>
        <source>%1 files unpacked</source>
        <translation>%1 archivos descomprimidos</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>%1 so far</source>
        <translation>%1 hasta ahora</translation>
    </message>
    <message>
        <source>continued from %1</source>
        <translation>continúa desde %1</translation>
    </message>
    <message>
        <source>waiting for the server</source>
        <translation>esperando al servidor</translation>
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
        <translation>error desconocido</translation>
    </message>
</context>
<context>
    <name>http_client</name>
    <message>
        <source>The setting caCertificatesFile names %1, which holds no PEM certificate.</source>
        <translation>El ajuste caCertificatesFile indica %1, que no tiene ningún certificado PEM.</translation>
    </message>
    <message>
        <source>The launcher is quitting.</source>
        <translation>El programa se está cerrando.</translation>
    </message>
    <message>
        <source>a redirect to an insecure address was refused</source>
        <translation>se rechazó un desvío a una dirección insegura</translation>
    </message>
    <message>
        <source>the connection was refused</source>
        <translation>se rechazó la conexión</translation>
    </message>
    <message>
        <source>the server closed the connection too early</source>
        <translation>el servidor cerró la conexión demasiado pronto</translation>
    </message>
    <message>
        <source>the server&apos;s name could not be found</source>
        <translation>no se encontró el nombre del servidor</translation>
    </message>
    <message>
        <source>the connection timed out</source>
        <translation>la conexión tardó demasiado</translation>
    </message>
    <message>
        <source>the request was cancelled</source>
        <translation>se canceló la petición</translation>
    </message>
    <message>
        <source>the secure connection could not be established</source>
        <translation>no se pudo establecer la conexión segura</translation>
    </message>
    <message>
        <source>there were too many redirects</source>
        <translation>hubo demasiados desvíos</translation>
    </message>
    <message>
        <source>the network failed</source>
        <translation>falló la red</translation>
    </message>
    <message>
        <source>the proxy failed</source>
        <translation>falló el proxy</translation>
    </message>
    <message>
        <source>the server&apos;s answer could not be read</source>
        <translation>no se pudo leer la respuesta del servidor</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not trusted by this computer (issued by &quot;%1&quot;). If your school filters the web, ask for its certificate and name it in the setting caCertificatesFile.</source>
        <translation>Esta computadora no confía en el certificado del servidor (emitido por «%1»). Si tu escuela filtra la web, pide su certificado e indícalo en el ajuste caCertificatesFile.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate has expired or is not valid yet (issued by &quot;%1&quot;). Check this computer&apos;s date and time; if they are right, the server&apos;s owner must renew the certificate.</source>
        <translation>El certificado del servidor caducó o todavía no es válido (emitido por «%1»). Revisa la fecha y la hora de esta computadora; si son correctas, el dueño del servidor debe renovar el certificado.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is for another name (issued by &quot;%1&quot;). Check the addresses in the settings; if they are right, something on your network answers in the server&apos;s place.</source>
        <translation>El certificado del servidor es para otro nombre (emitido por «%1»). Revisa las direcciones de los ajustes; si son correctas, algo en tu red responde en lugar del servidor.</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is not trusted by this computer (issued by &quot;%1&quot;)</source>
        <translation>esta computadora no confía en el certificado del servidor (emitido por «%1»)</translation>
    </message>
    <message>
        <source>the server&apos;s certificate has expired or is not valid yet (issued by &quot;%1&quot;)</source>
        <translation>el certificado del servidor caducó o todavía no es válido (emitido por «%1»)</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is for another name (issued by &quot;%1&quot;)</source>
        <translation>el certificado del servidor es para otro nombre (emitido por «%1»)</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Tinkora Offline is already running.</source>
        <translation>Tinkora Offline ya está abierto.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>platform</name>
    <message>
        <source>Cannot start %1: %2</source>
        <translation>No se puede iniciar %1: %2</translation>
    </message>
    <message>
        <source>Cannot find the system folder, which holds cmd.exe.</source>
        <translation>No se encuentra la carpeta del sistema, donde está cmd.exe.</translation>
    </message>
    <message>
        <source>Cannot resume the new process %1 (error %2).</source>
        <translation>No se puede reanudar el nuevo proceso %1 (error %2).</translation>
    </message>
    <message>
        <source>Cannot start %1: no such program was found on PATH</source>
        <translation>No se puede iniciar %1: ese programa no está en PATH</translation>
    </message>
    <message>
        <source>Cannot start %1: no such program was found</source>
        <translation>No se puede iniciar %1: no se encontró ese programa</translation>
    </message>
    <message>
        <source>The netstat line for port %1 names no process identifier: &quot;%2&quot;</source>
        <translation>La línea de netstat del puerto %1 no indica ningún identificador de proceso: «%2»</translation>
    </message>
    <message>
        <source>OpenSSL&apos;s SHA-256 failed.</source>
        <translation>Falló el SHA-256 de OpenSSL.</translation>
    </message>
    <message>
        <source>The system&apos;s SHA-256 failed.</source>
        <translation>Falló el SHA-256 del sistema.</translation>
    </message>
    <message>
        <source>Cannot resolve localhost: %1 (error %2)</source>
        <translation>No se puede encontrar localhost: %1 (error %2)</translation>
    </message>
    <message>
        <source>Cannot start Windows Sockets (error %1)</source>
        <translation>No se puede iniciar Windows Sockets (error %1)</translation>
    </message>
    <message>
        <source>The archive %1 cannot be opened: %2.</source>
        <translation>No se puede abrir el archivo %1: %2.</translation>
    </message>
    <message>
        <source>The destination of %1 cannot be created: %2.</source>
        <translation>No se puede crear el destino de %1: %2.</translation>
    </message>
    <message>
        <source>The archive %1 is damaged: %2.</source>
        <translation>El archivo %1 está dañado: %2.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; of %2 cannot be created: %3.</source>
        <translation>No se puede crear la carpeta «%1» de %2: %3.</translation>
    </message>
    <message>
        <source>The entry &quot;%1&quot; of %2 is damaged: %3.</source>
        <translation>La entrada «%1» de %2 está dañada: %3.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; of %2 cannot be written: %3.</source>
        <translation>No se puede escribir el archivo «%1» de %2: %3.</translation>
    </message>
</context>
<context>
    <name>preferences</name>
    <message>
        <source>the environment variable %1 is not set</source>
        <translation>la variable de entorno %1 no está definida</translation>
    </message>
    <message>
        <source>The preference store %1 cannot be read.</source>
        <translation>No se puede leer el archivo de preferencias %1.</translation>
    </message>
    <message>
        <source>The preference store %1 is not valid JSON; it was left as it is.</source>
        <translation>El archivo de preferencias %1 no es JSON válido; se dejó como estaba.</translation>
    </message>
    <message>
        <source>The preference store is not available on this system.</source>
        <translation>El archivo de preferencias no está disponible en este sistema.</translation>
    </message>
</context>
<context>
    <name>projects</name>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>No se puede crear la carpeta %1.</translation>
    </message>
    <message>
        <source>The projects in %1 cannot be moved to %2 (%3).</source>
        <translation>Los proyectos de %1 no se pueden mover a %2 (%3).</translation>
    </message>
    <message>
        <source>%1 cannot be copied to %2 (%3).</source>
        <translation>No se puede copiar %1 a %2 (%3).</translation>
    </message>
    <message>
        <source>The folder %1 cannot be made private.</source>
        <translation>No se puede hacer privada la carpeta %1.</translation>
    </message>
    <message>
        <source>The empty projects folder %1 cannot be replaced.</source>
        <translation>No se puede reemplazar la carpeta de proyectos vacía %1.</translation>
    </message>
    <message>
        <source>The backup %1 cannot be given its name.</source>
        <translation>No se puede poner su nombre a la copia de seguridad %1.</translation>
    </message>
    <message>
        <source>Your projects are safe. Another projects folder that was in their way was set aside in %1</source>
        <translation>Tus proyectos están a salvo. Otra carpeta de proyectos que estorbaba se guardó aparte en %1</translation>
    </message>
</context>
<context>
    <name>settings</name>
    <message>
        <source>must be an origin: a scheme and a host with an optional port, nothing more</source>
        <translation>debe ser un origen: un esquema y un host con un puerto opcional, nada más</translation>
    </message>
    <message>
        <source>must use https (plain http only for a loopback host)</source>
        <translation>debe usar https (http solo para un host local)</translation>
    </message>
    <message>
        <source>the settings file %1 cannot be read</source>
        <translation>no se puede leer el archivo de ajustes %1</translation>
    </message>
    <message>
        <source>the kit %1 has no readable settings.json</source>
        <translation>el kit %1 no tiene un settings.json que se pueda leer</translation>
    </message>
    <message>
        <source>the settings file %1 is not a JSON object</source>
        <translation>el archivo de ajustes %1 no es un objeto JSON</translation>
    </message>
    <message>
        <source>no settings file was found (looked for %1)</source>
        <translation>no se encontró ningún archivo de ajustes (se buscó %1)</translation>
    </message>
    <message>
        <source>must be 39 letters and digits</source>
        <translation>debe tener 39 letras y números</translation>
    </message>
    <message>
        <source>must be 33 letters, digits, hyphens or underscores</source>
        <translation>debe tener 33 letras, números, guiones o guiones bajos</translation>
    </message>
    <message>
        <source>must be 64 hexadecimal digits</source>
        <translation>debe tener 64 dígitos hexadecimales</translation>
    </message>
    <message>
        <source>must be five lower-case letters</source>
        <translation>debe tener cinco letras minúsculas</translation>
    </message>
    <message>
        <source>must be all or loopback</source>
        <translation>debe ser all o loopback</translation>
    </message>
    <message>
        <source>must be a language code such as es or pt_BR</source>
        <translation>debe ser un código de idioma como es o pt_BR</translation>
    </message>
    <message>
        <source>The setting %1 is not available: %2.</source>
        <translation>El ajuste %1 no está disponible: %2.</translation>
    </message>
    <message>
        <source>The setting %1 is missing or not a text in %2.</source>
        <translation>Falta el ajuste %1 o no es un texto en %2.</translation>
    </message>
    <message>
        <source>The setting %1 in %2 %3.</source>
        <translation>El ajuste %1 de %2 %3.</translation>
    </message>
</context>
<context>
    <name>shared_set</name>
    <message>
        <source>The rights of %1 cannot be set.</source>
        <translation>No se pueden poner los permisos de %1.</translation>
    </message>
    <message>
        <source>This system has no folder for a shared installation.</source>
        <translation>Este sistema no tiene carpeta para una instalación compartida.</translation>
    </message>
    <message>
        <source>The record of the shared installation could not be saved (%1).</source>
        <translation>No se pudo guardar el registro de la instalación compartida (%1).</translation>
    </message>
</context>
<context>
    <name>source</name>
    <message>
        <source>The kit %1 is incomplete: %2 is missing.</source>
        <translation>El kit %1 está incompleto: falta %2.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2.</source>
        <translation>No se puede leer %1: %2.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2.</source>
        <translation>No se puede escribir %1: %2.</translation>
    </message>
</context>
<context>
    <name>starter</name>
    <message>
        <source>1 minute</source>
        <translation>1 minuto</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 minutos</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 segundo</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 segundos</translation>
    </message>
    <message>
        <source>The %1 ended abnormally before it opened port %2. &quot;Copy Logs&quot; holds its output.</source>
        <translation>El %1 se cerró de forma inesperada antes de abrir el puerto %2. «Copiar registros» guarda lo que escribió.</translation>
    </message>
    <message>
        <source>The %1 ended with exit code %2 before it opened port %3. &quot;Copy Logs&quot; holds its output.</source>
        <translation>El %1 terminó con el código de salida %2 antes de abrir el puerto %3. «Copiar registros» guarda lo que escribió.</translation>
    </message>
    <message>
        <source>The %1 did not open port %2 within %3. &quot;Copy Logs&quot; holds its output.</source>
        <translation>El %1 no abrió el puerto %2 en %3. «Copiar registros» guarda lo que escribió.</translation>
    </message>
    <message>
        <source>The %1 could not be started: %2</source>
        <translation>No se pudo iniciar el %1: %2</translation>
    </message>
    <message>
        <source>Tinkora Local Instance is running!</source>
        <translation>¡Tinkora ya funciona en tu computadora!</translation>
    </message>
    <message>
        <source>No web browser could be opened. Open %1 in your browser.</source>
        <translation>No se pudo abrir ningún navegador. Abre %1 en tu navegador.</translation>
    </message>
    <message>
        <source>Starting tinkora buildserver..</source>
        <translation>Iniciando el servidor de compilación de Tinkora..</translation>
    </message>
    <message>
        <source>build server</source>
        <translation>servidor de compilación</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>No se puede crear la carpeta %1.</translation>
    </message>
    <message>
        <source>Your projects are now in %1. This computer&apos;s Tinkora is shared by all its accounts, so your own copy of it was removed to give the space back.</source>
        <translation>Tus proyectos ahora están en %1. El Tinkora de esta computadora lo comparten todas sus cuentas, así que se borró tu propia copia para liberar espacio.</translation>
    </message>
    <message>
        <source>Your projects are now in %1. This computer&apos;s Tinkora is shared by all its accounts, so your own copy of it is no longer used; part of it could not be removed yet: a program may still be using it.</source>
        <translation>Tus proyectos ahora están en %1. El Tinkora de esta computadora lo comparten todas sus cuentas, así que tu propia copia ya no se usa; una parte aún no se pudo borrar: puede que un programa la esté usando.</translation>
    </message>
    <message>
        <source>Tinkora was not started, so that it does not run without your projects: %1</source>
        <translation>Tinkora no se inició, para que no funcione sin tus proyectos: %1</translation>
    </message>
    <message>
        <source>development server</source>
        <translation>servidor de desarrollo</translation>
    </message>
    <message>
        <source>Starting Tinkora..</source>
        <translation>Iniciando Tinkora..</translation>
    </message>
    <message>
        <source>Tinkora could not be started: %1</source>
        <translation>No se pudo iniciar Tinkora: %1</translation>
    </message>
    <message>
        <source>Either a previous buildserver is running or the buildserver port is unavailable, please kill the process using the buildserver port and try again.</source>
        <translation>Un servidor de compilación anterior sigue funcionando o su puerto no está libre. Cierra el programa que usa ese puerto e inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Port %1 is used by another program, which is not part of Tinkora.</source>
        <translation>El puerto %1 lo usa otro programa, que no es parte de Tinkora.</translation>
    </message>
    <message>
        <source>Port %1 is used by a program (pid %2), which is not part of Tinkora.</source>
        <translation>El puerto %1 lo usa un programa (pid %2), que no es parte de Tinkora.</translation>
    </message>
    <message>
        <source>Port %1 is used by %2 (pid %3), which is not part of Tinkora.</source>
        <translation>El puerto %1 lo usa %2 (pid %3), que no es parte de Tinkora.</translation>
    </message>
    <message>
        <source>Port %1 is held by the system (pid %2), which Tinkora Offline may not stop. Please free the port and try again.</source>
        <translation>El puerto %1 lo ocupa el sistema (pid %2), y Tinkora Offline no puede detenerlo. Libera el puerto e inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Port %1 is held by a program (pid %2), which Tinkora Offline may not stop. Please close it and try again.</source>
        <translation>El puerto %1 lo ocupa un programa (pid %2), y Tinkora Offline no puede detenerlo. Ciérralo e inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Port %1 is held by %2 (pid %3), which Tinkora Offline may not stop. Please close it and try again.</source>
        <translation>El puerto %1 lo ocupa %2 (pid %3), y Tinkora Offline no puede detenerlo. Ciérralo e inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Stopping pid %1 on port %2..</source>
        <translation>Deteniendo el pid %1 en el puerto %2..</translation>
    </message>
    <message>
        <source>Stopping %1 (pid %2) on port %3..</source>
        <translation>Deteniendo %1 (pid %2) en el puerto %3..</translation>
    </message>
    <message>
        <source>Port %1 is held by another program that could not be stopped. Please close it and try again.</source>
        <translation>El puerto %1 lo ocupa otro programa que no se pudo detener. Ciérralo e inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Port %1 is held by another program that could not be stopped: process %2. Please close it and try again.</source>
        <translation>El puerto %1 lo ocupa otro programa que no se pudo detener: el proceso %2. Ciérralo e inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Port %1 is held by another program that could not be stopped: %2 (process %3). Please close it and try again.</source>
        <translation>El puerto %1 lo ocupa otro programa que no se pudo detener: %2 (proceso %3). Ciérralo e inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Port %1 is reserved by the system: nothing listens there, yet the server may not use it.</source>
        <translation>El sistema reserva el puerto %1: nadie lo usa, pero el servidor no puede usarlo.</translation>
    </message>
    <message>
        <source>Windows keeps ranges of ports for Hyper-V and WSL; &quot;netsh interface ipv4 show excludedportrange protocol=tcp&quot; lists them. Free the port from those ranges and try again.</source>
        <translation>Windows reserva rangos de puertos para Hyper-V y WSL; «netsh interface ipv4 show excludedportrange protocol=tcp» los muestra. Saca el puerto de esos rangos e inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Ports below net.ipv4.ip_unprivileged_port_start (sysctl) are for privileged programs only. Lower it below %1 and try again.</source>
        <translation>Los puertos por debajo de net.ipv4.ip_unprivileged_port_start (sysctl) son solo para programas con privilegios. Bájalo por debajo de %1 e inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Only privileged programs may use it. Allow the port and try again.</source>
        <translation>Solo los programas con privilegios pueden usarlo. Permite el puerto e inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Terminating previous session..</source>
        <translation>Cerrando la sesión anterior..</translation>
    </message>
    <message>
        <source>a server it started, pid %1</source>
        <translation>un servidor que inició, pid %1</translation>
    </message>
    <message>
        <source>pid %1 on port %2</source>
        <translation>pid %1 en el puerto %2</translation>
    </message>
    <message>
        <source>%1, pid %2 on port %3</source>
        <translation>%1, pid %2 en el puerto %3</translation>
    </message>
    <message>
        <source>A start of Tinkora is under way, so nothing was deleted. Press &quot;Update Tinkora&quot; again once it has finished.</source>
        <translation>Tinkora se está iniciando, así que no se borró nada. Pulsa «Actualizar Tinkora» otra vez cuando termine.</translation>
    </message>
    <message>
        <source>Nothing was deleted: Tinkora is still running (%1) and did not end when asked. Close it and press &quot;Update Tinkora&quot; again.</source>
        <translation>No se borró nada: Tinkora sigue funcionando (%1) y no se cerró cuando se le pidió. Ciérralo y pulsa «Actualizar Tinkora» otra vez.</translation>
    </message>
</context>
<context>
    <name>upgrader</name>
    <message>
        <source>The answer for %1 cannot be decoded as %2.</source>
        <translation>La respuesta para %1 no se puede leer como %2.</translation>
    </message>
    <message>
        <source>Cannot read %1 from the version service: %2.</source>
        <translation>No se puede leer %1 del servicio de versiones: %2.</translation>
    </message>
    <message>
        <source>The version text &quot;%1&quot; does not read as a number.</source>
        <translation>El texto de versión «%1» no es un número.</translation>
    </message>
    <message>
        <source>Nothing was deleted: your projects could not be kept safe. %1</source>
        <translation>No se borró nada: no se pudieron poner a salvo tus proyectos. %1</translation>
    </message>
    <message>
        <source>Your projects are kept. A backup of them is in %1</source>
        <translation>Tus proyectos se guardaron. Hay una copia de seguridad en %1</translation>
    </message>
    <message>
        <source>An installation is under way, so nothing was deleted. Press &quot;Update Tinkora&quot; again once it has finished.</source>
        <translation>Hay una instalación en curso, así que no se borró nada. Pulsa «Actualizar Tinkora» otra vez cuando termine.</translation>
    </message>
    <message>
        <source>The folder %1 could not be removed: a program may still be using it. Close that program and press &quot;Update Tinkora&quot; again.</source>
        <translation>No se pudo quitar la carpeta %1: puede que un programa aún la esté usando. Cierra ese programa y pulsa «Actualizar Tinkora» otra vez.</translation>
    </message>
    <message>
        <source>Part of the old folder %1.deleting could not be removed: a program may still be using it. Close that program; &quot;Download&quot; removes the rest.</source>
        <translation>No se pudo quitar una parte de la carpeta vieja %1.deleting: puede que un programa aún la esté usando. Cierra ese programa; «Descargar» quita el resto.</translation>
    </message>
    <message>
        <source>Tinkora stays as it is: the new version is not available yet. %1</source>
        <translation>Tinkora se queda como está: la nueva versión todavía no está disponible. %1</translation>
    </message>
    <message>
        <source>Tinkora Is Up To Date!</source>
        <translation>¡Tinkora está al día!</translation>
    </message>
    <message>
        <source>A newer version of Tinkora ( %1 ) is available. This computer&apos;s Tinkora is shared by all its accounts: an administrator updates it with tinkora-offline --install-for-everyone.</source>
        <translation>Hay una versión más nueva de Tinkora ( %1 ). El Tinkora de esta computadora lo comparten todas sus cuentas: lo actualiza un administrador con tinkora-offline --install-for-everyone.</translation>
    </message>
    <message>
        <source>No web browser could be opened. Open %1 in your browser.</source>
        <translation>No se pudo abrir ningún navegador. Abre %1 en tu navegador.</translation>
    </message>
    <message>
        <source>The installed version of Tinkora is unknown, so nothing was deleted. Version %1 is available: press &quot;Update Tinkora&quot; again to replace the installation with it.</source>
        <translation>No se sabe qué versión de Tinkora está instalada, así que no se borró nada. La versión %1 está disponible: pulsa «Actualizar Tinkora» otra vez para cambiar la instalación por ella.</translation>
    </message>
    <message>
        <source>A new version is available ( %1 )!</source>
        <translation>¡Hay una nueva versión ( %1 )!</translation>
    </message>
</context>
<context>
    <name>util</name>
    <message>
        <source>The environment variable %1 is not set.</source>
        <translation>La variable de entorno %1 no está definida.</translation>
    </message>
    <message>
        <source>The environment variable %1 is not an absolute path.</source>
        <translation>La variable de entorno %1 no es una ruta completa.</translation>
    </message>
    <message>
        <source>This system has no application directory: only Windows, macOS and Linux are supported.</source>
        <translation>Este sistema no tiene carpeta de la aplicación: solo se admiten Windows, macOS y Linux.</translation>
    </message>
    <message>
        <source>Cannot tell whether %1 exists: %2.</source>
        <translation>No se puede saber si %1 existe: %2.</translation>
    </message>
    <message>
        <source>The folder %1 could not be renamed to %2: %3.</source>
        <translation>No se pudo cambiar el nombre de la carpeta %1 a %2: %3.</translation>
    </message>
</context>
</TS>
