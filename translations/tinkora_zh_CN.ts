<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CircularSpinner</name>
    <message>
        <source>Busy</source>
        <translation>忙碌中</translation>
    </message>
</context>
<context>
    <name>MyHomePage</name>
    <message>
        <source>Tinkora logo</source>
        <translation>Tinkora 标志</translation>
    </message>
    <message>
        <source>Welcome to Tinkora Offline!</source>
        <translation>欢迎使用 Tinkora Offline！</translation>
    </message>
    <message>
        <source>Update Tinkora</source>
        <translation>更新 Tinkora</translation>
    </message>
    <message>
        <source>Downloading Tinkora Offline Dependencies..</source>
        <translation>正在下载 Tinkora Offline 需要的文件..</translation>
    </message>
    <message>
        <source>Download progress</source>
        <translation>下载进度</translation>
    </message>
    <message>
        <source>Starting Tinkora..</source>
        <translation>正在启动 Tinkora..</translation>
    </message>
    <message>
        <source>Copy Logs</source>
        <translation>复制日志</translation>
    </message>
    <message>
        <source>Close Instance</source>
        <translation>关闭 Tinkora</translation>
    </message>
    <message>
        <source>Stop Program</source>
        <translation>停止该程序</translation>
    </message>
    <message>
        <source>Logs copied to clipboard!</source>
        <translation>日志已复制到剪贴板！</translation>
    </message>
    <message>
        <source>Looking for a newer version of Tinkora..</source>
        <translation>正在查找 Tinkora 的新版本..</translation>
    </message>
    <message>
        <source>Downloading the new version of Tinkora..</source>
        <translation>正在下载 Tinkora 的新版本..</translation>
    </message>
    <message>
        <source>Stopping Tinkora and removing its old dependencies..</source>
        <translation>正在停止 Tinkora 并删除旧文件..</translation>
    </message>
    <message>
        <source>Please click the following button to start tinkora.</source>
        <translation>请点击下面的按钮启动 Tinkora。</translation>
    </message>
    <message>
        <source>Please download tinkora dependencies to get started.</source>
        <translation>请先下载 Tinkora 需要的文件。</translation>
    </message>
    <message>
        <source>Start Tinkora</source>
        <translation>启动 Tinkora</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Open Tinkora</source>
        <translation>打开 Tinkora</translation>
    </message>
    <message>
        <source>Looks for a newer version of what Tinkora needs and installs it.</source>
        <translation>查找 Tinkora 所需文件的新版本并安装。</translation>
    </message>
    <message>
        <source>Opens Tinkora in your browser again.</source>
        <translation>在浏览器中重新打开 Tinkora。</translation>
    </message>
    <message>
        <source>Copies what Tinkora&apos;s servers wrote, to paste into a message asking for help.</source>
        <translation>复制 Tinkora 服务器写下的内容，可以粘贴到求助的消息里。</translation>
    </message>
    <message>
        <source>Stops Tinkora on this computer.</source>
        <translation>在这台电脑上停止 Tinkora。</translation>
    </message>
    <message>
        <source>Stops the other program that holds the port Tinkora needs.</source>
        <translation>停止占用 Tinkora 所需端口的另一个程序。</translation>
    </message>
    <message>
        <source>Starts Tinkora on this computer and opens it in your browser.</source>
        <translation>在这台电脑上启动 Tinkora，并在浏览器中打开它。</translation>
    </message>
    <message>
        <source>Downloads and installs what Tinkora needs on this computer.</source>
        <translation>在这台电脑上下载并安装 Tinkora 需要的文件。</translation>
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
        <translation>Tinkora Offline 无法启动：无法创建锁定文件 %1（它防止同一个文件夹被打开两次）（%2）。</translation>
    </message>
    <message>
        <source>no folder can be found for it</source>
        <translation>找不到存放它的文件夹</translation>
    </message>
    <message>
        <source>its folder cannot be created</source>
        <translation>无法创建它的文件夹</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>没有权限</translation>
    </message>
    <message>
        <source>it cannot be created or read</source>
        <translation>无法创建或读取它</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>Update Tinkora?</source>
        <translation>更新 Tinkora？</translation>
    </message>
    <message>
        <source>A new version of tinkora is available.</source>
        <translation>Tinkora 有新版本了。</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Opens the page of the new version in your browser.</source>
        <translation>在浏览器中打开新版本的页面。</translation>
    </message>
</context>
<context>
    <name>dependency_dirs</name>
    <message>
        <source>Cannot remove %1 completely.</source>
        <translation>无法完全删除 %1。</translation>
    </message>
    <message>
        <source>Cannot delete %1: no such directory.</source>
        <translation>无法删除 %1：没有这个文件夹。</translation>
    </message>
    <message>
        <source>Cannot delete %1: it cannot be renamed, a program may still be using it.</source>
        <translation>无法删除 %1：无法重命名，可能还有程序在使用它。</translation>
    </message>
</context>
<context>
    <name>disk_space</name>
    <message>
        <source>%1 bytes</source>
        <translation>%1 字节</translation>
    </message>
    <message>
        <source>%1 kB</source>
        <translation>%1 KB</translation>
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
        <translation>驱动器 %2 空间不足，无法下载 %1：需要 %3，可用 %4。</translation>
    </message>
    <message>
        <source>Not enough free space to copy %1 on the drive %2: %3 needed, %4 free.</source>
        <translation>驱动器 %2 空间不足，无法复制 %1：需要 %3，可用 %4。</translation>
    </message>
    <message>
        <source>Not enough free space to unpack %1 on the drive %2: %3 needed, %4 free.</source>
        <translation>驱动器 %2 空间不足，无法解压 %1：需要 %3，可用 %4。</translation>
    </message>
</context>
<context>
    <name>downloader</name>
    <message>
        <source>Downloading Appengine java SDK..(0%)</source>
        <translation>正在下载 App Engine Java SDK..(0%)</translation>
    </message>
    <message>
        <source>Downloading Appengine java SDK.. (%1 %)</source>
        <translation>正在下载 App Engine Java SDK.. (%1%)</translation>
    </message>
    <message>
        <source>Downloading Build Files..(0%)</source>
        <translation>正在下载构建文件..(0%)</translation>
    </message>
    <message>
        <source>Downloading Build Files.. (%1 %)</source>
        <translation>正在下载构建文件.. (%1%)</translation>
    </message>
    <message>
        <source>Downloading Buildserver Files..(0%)</source>
        <translation>正在下载构建服务器文件..(0%)</translation>
    </message>
    <message>
        <source>Downloading Buildserver Files.. (%1 %)</source>
        <translation>正在下载构建服务器文件.. (%1%)</translation>
    </message>
    <message>
        <source>%1 could not be downloaded: the server sent a text page (%2) instead of the archive.</source>
        <translation>无法下载 %1：服务器发来的是文本页面（%2），不是压缩包。</translation>
    </message>
    <message>
        <source>%1 failed verification (not the expected file) and was deleted. The installation stopped; &quot;Download&quot; tries again.</source>
        <translation>%1 未通过校验（不是预期的文件），已被删除。安装已停止；点“下载”可以重试。</translation>
    </message>
    <message>
        <source>%1 failed verification (not the expected file) and was deleted. &quot;Update Tinkora&quot; tries again.</source>
        <translation>%1 未通过校验（不是预期的文件），已被删除。点“更新 Tinkora”可以重试。</translation>
    </message>
    <message>
        <source>%1 failed verification (not the expected file) and was deleted.</source>
        <translation>%1 未通过校验（不是预期的文件），已被删除。</translation>
    </message>
    <message>
        <source>%1 could not be saved (it could not be renamed).</source>
        <translation>无法保存 %1（无法重命名）。</translation>
    </message>
    <message>
        <source>%1 could not be downloaded: %2.</source>
        <translation>无法下载 %1：%2。</translation>
    </message>
    <message>
        <source>%1 in the kit %2 failed verification (not the expected file).</source>
        <translation>套件 %2 中的 %1 未通过校验（不是预期的文件）。</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>无法创建文件夹 %1。</translation>
    </message>
    <message>
        <source>Unpacking Files..</source>
        <translation>正在解压文件..</translation>
    </message>
    <message>
        <source>Starting Tinkora Installation..</source>
        <translation>正在开始安装 Tinkora..</translation>
    </message>
    <message>
        <source>the server answered %1 instead of sending the archive</source>
        <translation>服务器返回了 %1，而没有发送压缩包</translation>
    </message>
    <message>
        <source>the server answered %1 (%2) instead of sending the archive</source>
        <translation>服务器返回了 %1（%2），而没有发送压缩包</translation>
    </message>
    <message>
        <source>the server sent another part of the file</source>
        <translation>服务器发来了文件的另一部分</translation>
    </message>
    <message>
        <source>the file changed on the server</source>
        <translation>服务器上的文件变了</translation>
    </message>
    <message>
        <source>the server did not state its length</source>
        <translation>服务器没有说明文件大小</translation>
    </message>
    <message>
        <source>the server sent nothing more</source>
        <translation>服务器没有再发送任何内容</translation>
    </message>
    <message>
        <source>the file kept changing on the server</source>
        <translation>服务器上的文件一直在变</translation>
    </message>
    <message>
        <source>it could not be saved (%1)</source>
        <translation>无法保存（%1）</translation>
    </message>
    <message>
        <source>%1 could not be read back (%2).</source>
        <translation>无法重新读取 %1（%2）。</translation>
    </message>
    <message>
        <source>no connection was made within %1 seconds</source>
        <translation>%1 秒内没有连上</translation>
    </message>
    <message>
        <source>no data arrived for %1 seconds</source>
        <translation>%1 秒内没有收到数据</translation>
    </message>
    <message>
        <source>The folder %1 is in the way and cannot be removed.</source>
        <translation>文件夹 %1 挡住了路，而且无法删除。</translation>
    </message>
    <message>
        <source>%1 was unpacked but the folder %2 could not be put in place. %3</source>
        <translation>%1 已解压，但无法把文件夹 %2 放到位。%3</translation>
    </message>
    <message>
        <source>%1 was unpacked but could not be deleted (%2).</source>
        <translation>%1 已解压，但无法删除（%2）。</translation>
    </message>
    <message>
        <source>about %1 s left</source>
        <translation>大约还剩 %1 秒</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>大约还剩 %1 分钟</translation>
    </message>
    <message>
        <source>more than a day left</source>
        <translation>还要一天以上</translation>
    </message>
    <message>
        <source>about %1 h left</source>
        <translation>大约还剩 %1 小时</translation>
    </message>
    <message>
        <source>about %1 h %2 min left</source>
        <translation>大约还剩 %1 小时 %2 分钟</translation>
    </message>
    <message>
        <source>Archive %1 of %2</source>
        <translation>第 %1 个压缩包，共 %2 个</translation>
    </message>
    <message>
        <source>%1 of %2 files unpacked</source>
        <translation>已解压 %1 / %2 个文件</translation>
    </message>
    <message>
        <source>%1 files unpacked</source>
        <translation>已解压 %1 个文件</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>%1 so far</source>
        <translation>已下载 %1</translation>
    </message>
    <message>
        <source>continued from %1</source>
        <translation>从 %1 处继续</translation>
    </message>
    <message>
        <source>waiting for the server</source>
        <translation>正在等待服务器</translation>
    </message>
    <message>
        <source>%1/s</source>
        <translation>%1/秒</translation>
    </message>
</context>
<context>
    <name>errors</name>
    <message>
        <source>unknown error</source>
        <translation>未知错误</translation>
    </message>
</context>
<context>
    <name>http_client</name>
    <message>
        <source>The setting caCertificatesFile names %1, which holds no PEM certificate.</source>
        <translation>设置 caCertificatesFile 指向 %1，但其中没有 PEM 证书。</translation>
    </message>
    <message>
        <source>The launcher is quitting.</source>
        <translation>程序正在退出。</translation>
    </message>
    <message>
        <source>a redirect to an insecure address was refused</source>
        <translation>已拒绝跳转到不安全的地址</translation>
    </message>
    <message>
        <source>the connection was refused</source>
        <translation>连接被拒绝</translation>
    </message>
    <message>
        <source>the server closed the connection too early</source>
        <translation>服务器过早地关闭了连接</translation>
    </message>
    <message>
        <source>the server&apos;s name could not be found</source>
        <translation>找不到服务器的名称</translation>
    </message>
    <message>
        <source>the connection timed out</source>
        <translation>连接超时</translation>
    </message>
    <message>
        <source>the request was cancelled</source>
        <translation>请求已取消</translation>
    </message>
    <message>
        <source>the secure connection could not be established</source>
        <translation>无法建立安全连接</translation>
    </message>
    <message>
        <source>there were too many redirects</source>
        <translation>跳转次数太多</translation>
    </message>
    <message>
        <source>the network failed</source>
        <translation>网络出错</translation>
    </message>
    <message>
        <source>the proxy failed</source>
        <translation>代理服务器出错</translation>
    </message>
    <message>
        <source>the server&apos;s answer could not be read</source>
        <translation>无法读取服务器的回复</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not trusted by this computer (issued by &quot;%1&quot;). If your school filters the web, ask for its certificate and name it in the setting caCertificatesFile.</source>
        <translation>这台电脑不信任服务器的证书（颁发者：“%1”）。如果你的学校过滤网络，请向学校要它的证书，并在设置 caCertificatesFile 中填写它。</translation>
    </message>
    <message>
        <source>The server&apos;s certificate has expired or is not valid yet (issued by &quot;%1&quot;). Check this computer&apos;s date and time; if they are right, the server&apos;s owner must renew the certificate.</source>
        <translation>服务器的证书已过期或还没有生效（颁发者：“%1”）。请检查这台电脑的日期和时间；如果没错，就需要服务器的主人更新证书。</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is for another name (issued by &quot;%1&quot;). Check the addresses in the settings; if they are right, something on your network answers in the server&apos;s place.</source>
        <translation>服务器的证书属于另一个名称（颁发者：“%1”）。请检查设置中的地址；如果没错，就是你的网络中有别的东西在冒充服务器回答。</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is not trusted by this computer (issued by &quot;%1&quot;)</source>
        <translation>这台电脑不信任服务器的证书（颁发者：“%1”）</translation>
    </message>
    <message>
        <source>the server&apos;s certificate has expired or is not valid yet (issued by &quot;%1&quot;)</source>
        <translation>服务器的证书已过期或还没有生效（颁发者：“%1”）</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is for another name (issued by &quot;%1&quot;)</source>
        <translation>服务器的证书属于另一个名称（颁发者：“%1”）</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Tinkora Offline is already running.</source>
        <translation>Tinkora Offline 已经在运行。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>platform</name>
    <message>
        <source>Cannot start %1: %2</source>
        <translation>无法启动 %1：%2</translation>
    </message>
    <message>
        <source>Cannot find the system folder, which holds cmd.exe.</source>
        <translation>找不到存放 cmd.exe 的系统文件夹。</translation>
    </message>
    <message>
        <source>Cannot resume the new process %1 (error %2).</source>
        <translation>无法继续运行新进程 %1（错误 %2）。</translation>
    </message>
    <message>
        <source>Cannot start %1: no such program was found on PATH</source>
        <translation>无法启动 %1：PATH 中找不到这个程序</translation>
    </message>
    <message>
        <source>Cannot start %1: no such program was found</source>
        <translation>无法启动 %1：找不到这个程序</translation>
    </message>
    <message>
        <source>The netstat line for port %1 names no process identifier: &quot;%2&quot;</source>
        <translation>端口 %1 的 netstat 行没有进程编号：“%2”</translation>
    </message>
    <message>
        <source>OpenSSL&apos;s SHA-256 failed.</source>
        <translation>OpenSSL 的 SHA-256 计算失败。</translation>
    </message>
    <message>
        <source>The system&apos;s SHA-256 failed.</source>
        <translation>系统的 SHA-256 计算失败。</translation>
    </message>
    <message>
        <source>Cannot resolve localhost: %1 (error %2)</source>
        <translation>无法解析 localhost：%1（错误 %2）</translation>
    </message>
    <message>
        <source>Cannot start Windows Sockets (error %1)</source>
        <translation>无法启动 Windows Sockets（错误 %1）</translation>
    </message>
    <message>
        <source>The archive %1 cannot be opened: %2.</source>
        <translation>无法打开压缩包 %1：%2。</translation>
    </message>
    <message>
        <source>The destination of %1 cannot be created: %2.</source>
        <translation>无法创建 %1 的目标位置：%2。</translation>
    </message>
    <message>
        <source>The archive %1 is damaged: %2.</source>
        <translation>压缩包 %1 已损坏：%2。</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; of %2 cannot be created: %3.</source>
        <translation>无法创建 %2 中的文件夹“%1”：%3。</translation>
    </message>
    <message>
        <source>The entry &quot;%1&quot; of %2 is damaged: %3.</source>
        <translation>%2 中的条目“%1”已损坏：%3。</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; of %2 cannot be written: %3.</source>
        <translation>无法写入 %2 中的文件“%1”：%3。</translation>
    </message>
</context>
<context>
    <name>preferences</name>
    <message>
        <source>the environment variable %1 is not set</source>
        <translation>环境变量 %1 没有设置</translation>
    </message>
    <message>
        <source>The preference store %1 cannot be read.</source>
        <translation>无法读取偏好设置文件 %1。</translation>
    </message>
    <message>
        <source>The preference store %1 is not valid JSON; it was left as it is.</source>
        <translation>偏好设置文件 %1 不是有效的 JSON；它保持原样。</translation>
    </message>
    <message>
        <source>The preference store is not available on this system.</source>
        <translation>此系统上没有偏好设置文件。</translation>
    </message>
</context>
<context>
    <name>projects</name>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>无法创建文件夹 %1。</translation>
    </message>
    <message>
        <source>The projects in %1 cannot be moved to %2 (%3).</source>
        <translation>无法把 %1 中的项目移到 %2（%3）。</translation>
    </message>
    <message>
        <source>%1 cannot be copied to %2 (%3).</source>
        <translation>无法把 %1 复制到 %2（%3）。</translation>
    </message>
    <message>
        <source>The folder %1 cannot be made private.</source>
        <translation>无法把文件夹 %1 设为私有。</translation>
    </message>
    <message>
        <source>The empty projects folder %1 cannot be replaced.</source>
        <translation>无法替换空的项目文件夹 %1。</translation>
    </message>
    <message>
        <source>The backup %1 cannot be given its name.</source>
        <translation>无法为备份 %1 命名。</translation>
    </message>
    <message>
        <source>Your projects are safe. Another projects folder that was in their way was set aside in %1</source>
        <translation>你的项目是安全的。另一个挡路的项目文件夹已被移到 %1</translation>
    </message>
</context>
<context>
    <name>settings</name>
    <message>
        <source>must be an origin: a scheme and a host with an optional port, nothing more</source>
        <translation>必须是源地址：协议和主机名，可带端口，不能有别的</translation>
    </message>
    <message>
        <source>must use https (plain http only for a loopback host)</source>
        <translation>必须使用 https（只有本机地址可以用 http）</translation>
    </message>
    <message>
        <source>the settings file %1 cannot be read</source>
        <translation>无法读取设置文件 %1</translation>
    </message>
    <message>
        <source>the kit %1 has no readable settings.json</source>
        <translation>套件 %1 中没有可读取的 settings.json</translation>
    </message>
    <message>
        <source>the settings file %1 is not a JSON object</source>
        <translation>设置文件 %1 不是 JSON 对象</translation>
    </message>
    <message>
        <source>no settings file was found (looked for %1)</source>
        <translation>没有找到设置文件（查找过 %1）</translation>
    </message>
    <message>
        <source>must be 39 letters and digits</source>
        <translation>必须是 39 个字母和数字</translation>
    </message>
    <message>
        <source>must be 33 letters, digits, hyphens or underscores</source>
        <translation>必须是 33 个字母、数字、连字符或下划线</translation>
    </message>
    <message>
        <source>must be 64 hexadecimal digits</source>
        <translation>必须是 64 个十六进制数字</translation>
    </message>
    <message>
        <source>must be five lower-case letters</source>
        <translation>必须是五个小写字母</translation>
    </message>
    <message>
        <source>must be all or loopback</source>
        <translation>必须是 all 或 loopback</translation>
    </message>
    <message>
        <source>must be a language code such as es or pt_BR</source>
        <translation>必须是语言代码，例如 es 或 pt_BR</translation>
    </message>
    <message>
        <source>The setting %1 is not available: %2.</source>
        <translation>设置 %1 不可用：%2。</translation>
    </message>
    <message>
        <source>The setting %1 is missing or not a text in %2.</source>
        <translation>%2 中缺少设置 %1，或者它不是文本。</translation>
    </message>
    <message>
        <source>The setting %1 in %2 %3.</source>
        <translation>%2 中的设置 %1 %3。</translation>
    </message>
</context>
<context>
    <name>shared_set</name>
    <message>
        <source>The rights of %1 cannot be set.</source>
        <translation>无法设置 %1 的权限。</translation>
    </message>
    <message>
        <source>This system has no folder for a shared installation.</source>
        <translation>此系统没有用于共享安装的文件夹。</translation>
    </message>
    <message>
        <source>The record of the shared installation could not be saved (%1).</source>
        <translation>无法保存共享安装的记录（%1）。</translation>
    </message>
</context>
<context>
    <name>source</name>
    <message>
        <source>The kit %1 is incomplete: %2 is missing.</source>
        <translation>套件 %1 不完整：缺少 %2。</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2.</source>
        <translation>无法读取 %1：%2。</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2.</source>
        <translation>无法写入 %1：%2。</translation>
    </message>
</context>
<context>
    <name>starter</name>
    <message>
        <source>1 minute</source>
        <translation>1 分钟</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 分钟</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 秒</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>The %1 ended abnormally before it opened port %2. &quot;Copy Logs&quot; holds its output.</source>
        <translation>%1在打开端口 %2 之前意外退出了。“复制日志”里有它的输出。</translation>
    </message>
    <message>
        <source>The %1 ended with exit code %2 before it opened port %3. &quot;Copy Logs&quot; holds its output.</source>
        <translation>%1在打开端口 %3 之前退出了，退出代码为 %2。“复制日志”里有它的输出。</translation>
    </message>
    <message>
        <source>The %1 did not open port %2 within %3. &quot;Copy Logs&quot; holds its output.</source>
        <translation>%1没有在 %3 内打开端口 %2。“复制日志”里有它的输出。</translation>
    </message>
    <message>
        <source>The %1 could not be started: %2</source>
        <translation>无法启动%1：%2</translation>
    </message>
    <message>
        <source>Tinkora Local Instance is running!</source>
        <translation>Tinkora 已在你的电脑上运行！</translation>
    </message>
    <message>
        <source>No web browser could be opened. Open %1 in your browser.</source>
        <translation>无法打开网页浏览器。请在浏览器中打开 %1。</translation>
    </message>
    <message>
        <source>Starting tinkora buildserver..</source>
        <translation>正在启动 Tinkora 构建服务器..</translation>
    </message>
    <message>
        <source>build server</source>
        <translation>构建服务器</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>无法创建文件夹 %1。</translation>
    </message>
    <message>
        <source>Your projects are now in %1. This computer&apos;s Tinkora is shared by all its accounts, so your own copy of it was removed to give the space back.</source>
        <translation>你的项目现在在 %1。这台电脑上的 Tinkora 由所有账户共用，所以你自己的副本已被删除，以腾出空间。</translation>
    </message>
    <message>
        <source>Your projects are now in %1. This computer&apos;s Tinkora is shared by all its accounts, so your own copy of it is no longer used; part of it could not be removed yet: a program may still be using it.</source>
        <translation>你的项目现在在 %1。这台电脑上的 Tinkora 由所有账户共用，所以不再使用你自己的副本；其中一部分还无法删除：可能还有程序在使用它。</translation>
    </message>
    <message>
        <source>Tinkora was not started, so that it does not run without your projects: %1</source>
        <translation>Tinkora 没有启动，以免在没有你的项目时运行：%1</translation>
    </message>
    <message>
        <source>development server</source>
        <translation>开发服务器</translation>
    </message>
    <message>
        <source>Starting Tinkora..</source>
        <translation>正在启动 Tinkora..</translation>
    </message>
    <message>
        <source>Tinkora could not be started: %1</source>
        <translation>无法启动 Tinkora：%1</translation>
    </message>
    <message>
        <source>Either a previous buildserver is running or the buildserver port is unavailable, please kill the process using the buildserver port and try again.</source>
        <translation>之前的构建服务器还在运行，或者它的端口不可用。请关闭占用这个端口的程序，然后再试一次。</translation>
    </message>
    <message>
        <source>Port %1 is used by another program, which is not part of Tinkora.</source>
        <translation>端口 %1 被另一个程序占用，它不属于 Tinkora。</translation>
    </message>
    <message>
        <source>Port %1 is used by a program (pid %2), which is not part of Tinkora.</source>
        <translation>端口 %1 被一个程序（PID %2）占用，它不属于 Tinkora。</translation>
    </message>
    <message>
        <source>Port %1 is used by %2 (pid %3), which is not part of Tinkora.</source>
        <translation>端口 %1 被 %2（PID %3）占用，它不属于 Tinkora。</translation>
    </message>
    <message>
        <source>Port %1 is held by the system (pid %2), which Tinkora Offline may not stop. Please free the port and try again.</source>
        <translation>端口 %1 被系统（PID %2）占用，Tinkora Offline 不能停止它。请释放这个端口，然后再试一次。</translation>
    </message>
    <message>
        <source>Port %1 is held by a program (pid %2), which Tinkora Offline may not stop. Please close it and try again.</source>
        <translation>端口 %1 被一个程序（PID %2）占用，Tinkora Offline 不能停止它。请关闭它，然后再试一次。</translation>
    </message>
    <message>
        <source>Port %1 is held by %2 (pid %3), which Tinkora Offline may not stop. Please close it and try again.</source>
        <translation>端口 %1 被 %2（PID %3）占用，Tinkora Offline 不能停止它。请关闭它，然后再试一次。</translation>
    </message>
    <message>
        <source>Stopping pid %1 on port %2..</source>
        <translation>正在停止端口 %2 上的 PID %1..</translation>
    </message>
    <message>
        <source>Stopping %1 (pid %2) on port %3..</source>
        <translation>正在停止端口 %3 上的 %1（PID %2）..</translation>
    </message>
    <message>
        <source>Port %1 is held by another program that could not be stopped. Please close it and try again.</source>
        <translation>端口 %1 被另一个无法停止的程序占用。请关闭它，然后再试一次。</translation>
    </message>
    <message>
        <source>Port %1 is held by another program that could not be stopped: process %2. Please close it and try again.</source>
        <translation>端口 %1 被另一个无法停止的程序占用：进程 %2。请关闭它，然后再试一次。</translation>
    </message>
    <message>
        <source>Port %1 is held by another program that could not be stopped: %2 (process %3). Please close it and try again.</source>
        <translation>端口 %1 被另一个无法停止的程序占用：%2（进程 %3）。请关闭它，然后再试一次。</translation>
    </message>
    <message>
        <source>Port %1 is reserved by the system: nothing listens there, yet the server may not use it.</source>
        <translation>端口 %1 被系统保留：没有程序在用，但服务器不能使用它。</translation>
    </message>
    <message>
        <source>Windows keeps ranges of ports for Hyper-V and WSL; &quot;netsh interface ipv4 show excludedportrange protocol=tcp&quot; lists them. Free the port from those ranges and try again.</source>
        <translation>Windows 为 Hyper-V 和 WSL 保留了一些端口范围，“netsh interface ipv4 show excludedportrange protocol=tcp”可以列出它们。请把这个端口移出这些范围，然后再试一次。</translation>
    </message>
    <message>
        <source>Ports below net.ipv4.ip_unprivileged_port_start (sysctl) are for privileged programs only. Lower it below %1 and try again.</source>
        <translation>低于 net.ipv4.ip_unprivileged_port_start（sysctl）的端口只给有特权的程序使用。请把它调到 %1 以下，然后再试一次。</translation>
    </message>
    <message>
        <source>Only privileged programs may use it. Allow the port and try again.</source>
        <translation>只有有特权的程序可以使用它。请允许这个端口，然后再试一次。</translation>
    </message>
    <message>
        <source>Terminating previous session..</source>
        <translation>正在结束上一次的会话..</translation>
    </message>
    <message>
        <source>a server it started, pid %1</source>
        <translation>它启动的一个服务器，PID %1</translation>
    </message>
    <message>
        <source>pid %1 on port %2</source>
        <translation>端口 %2 上的 PID %1</translation>
    </message>
    <message>
        <source>%1, pid %2 on port %3</source>
        <translation>端口 %3 上的 %1，PID %2</translation>
    </message>
    <message>
        <source>A start of Tinkora is under way, so nothing was deleted. Press &quot;Update Tinkora&quot; again once it has finished.</source>
        <translation>Tinkora 正在启动，所以什么都没有删除。启动完成后，请再点一次“更新 Tinkora”。</translation>
    </message>
    <message>
        <source>Nothing was deleted: Tinkora is still running (%1) and did not end when asked. Close it and press &quot;Update Tinkora&quot; again.</source>
        <translation>什么都没有删除：Tinkora 还在运行（%1），而且没有按要求退出。请关闭它，然后再点一次“更新 Tinkora”。</translation>
    </message>
</context>
<context>
    <name>upgrader</name>
    <message>
        <source>The answer for %1 cannot be decoded as %2.</source>
        <translation>无法按 %2 解码 %1 的回复。</translation>
    </message>
    <message>
        <source>Cannot read %1 from the version service: %2.</source>
        <translation>无法从版本服务读取 %1：%2。</translation>
    </message>
    <message>
        <source>The version text &quot;%1&quot; does not read as a number.</source>
        <translation>版本文字“%1”不是数字。</translation>
    </message>
    <message>
        <source>Nothing was deleted: your projects could not be kept safe. %1</source>
        <translation>什么都没有删除：无法保护好你的项目。%1</translation>
    </message>
    <message>
        <source>Your projects are kept. A backup of them is in %1</source>
        <translation>你的项目已保留。备份在 %1</translation>
    </message>
    <message>
        <source>An installation is under way, so nothing was deleted. Press &quot;Update Tinkora&quot; again once it has finished.</source>
        <translation>正在安装，所以什么都没有删除。安装完成后，请再点一次“更新 Tinkora”。</translation>
    </message>
    <message>
        <source>The folder %1 could not be removed: a program may still be using it. Close that program and press &quot;Update Tinkora&quot; again.</source>
        <translation>无法删除文件夹 %1：可能还有程序在使用它。请关闭那个程序，然后再点一次“更新 Tinkora”。</translation>
    </message>
    <message>
        <source>Part of the old folder %1.deleting could not be removed: a program may still be using it. Close that program; &quot;Download&quot; removes the rest.</source>
        <translation>旧文件夹 %1.deleting 的一部分无法删除：可能还有程序在使用它。请关闭那个程序；“下载”会删除剩下的部分。</translation>
    </message>
    <message>
        <source>Tinkora stays as it is: the new version is not available yet. %1</source>
        <translation>Tinkora 保持不变：新版本还不能用。%1</translation>
    </message>
    <message>
        <source>Tinkora Is Up To Date!</source>
        <translation>Tinkora 已是最新版本！</translation>
    </message>
    <message>
        <source>A newer version of Tinkora ( %1 ) is available. This computer&apos;s Tinkora is shared by all its accounts: an administrator updates it with tinkora-offline --install-for-everyone.</source>
        <translation>Tinkora 有更新的版本（%1）。这台电脑上的 Tinkora 由所有账户共用：需要管理员用 tinkora-offline --install-for-everyone 来更新。</translation>
    </message>
    <message>
        <source>No web browser could be opened. Open %1 in your browser.</source>
        <translation>无法打开网页浏览器。请在浏览器中打开 %1。</translation>
    </message>
    <message>
        <source>The installed version of Tinkora is unknown, so nothing was deleted. Version %1 is available: press &quot;Update Tinkora&quot; again to replace the installation with it.</source>
        <translation>不知道安装的是哪个版本的 Tinkora，所以什么都没有删除。版本 %1 可以用了：再点一次“更新 Tinkora”就会用它替换现在的安装。</translation>
    </message>
    <message>
        <source>A new version is available ( %1 )!</source>
        <translation>有新版本了（%1）！</translation>
    </message>
</context>
<context>
    <name>util</name>
    <message>
        <source>The environment variable %1 is not set.</source>
        <translation>环境变量 %1 没有设置。</translation>
    </message>
    <message>
        <source>The environment variable %1 is not an absolute path.</source>
        <translation>环境变量 %1 不是完整路径。</translation>
    </message>
    <message>
        <source>This system has no application directory: only Windows, macOS and Linux are supported.</source>
        <translation>此系统没有应用程序文件夹：只支持 Windows、macOS 和 Linux。</translation>
    </message>
    <message>
        <source>Cannot tell whether %1 exists: %2.</source>
        <translation>无法判断 %1 是否存在：%2。</translation>
    </message>
    <message>
        <source>The folder %1 could not be renamed to %2: %3.</source>
        <translation>无法把文件夹 %1 重命名为 %2：%3。</translation>
    </message>
</context>
</TS>
