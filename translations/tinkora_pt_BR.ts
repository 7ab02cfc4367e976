<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>CircularSpinner</name>
    <message>
        <source>Busy</source>
        <translation>Trabalhando</translation>
    </message>
</context>
<context>
    <name>MyHomePage</name>
    <message>
        <source>Tinkora logo</source>
        <translation>Logotipo do Tinkora</translation>
    </message>
    <message>
        <source>Welcome to Tinkora Offline!</source>
        <translation>Boas-vindas ao Tinkora Offline!</translation>
    </message>
    <message>
        <source>Update Tinkora</source>
        <translation>Atualizar Tinkora</translation>
    </message>
    <message>
        <source>Downloading Tinkora Offline Dependencies..</source>
        <translation>Baixando o que o Tinkora Offline precisa..</translation>
    </message>
    <message>
        <source>Download progress</source>
        <translation>Progresso do download</translation>
    </message>
    <message>
        <source>Starting Tinkora..</source>
        <translation>Iniciando o Tinkora..</translation>
    </message>
    <message>
        <source>Copy Logs</source>
        <translation>Copiar registros</translation>
    </message>
    <message>
        <source>Close Instance</source>
        <translation>Fechar o Tinkora</translation>
    </message>
    <message>
        <source>Stop Program</source>
        <translation>Parar programa</translation>
    </message>
    <message>
        <source>Logs copied to clipboard!</source>
        <translation>Registros copiados para a área de transferência!</translation>
    </message>
    <message>
        <source>Looking for a newer version of Tinkora..</source>
        <translation>Procurando uma versão mais nova do Tinkora..</translation>
    </message>
    <message>
        <source>Downloading the new version of Tinkora..</source>
        <translation>Baixando a nova versão do Tinkora..</translation>
    </message>
    <message>
        <source>Stopping Tinkora and removing its old dependencies..</source>
        <translation>Parando o Tinkora e removendo os arquivos antigos..</translation>
    </message>
    <message>
        <source>Please click the following button to start tinkora.</source>
        <translation>Clique no botão abaixo para iniciar o Tinkora.</translation>
    </message>
    <message>
        <source>Please download tinkora dependencies to get started.</source>
        <translation>Para começar, baixe o que o Tinkora precisa.</translation>
    </message>
    <message>
        <source>Start Tinkora</source>
        <translation>Iniciar Tinkora</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Baixar</translation>
    </message>
    <message>
        <source>Open Tinkora</source>
        <translation>Abrir o Tinkora</translation>
    </message>
    <message>
        <source>Looks for a newer version of what Tinkora needs and installs it.</source>
        <translation>Procura uma versão mais nova do que o Tinkora precisa e a instala.</translation>
    </message>
    <message>
        <source>Opens Tinkora in your browser again.</source>
        <translation>Abre o Tinkora no seu navegador de novo.</translation>
    </message>
    <message>
        <source>Copies what Tinkora&apos;s servers wrote, to paste into a message asking for help.</source>
        <translation>Copia o que os servidores do Tinkora escreveram, para colar numa mensagem pedindo ajuda.</translation>
    </message>
    <message>
        <source>Stops Tinkora on this computer.</source>
        <translation>Para o Tinkora neste computador.</translation>
    </message>
    <message>
        <source>Stops the other program that holds the port Tinkora needs.</source>
        <translation>Para o outro programa que ocupa a porta de que o Tinkora precisa.</translation>
    </message>
    <message>
        <source>Starts Tinkora on this computer and opens it in your browser.</source>
        <translation>Inicia o Tinkora neste computador e o abre no seu navegador.</translation>
    </message>
    <message>
        <source>Downloads and installs what Tinkora needs on this computer.</source>
        <translation>Baixa e instala neste computador o que o Tinkora precisa.</translation>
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
        <translation>O Tinkora Offline não pode iniciar: não dá para criar o arquivo de bloqueio %1, que impede que ele abra duas vezes na mesma pasta (%2).</translation>
    </message>
    <message>
        <source>no folder can be found for it</source>
        <translation>não foi encontrada uma pasta para ele</translation>
    </message>
    <message>
        <source>its folder cannot be created</source>
        <translation>não dá para criar a pasta dele</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permissão negada</translation>
    </message>
    <message>
        <source>it cannot be created or read</source>
        <translation>não dá para criá-lo nem lê-lo</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>Update Tinkora?</source>
        <translation>Atualizar o Tinkora?</translation>
    </message>
    <message>
        <source>A new version of tinkora is available.</source>
        <translation>Há uma nova versão do Tinkora.</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>CANCELAR</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Baixar</translation>
    </message>
    <message>
        <source>Opens the page of the new version in your browser.</source>
        <translation>Abre no seu navegador a página da nova versão.</translation>
    </message>
</context>
<context>
    <name>dependency_dirs</name>
    <message>
        <source>Cannot remove %1 completely.</source>
        <translation>Não dá para apagar %1 por completo.</translation>
    </message>
    <message>
        <source>Cannot delete %1: no such directory.</source>
        <translation>Não dá para apagar %1: essa pasta não existe.</translation>
    </message>
    <message>
        <source>Cannot delete %1: it cannot be renamed, a program may still be using it.</source>
        <translation>Não dá para apagar %1: não dá para renomeá-la; talvez um programa ainda esteja usando.</translation>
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
        <translation>Não há espaço livre suficiente para baixar %1 na unidade %2: são necessários %3 e há %4 livres.</translation>
    </message>
    <message>
        <source>Not enough free space to copy %1 on the drive %2: %3 needed, %4 free.</source>
        <translation>Não há espaço livre suficiente para copiar %1 na unidade %2: são necessários %3 e há %4 livres.</translation>
    </message>
    <message>
        <source>Not enough free space to unpack %1 on the drive %2: %3 needed, %4 free.</source>
        <translation>Não há espaço livre suficiente para descompactar %1 na unidade %2: são necessários %3 e há %4 livres.</translation>
    </message>
</context>
<context>
    <name>downloader</name>
    <message>
        <source>Downloading Appengine java SDK..(0%)</source>
        <translation>Baixando o App Engine Java SDK..(0%)</translation>
    </message>
    <message>
        <source>Downloading Appengine java SDK.. (%1 %)</source>
        <translation>Baixando o App Engine Java SDK.. (%1%)</translation>
    </message>
    <message>
        <source>Downloading Build Files..(0%)</source>
        <translation>Baixando os arquivos de compilação..(0%)</translation>
    </message>
    <message>
        <source>Downloading Build Files.. (%1 %)</source>
        <translation>Baixando os arquivos de compilação.. (%1%)</translation>
    </message>
    <message>
        <source>Downloading Buildserver Files..(0%)</source>
        <translation>Baixando os arquivos do servidor de compilação..(0%)</translation>
    </message>
    <message>
        <source>Downloading Buildserver Files.. (%1 %)</source>
        <translation>Baixando os arquivos do servidor de compilação.. (%1%)</translation>
    </message>
    <message>
        <source>%1 could not be downloaded: the server sent a text page (%2) instead of the archive.</source>
        <translation>Não foi possível baixar %1: o servidor enviou uma página de texto (%2) em vez do arquivo.</translation>
    </message>
    <message>
        <source>%1 failed verification (not the expected file) and was deleted. The installation stopped; &quot;Download&quot; tries again.</source>
        <translation>%1 não passou na verificação (não é o arquivo esperado) e foi apagado. A instalação parou; “Baixar” tenta de novo.</translation>
    </message>
    <message>
        <source>%1 failed verification (not the expected file) and was deleted. &quot;Update Tinkora&quot; tries again.</source>
        <translation>%1 não passou na verificação (não é o arquivo esperado) e foi apagado. “Atualizar Tinkora” tenta de novo.</translation>
    </message>
    <message>
        <source>%1 failed verification (not the expected file) and was deleted.</source>
        <translation>%1 não passou na verificação (não é o arquivo esperado) e foi apagado.</translation>
    </message>
    <message>
        <source>%1 could not be saved (it could not be renamed).</source>
        <translation>Não foi possível salvar %1 (não deu para renomeá-lo).</translation>
    </message>
    <message>
        <source>%1 could not be downloaded: %2.</source>
        <translation>Não foi possível baixar %1: %2.</translation>
    </message>
    <message>
        <source>%1 in the kit %2 failed verification (not the expected file).</source>
        <translation>%1 do kit %2 não passou na verificação (não é o arquivo esperado).</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>Não dá para criar a pasta %1.</translation>
    </message>
    <message>
        <source>Unpacking Files..</source>
        <translation>Descompactando os arquivos..</translation>
    </message>
    <message>
        <source>Starting Tinkora Installation..</source>
        <translation>Começando a instalar o Tinkora..</translation>
    </message>
    <message>
        <source>the server answered %1 instead of sending the archive</source>
        <translation>o servidor respondeu %1 em vez de enviar o arquivo</translation>
    </message>
    <message>
        <source>the server answered %1 (%2) instead of sending the archive</source>
        <translation>o servidor respondeu %1 (%2) em vez de enviar o arquivo</translation>
    </message>
    <message>
        <source>the server sent another part of the file</source>
        <translation>o servidor enviou outra parte do arquivo</translation>
    </message>
    <message>
        <source>the file changed on the server</source>
        <translation>o arquivo mudou no servidor</translation>
    </message>
    <message>
        <source>the server did not state its length</source>
        <translation>o servidor não informou o tamanho</translation>
    </message>
    <message>
        <source>the server sent nothing more</source>
        <translation>o servidor não enviou mais nada</translation>
    </message>
    <message>
        <source>the file kept changing on the server</source>
        <translation>o arquivo continuou mudando no servidor</translation>
    </message>
    <message>
        <source>it could not be saved (%1)</source>
        <translation>não foi possível salvar (%1)</translation>
    </message>
    <message>
        <source>%1 could not be read back (%2).</source>
        <translation>Não foi possível ler %1 de novo (%2).</translation>
    </message>
    <message>
        <source>no connection was made within %1 seconds</source>
        <translation>não houve conexão em %1 segundos</translation>
    </message>
    <message>
        <source>no data arrived for %1 seconds</source>
        <translation>nenhum dado chegou por %1 segundos</translation>
    </message>
    <message>
        <source>The folder %1 is in the way and cannot be removed.</source>
        <translation>A pasta %1 está atrapalhando e não dá para removê-la.</translation>
    </message>
    <message>
        <source>%1 was unpacked but the folder %2 could not be put in place. %3</source>
        <translation>%1 foi descompactado, mas a pasta %2 não pôde ser colocada no lugar. %3</translation>
    </message>
    <message>
        <source>%1 was unpacked but could not be deleted (%2).</source>
        <translation>%1 foi descompactado, mas não pôde ser apagado (%2).</translation>
    </message>
    <message>
        <source>about %1 s left</source>
        <translation>faltam cerca de %1 s</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>faltam cerca de %1 min</translation>
    </message>
    <message>
        <source>more than a day left</source>
        <translation>falta mais de um dia</translation>
    </message>
    <message>
        <source>about %1 h left</source>
        <translation>faltam cerca de %1 h</translation>
    </message>
    <message>
        <source>about %1 h %2 min left</source>
        <translation>faltam cerca de %1 h %2 min</translation>
    </message>
    <message>
        <source>Archive %1 of %2</source>
        <translation>Arquivo %1 de %2</translation>
    </message>
    <message>
        <source>%1 of %2 files unpacked</source>
        <translation>%1 de %2 arquivos descompactados</translation>
    </message>
    <message>
        <source>%1 files unpacked</source>
        <translation>%1 arquivos descompactados</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>%1 so far</source>
        <translation>%1 até agora</translation>
    </message>
    <message>
        <source>continued from %1</source>
        <translation>continuou a partir de %1</translation>
    </message>
    <message>
        <source>waiting for the server</source>
        <translation>esperando o servidor</translation>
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
        <translation>erro desconhecido</translation>
    </message>
</context>
<context>
    <name>http_client</name>
    <message>
        <source>The setting caCertificatesFile names %1, which holds no PEM certificate.</source>
        <translation>A configuração caCertificatesFile indica %1, que não tem nenhum certificado PEM.</translation>
    </message>
    <message>
        <source>The launcher is quitting.</source>
        <translation>O programa está fechando.</translation>
    </message>
    <message>
        <source>a redirect to an insecure address was refused</source>
        <translation>um redirecionamento para um endereço inseguro foi recusado</translation>
    </message>
    <message>
        <source>the connection was refused</source>
        <translation>a conexão foi recusada</translation>
    </message>
    <message>
        <source>the server closed the connection too early</source>
        <translation>o servidor fechou a conexão cedo demais</translation>
    </message>
    <message>
        <source>the server&apos;s name could not be found</source>
        <translation>o nome do servidor não foi encontrado</translation>
    </message>
    <message>
        <source>the connection timed out</source>
        <translation>a conexão demorou demais</translation>
    </message>
    <message>
        <source>the request was cancelled</source>
        <translation>o pedido foi cancelado</translation>
    </message>
    <message>
        <source>the secure connection could not be established</source>
        <translation>não foi possível criar a conexão segura</translation>
    </message>
    <message>
        <source>there were too many redirects</source>
        <translation>houve redirecionamentos demais</translation>
    </message>
    <message>
        <source>the network failed</source>
        <translation>a rede falhou</translation>
    </message>
    <message>
        <source>the proxy failed</source>
        <translation>o proxy falhou</translation>
    </message>
    <message>
        <source>the server&apos;s answer could not be read</source>
        <translation>não foi possível ler a resposta do servidor</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not trusted by this computer (issued by &quot;%1&quot;). If your school filters the web, ask for its certificate and name it in the setting caCertificatesFile.</source>
        <translation>Este computador não confia no certificado do servidor (emitido por “%1”). Se a sua escola filtra a internet, peça o certificado dela e indique-o na configuração caCertificatesFile.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate has expired or is not valid yet (issued by &quot;%1&quot;). Check this computer&apos;s date and time; if they are right, the server&apos;s owner must renew the certificate.</source>
        <translation>O certificado do servidor expirou ou ainda não é válido (emitido por “%1”). Confira a data e a hora deste computador; se estiverem certas, o dono do servidor precisa renovar o certificado.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is for another name (issued by &quot;%1&quot;). Check the addresses in the settings; if they are right, something on your network answers in the server&apos;s place.</source>
        <translation>O certificado do servidor é de outro nome (emitido por “%1”). Confira os endereços nas configurações; se estiverem certos, algo na sua rede responde no lugar do servidor.</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is not trusted by this computer (issued by &quot;%1&quot;)</source>
        <translation>este computador não confia no certificado do servidor (emitido por “%1”)</translation>
    </message>
    <message>
        <source>the server&apos;s certificate has expired or is not valid yet (issued by &quot;%1&quot;)</source>
        <translation>o certificado do servidor expirou ou ainda não é válido (emitido por “%1”)</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is for another name (issued by &quot;%1&quot;)</source>
        <translation>o certificado do servidor é de outro nome (emitido por “%1”)</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Tinkora Offline is already running.</source>
        <translation>O Tinkora Offline já está aberto.</translation>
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
        <translation>Não dá para iniciar %1: %2</translation>
    </message>
    <message>
        <source>Cannot find the system folder, which holds cmd.exe.</source>
        <translation>Não dá para achar a pasta do sistema, onde fica o cmd.exe.</translation>
    </message>
    <message>
        <source>Cannot resume the new process %1 (error %2).</source>
        <translation>Não dá para retomar o novo processo %1 (erro %2).</translation>
    </message>
    <message>
        <source>Cannot start %1: no such program was found on PATH</source>
        <translation>Não dá para iniciar %1: esse programa não está no PATH</translation>
    </message>
    <message>
        <source>Cannot start %1: no such program was found</source>
        <translation>Não dá para iniciar %1: esse programa não foi encontrado</translation>
    </message>
    <message>
        <source>The netstat line for port %1 names no process identifier: &quot;%2&quot;</source>
        <translation>A linha do netstat para a porta %1 não indica nenhum identificador de processo: “%2”</translation>
    </message>
    <message>
        <source>OpenSSL&apos;s SHA-256 failed.</source>
        <translation>O SHA-256 do OpenSSL falhou.</translation>
    </message>
    <message>
        <source>The system&apos;s SHA-256 failed.</source>
        <translation>O SHA-256 do sistema falhou.</translation>
    </message>
    <message>
        <source>Cannot resolve localhost: %1 (error %2)</source>
        <translation>Não dá para encontrar o localhost: %1 (erro %2)</translation>
    </message>
    <message>
        <source>Cannot start Windows Sockets (error %1)</source>
        <translation>Não dá para iniciar o Windows Sockets (erro %1)</translation>
    </message>
    <message>
        <source>The archive %1 cannot be opened: %2.</source>
        <translation>Não dá para abrir o arquivo %1: %2.</translation>
    </message>
    <message>
        <source>The destination of %1 cannot be created: %2.</source>
        <translation>Não dá para criar o destino de %1: %2.</translation>
    </message>
    <message>
        <source>The archive %1 is damaged: %2.</source>
        <translation>O arquivo %1 está danificado: %2.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; of %2 cannot be created: %3.</source>
        <translation>Não dá para criar a pasta “%1” de %2: %3.</translation>
    </message>
    <message>
        <source>The entry &quot;%1&quot; of %2 is damaged: %3.</source>
        <translation>A entrada “%1” de %2 está danificada: %3.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; of %2 cannot be written: %3.</source>
        <translation>Não dá para gravar o arquivo “%1” de %2: %3.</translation>
    </message>
</context>
<context>
    <name>preferences</name>
    <message>
        <source>the environment variable %1 is not set</source>
        <translation>a variável de ambiente %1 não está definida</translation>
    </message>
    <message>
        <source>The preference store %1 cannot be read.</source>
        <translation>Não dá para ler o arquivo de preferências %1.</translation>
    </message>
    <message>
        <source>The preference store %1 is not valid JSON; it was left as it is.</source>
        <translation>O arquivo de preferências %1 não é um JSON válido; ele foi deixado como estava.</translation>
    </message>
    <message>
        <source>The preference store is not available on this system.</source>
        <translation>O arquivo de preferências não está disponível neste sistema.</translation>
    </message>
</context>
<context>
    <name>projects</name>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>Não dá para criar a pasta %1.</translation>
    </message>
    <message>
        <source>The projects in %1 cannot be moved to %2 (%3).</source>
        <translation>Os projetos em %1 não podem ser movidos para %2 (%3).</translation>
    </message>
    <message>
        <source>%1 cannot be copied to %2 (%3).</source>
        <translation>Não dá para copiar %1 para %2 (%3).</translation>
    </message>
    <message>
        <source>The folder %1 cannot be made private.</source>
        <translation>Não dá para tornar a pasta %1 privada.</translation>
    </message>
    <message>
        <source>The empty projects folder %1 cannot be replaced.</source>
        <translation>Não dá para substituir a pasta de projetos vazia %1.</translation>
    </message>
    <message>
        <source>The backup %1 cannot be given its name.</source>
        <translation>Não dá para dar o nome à cópia de segurança %1.</translation>
    </message>
    <message>
        <source>Your projects are safe. Another projects folder that was in their way was set aside in %1</source>
        <translation>Seus projetos estão seguros. Outra pasta de projetos que estava atrapalhando foi guardada à parte em %1</translation>
    </message>
</context>
<context>
    <name>settings</name>
    <message>
        <source>must be an origin: a scheme and a host with an optional port, nothing more</source>
        <translation>deve ser uma origem: um esquema e um host com uma porta opcional, nada mais</translation>
    </message>
    <message>
        <source>must use https (plain http only for a loopback host)</source>
        <translation>deve usar https (http só para um host local)</translation>
    </message>
    <message>
        <source>the settings file %1 cannot be read</source>
        <translation>não dá para ler o arquivo de configurações %1</translation>
    </message>
    <message>
        <source>the kit %1 has no readable settings.json</source>
        <translation>o kit %1 não tem um settings.json que dê para ler</translation>
    </message>
    <message>
        <source>the settings file %1 is not a JSON object</source>
        <translation>o arquivo de configurações %1 não é um objeto JSON</translation>
    </message>
    <message>
        <source>no settings file was found (looked for %1)</source>
        <translation>nenhum arquivo de configurações foi encontrado (procurado: %1)</translation>
    </message>
    <message>
        <source>must be 39 letters and digits</source>
        <translation>deve ter 39 letras e números</translation>
    </message>
    <message>
        <source>must be 33 letters, digits, hyphens or underscores</source>
        <translation>deve ter 33 letras, números, hifens ou sublinhados</translation>
    </message>
    <message>
        <source>must be 64 hexadecimal digits</source>
        <translation>deve ter 64 dígitos hexadecimais</translation>
    </message>
    <message>
        <source>must be five lower-case letters</source>
        <translation>deve ter cinco letras minúsculas</translation>
    </message>
    <message>
        <source>must be all or loopback</source>
        <translation>deve ser all ou loopback</translation>
    </message>
    <message>
        <source>must be a language code such as es or pt_BR</source>
        <translation>deve ser um código de idioma como es ou pt_BR</translation>
    </message>
    <message>
        <source>The setting %1 is not available: %2.</source>
        <translation>A configuração %1 não está disponível: %2.</translation>
    </message>
    <message>
        <source>The setting %1 is missing or not a text in %2.</source>
        <translation>A configuração %1 está faltando ou não é um texto em %2.</translation>
    </message>
    <message>
        <source>The setting %1 in %2 %3.</source>
        <translation>A configuração %1 em %2 %3.</translation>
    </message>
</context>
<context>
    <name>shared_set</name>
    <message>
        <source>The rights of %1 cannot be set.</source>
        <translation>Não dá para definir as permissões de %1.</translation>
    </message>
    <message>
        <source>This system has no folder for a shared installation.</source>
        <translation>Este sistema não tem pasta para uma instalação compartilhada.</translation>
    </message>
    <message>
        <source>The record of the shared installation could not be saved (%1).</source>
        <translation>Não foi possível salvar o registro da instalação compartilhada (%1).</translation>
    </message>
</context>
<context>
    <name>source</name>
    <message>
        <source>The kit %1 is incomplete: %2 is missing.</source>
        <translation>O kit %1 está incompleto: falta %2.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2.</source>
        <translation>Não dá para ler %1: %2.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2.</source>
        <translation>Não dá para gravar %1: %2.</translation>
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
        <translation>O %1 fechou de forma inesperada antes de abrir a porta %2. “Copiar registros” guarda o que ele escreveu.</translation>
    </message>
    <message>
        <source>The %1 ended with exit code %2 before it opened port %3. &quot;Copy Logs&quot; holds its output.</source>
        <translation>O %1 terminou com o código de saída %2 antes de abrir a porta %3. “Copiar registros” guarda o que ele escreveu.</translation>
    </message>
    <message>
        <source>The %1 did not open port %2 within %3. &quot;Copy Logs&quot; holds its output.</source>
        <translation>O %1 não abriu a porta %2 em %3. “Copiar registros” guarda o que ele escreveu.</translation>
    </message>
    <message>
        <source>The %1 could not be started: %2</source>
        <translation>Não foi possível iniciar o %1: %2</translation>
    </message>
    <message>
        <source>Tinkora Local Instance is running!</source>
        <translation>O Tinkora já está funcionando no seu computador!</translation>
    </message>
    <message>
        <source>No web browser could be opened. Open %1 in your browser.</source>
        <translation>Não foi possível abrir nenhum navegador. Abra %1 no seu navegador.</translation>
    </message>
    <message>
        <source>Starting tinkora buildserver..</source>
        <translation>Iniciando o servidor de compilação do Tinkora..</translation>
    </message>
    <message>
        <source>build server</source>
        <translation>servidor de compilação</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>Não dá para criar a pasta %1.</translation>
    </message>
    <message>
        <source>Your projects are now in %1. This computer&apos;s Tinkora is shared by all its accounts, so your own copy of it was removed to give the space back.</source>
        <translation>Seus projetos agora estão em %1. O Tinkora deste computador é compartilhado por todas as contas, então a sua cópia foi apagada para liberar espaço.</translation>
    </message>
    <message>
        <source>Your projects are now in %1. This computer&apos;s Tinkora is shared by all its accounts, so your own copy of it is no longer used; part of it could not be removed yet: a program may still be using it.</source>
        <translation>Seus projetos agora estão em %1. O Tinkora deste computador é compartilhado por todas as contas, então a sua cópia não é mais usada; uma parte dela ainda não pôde ser apagada: talvez um programa ainda a esteja usando.</translation>
    </message>
    <message>
        <source>Tinkora was not started, so that it does not run without your projects: %1</source>
        <translation>O Tinkora não foi iniciado, para que não funcione sem os seus projetos: %1</translation>
    </message>
    <message>
        <source>development server</source>
        <translation>servidor de desenvolvimento</translation>
    </message>
    <message>
        <source>Starting Tinkora..</source>
        <translation>Iniciando o Tinkora..</translation>
    </message>
    <message>
        <source>Tinkora could not be started: %1</source>
        <translation>Não foi possível iniciar o Tinkora: %1</translation>
    </message>
    <message>
        <source>Either a previous buildserver is running or the buildserver port is unavailable, please kill the process using the buildserver port and try again.</source>
        <translation>Um servidor de compilação anterior ainda está rodando ou a porta dele não está livre. Feche o programa que usa essa porta e tente de novo.</translation>
    </message>
    <message>
        <source>Port %1 is used by another program, which is not part of Tinkora.</source>
        <translation>A porta %1 está sendo usada por outro programa, que não faz parte do Tinkora.</translation>
    </message>
    <message>
        <source>Port %1 is used by a program (pid %2), which is not part of Tinkora.</source>
        <translation>A porta %1 está sendo usada por um programa (pid %2), que não faz parte do Tinkora.</translation>
    </message>
    <message>
        <source>Port %1 is used by %2 (pid %3), which is not part of Tinkora.</source>
        <translation>A porta %1 está sendo usada por %2 (pid %3), que não faz parte do Tinkora.</translation>
    </message>
    <message>
        <source>Port %1 is held by the system (pid %2), which Tinkora Offline may not stop. Please free the port and try again.</source>
        <translation>A porta %1 está ocupada pelo sistema (pid %2), e o Tinkora Offline não pode pará-lo. Libere a porta e tente de novo.</translation>
    </message>
    <message>
        <source>Port %1 is held by a program (pid %2), which Tinkora Offline may not stop. Please close it and try again.</source>
        <translation>A porta %1 está ocupada por um programa (pid %2), e o Tinkora Offline não pode pará-lo. Feche-o e tente de novo.</translation>
    </message>
    <message>
        <source>Port %1 is held by %2 (pid %3), which Tinkora Offline may not stop. Please close it and try again.</source>
        <translation>A porta %1 está ocupada por %2 (pid %3), e o Tinkora Offline não pode pará-lo. Feche-o e tente de novo.</translation>
    </message>
    <message>
        <source>Stopping pid %1 on port %2..</source>
        <translation>Parando o pid %1 na porta %2..</translation>
    </message>
    <message>
        <source>Stopping %1 (pid %2) on port %3..</source>
        <translation>Parando %1 (pid %2) na porta %3..</translation>
    </message>
    <message>
        <source>Port %1 is held by another program that could not be stopped. Please close it and try again.</source>
        <translation>A porta %1 está ocupada por outro programa que não pôde ser parado. Feche-o e tente de novo.</translation>
    </message>
    <message>
        <source>Port %1 is held by another program that could not be stopped: process %2. Please close it and try again.</source>
        <translation>A porta %1 está ocupada por outro programa que não pôde ser parado: o processo %2. Feche-o e tente de novo.</translation>
    </message>
    <message>
        <source>Port %1 is held by another program that could not be stopped: %2 (process %3). Please close it and try again.</source>
        <translation>A porta %1 está ocupada por outro programa que não pôde ser parado: %2 (processo %3). Feche-o e tente de novo.</translation>
    </message>
    <message>
        <source>Port %1 is reserved by the system: nothing listens there, yet the server may not use it.</source>
        <translation>O sistema reserva a porta %1: ninguém a usa, mas o servidor não pode usá-la.</translation>
    </message>
    <message>
        <source>Windows keeps ranges of ports for Hyper-V and WSL; &quot;netsh interface ipv4 show excludedportrange protocol=tcp&quot; lists them. Free the port from those ranges and try again.</source>
        <translation>O Windows reserva faixas de portas para o Hyper-V e o WSL; “netsh interface ipv4 show excludedportrange protocol=tcp” mostra quais são. Tire a porta dessas faixas e tente de novo.</translation>
    </message>
    <message>
        <source>Ports below net.ipv4.ip_unprivileged_port_start (sysctl) are for privileged programs only. Lower it below %1 and try again.</source>
        <translation>As portas abaixo de net.ipv4.ip_unprivileged_port_start (sysctl) são só para programas com privilégios. Baixe esse valor para menos de %1 e tente de novo.</translation>
    </message>
    <message>
        <source>Only privileged programs may use it. Allow the port and try again.</source>
        <translation>Só programas com privilégios podem usá-la. Libere a porta e tente de novo.</translation>
    </message>
    <message>
        <source>Terminating previous session..</source>
        <translation>Fechando a sessão anterior..</translation>
    </message>
    <message>
        <source>a server it started, pid %1</source>
        <translation>um servidor que ele iniciou, pid %1</translation>
    </message>
    <message>
        <source>pid %1 on port %2</source>
        <translation>pid %1 na porta %2</translation>
    </message>
    <message>
        <source>%1, pid %2 on port %3</source>
        <translation>%1, pid %2 na porta %3</translation>
    </message>
    <message>
        <source>A start of Tinkora is under way, so nothing was deleted. Press &quot;Update Tinkora&quot; again once it has finished.</source>
        <translation>O Tinkora está iniciando, então nada foi apagado. Clique em “Atualizar Tinkora” de novo quando terminar.</translation>
    </message>
    <message>
        <source>Nothing was deleted: Tinkora is still running (%1) and did not end when asked. Close it and press &quot;Update Tinkora&quot; again.</source>
        <translation>Nada foi apagado: o Tinkora ainda está rodando (%1) e não fechou quando foi pedido. Feche-o e clique em “Atualizar Tinkora” de novo.</translation>
    </message>
</context>
<context>
    <name>upgrader</name>
    <message>
        <source>The answer for %1 cannot be decoded as %2.</source>
        <translation>A resposta para %1 não pode ser lida como %2.</translation>
    </message>
    <message>
        <source>Cannot read %1 from the version service: %2.</source>
        <translation>Não dá para ler %1 do serviço de versões: %2.</translation>
    </message>
    <message>
        <source>The version text &quot;%1&quot; does not read as a number.</source>
        <translation>O texto de versão “%1” não é um número.</translation>
    </message>
    <message>
        <source>Nothing was deleted: your projects could not be kept safe. %1</source>
        <translation>Nada foi apagado: não foi possível guardar seus projetos em segurança. %1</translation>
    </message>
    <message>
        <source>Your projects are kept. A backup of them is in %1</source>
        <translation>Seus projetos foram guardados. Há uma cópia de segurança em %1</translation>
    </message>
    <message>
        <source>An installation is under way, so nothing was deleted. Press &quot;Update Tinkora&quot; again once it has finished.</source>
        <translation>Uma instalação está em andamento, então nada foi apagado. Clique em “Atualizar Tinkora” de novo quando terminar.</translation>
    </message>
    <message>
        <source>The folder %1 could not be removed: a program may still be using it. Close that program and press &quot;Update Tinkora&quot; again.</source>
        <translation>Não foi possível remover a pasta %1: talvez um programa ainda a esteja usando. Feche esse programa e clique em “Atualizar Tinkora” de novo.</translation>
    </message>
    <message>
        <source>Part of the old folder %1.deleting could not be removed: a program may still be using it. Close that program; &quot;Download&quot; removes the rest.</source>
        <translation>Não foi possível remover parte da pasta antiga %1.deleting: talvez um programa ainda a esteja usando. Feche esse programa; “Baixar” remove o resto.</translation>
    </message>
    <message>
        <source>Tinkora stays as it is: the new version is not available yet. %1</source>
        <translation>O Tinkora fica como está: a nova versão ainda não está disponível. %1</translation>
    </message>
    <message>
        <source>Tinkora Is Up To Date!</source>
        <translation>O Tinkora está atualizado!</translation>
    </message>
    <message>
        <source>A newer version of Tinkora ( %1 ) is available. This computer&apos;s Tinkora is shared by all its accounts: an administrator updates it with tinkora-offline --install-for-everyone.</source>
        <translation>Há uma versão mais nova do Tinkora ( %1 ). O Tinkora deste computador é compartilhado por todas as contas: um administrador o atualiza com tinkora-offline --install-for-everyone.</translation>
    </message>
    <message>
        <source>No web browser could be opened. Open %1 in your browser.</source>
        <translation>Não foi possível abrir nenhum navegador. Abra %1 no seu navegador.</translation>
    </message>
    <message>
        <source>The installed version of Tinkora is unknown, so nothing was deleted. Version %1 is available: press &quot;Update Tinkora&quot; again to replace the installation with it.</source>
        <translation>Não se sabe qual versão do Tinkora está instalada, então nada foi apagado. A versão %1 está disponível: clique em “Atualizar Tinkora” de novo para trocar a instalação por ela.</translation>
    </message>
    <message>
        <source>A new version is available ( %1 )!</source>
        <translation>Há uma nova versão ( %1 )!</translation>
    </message>
</context>
<context>
    <name>util</name>
    <message>
        <source>The environment variable %1 is not set.</source>
        <translation>A variável de ambiente %1 não está definida.</translation>
    </message>
    <message>
        <source>The environment variable %1 is not an absolute path.</source>
        <translation>A variável de ambiente %1 não é um caminho completo.</translation>
    </message>
    <message>
        <source>This system has no application directory: only Windows, macOS and Linux are supported.</source>
        <translation>Este sistema não tem pasta do aplicativo: só Windows, macOS e Linux são aceitos.</translation>
    </message>
    <message>
        <source>Cannot tell whether %1 exists: %2.</source>
        <translation>Não dá para saber se %1 existe: %2.</translation>
    </message>
    <message>
        <source>The folder %1 could not be renamed to %2: %3.</source>
        <translation>Não foi possível renomear a pasta %1 para %2: %3.</translation>
    </message>
</context>
</TS>
