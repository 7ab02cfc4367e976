<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_EG">
<context>
    <name>CircularSpinner</name>
    <message>
        <source>Busy</source>
        <translation>جارٍ العمل</translation>
    </message>
</context>
<context>
    <name>MyHomePage</name>
    <message>
        <source>Tinkora logo</source>
        <translation>شعار Tinkora</translation>
    </message>
    <message>
        <source>Welcome to Tinkora Offline!</source>
        <translation>مرحبًا بك في Tinkora Offline!</translation>
    </message>
    <message>
        <source>Update Tinkora</source>
        <translation>تحديث Tinkora</translation>
    </message>
    <message>
        <source>Downloading Tinkora Offline Dependencies..</source>
        <translation>جارٍ تنزيل ما يحتاجه Tinkora Offline..</translation>
    </message>
    <message>
        <source>Download progress</source>
        <translation>تقدّم التنزيل</translation>
    </message>
    <message>
        <source>Starting Tinkora..</source>
        <translation>جارٍ تشغيل Tinkora..</translation>
    </message>
    <message>
        <source>Copy Logs</source>
        <translation>نسخ السجل</translation>
    </message>
    <message>
        <source>Close Instance</source>
        <translation>إغلاق Tinkora</translation>
    </message>
    <message>
        <source>Stop Program</source>
        <translation>إيقاف البرنامج</translation>
    </message>
    <message>
        <source>Logs copied to clipboard!</source>
        <translation>تم نسخ السجل إلى الحافظة!</translation>
    </message>
    <message>
        <source>Looking for a newer version of Tinkora..</source>
        <translation>جارٍ البحث عن إصدار أحدث من Tinkora..</translation>
    </message>
    <message>
        <source>Downloading the new version of Tinkora..</source>
        <translation>جارٍ تنزيل الإصدار الجديد من Tinkora..</translation>
    </message>
    <message>
        <source>Stopping Tinkora and removing its old dependencies..</source>
        <translation>جارٍ إيقاف Tinkora وحذف ملفاته القديمة..</translation>
    </message>
    <message>
        <source>Please click the following button to start tinkora.</source>
        <translation>اضغط الزر أدناه لتشغيل Tinkora.</translation>
    </message>
    <message>
        <source>Please download tinkora dependencies to get started.</source>
        <translation>للبدء، نزّل ما يحتاجه Tinkora.</translation>
    </message>
    <message>
        <source>Start Tinkora</source>
        <translation>تشغيل Tinkora</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>تنزيل</translation>
    </message>
    <message>
        <source>Open Tinkora</source>
        <translation>فتح Tinkora</translation>
    </message>
    <message>
        <source>Looks for a newer version of what Tinkora needs and installs it.</source>
        <translation>يبحث عن إصدار أحدث مما يحتاجه Tinkora ويثبّته.</translation>
    </message>
    <message>
        <source>Opens Tinkora in your browser again.</source>
        <translation>يفتح Tinkora في متصفحك مرة أخرى.</translation>
    </message>
    <message>
        <source>Copies what Tinkora&apos;s servers wrote, to paste into a message asking for help.</source>
        <translation>ينسخ ما كتبته خوادم Tinkora، لتلصقه في رسالة تطلب فيها المساعدة.</translation>
    </message>
    <message>
        <source>Stops Tinkora on this computer.</source>
        <translation>يوقف Tinkora على هذا الجهاز.</translation>
    </message>
    <message>
        <source>Stops the other program that holds the port Tinkora needs.</source>
        <translation>يوقف البرنامج الآخر الذي يشغل المنفذ الذي يحتاجه Tinkora.</translation>
    </message>
    <message>
        <source>Starts Tinkora on this computer and opens it in your browser.</source>
        <translation>يشغّل Tinkora على هذا الجهاز ويفتحه في متصفحك.</translation>
    </message>
    <message>
        <source>Downloads and installs what Tinkora needs on this computer.</source>
        <translation>ينزّل ويثبّت على هذا الجهاز ما يحتاجه Tinkora.</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <comment>Translate this string to the string &apos;LTR&apos; in left-to-right languages or to &apos;RTL&apos; in right-to-left languages (such as Hebrew and Arabic) to get proper widget layout.</comment>
        <translation>RTL</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>Tinkora Offline cannot start: its lock file %1, which keeps a second launcher out of the same application directory, cannot be made (%2).</source>
        <translation>لا يمكن تشغيل Tinkora Offline: تعذّر إنشاء ملف القفل %1 الذي يمنع فتحه مرتين في المجلد نفسه (%2).</translation>
    </message>
    <message>
        <source>no folder can be found for it</source>
        <translation>لا يوجد مجلد له</translation>
    </message>
    <message>
        <source>its folder cannot be created</source>
        <translation>تعذّر إنشاء مجلده</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>الإذن مرفوض</translation>
    </message>
    <message>
        <source>it cannot be created or read</source>
        <translation>تعذّر إنشاؤه أو قراءته</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>Update Tinkora?</source>
        <translation>تحديث Tinkora؟</translation>
    </message>
    <message>
        <source>A new version of tinkora is available.</source>
        <translation>يتوفر إصدار جديد من Tinkora.</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>تنزيل</translation>
    </message>
    <message>
        <source>Opens the page of the new version in your browser.</source>
        <translation>يفتح صفحة الإصدار الجديد في متصفحك.</translation>
    </message>
</context>
<context>
    <name>dependency_dirs</name>
    <message>
        <source>Cannot remove %1 completely.</source>
        <translation>تعذّر حذف %1 بالكامل.</translation>
    </message>
    <message>
        <source>Cannot delete %1: no such directory.</source>
        <translation>تعذّر حذف %1: هذا المجلد غير موجود.</translation>
    </message>
    <message>
        <source>Cannot delete %1: it cannot be renamed, a program may still be using it.</source>
        <translation>تعذّر حذف %1: لا يمكن تغيير اسمه، وقد يكون برنامج ما لا يزال يستخدمه.</translation>
    </message>
</context>
<context>
    <name>disk_space</name>
    <message>
        <source>%1 bytes</source>
        <translation>%1 بايت</translation>
    </message>
    <message>
        <source>%1 kB</source>
        <translation>%1 ك.ب</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 م.ب</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 ج.ب</translation>
    </message>
    <message>
        <source>Not enough free space to download %1 on the drive %2: %3 needed, %4 free.</source>
        <translation>لا توجد مساحة كافية لتنزيل %1 على القرص %2: المطلوب %3، والمتاح %4.</translation>
    </message>
    <message>
        <source>Not enough free space to copy %1 on the drive %2: %3 needed, %4 free.</source>
        <translation>لا توجد مساحة كافية لنسخ %1 على القرص %2: المطلوب %3، والمتاح %4.</translation>
    </message>
    <message>
        <source>Not enough free space to unpack %1 on the drive %2: %3 needed, %4 free.</source>
        <translation>لا توجد مساحة كافية لفك ضغط %1 على القرص %2: المطلوب %3، والمتاح %4.</translation>
    </message>
</context>
<context>
    <name>downloader</name>
    <message>
        <source>Downloading Appengine java SDK..(0%)</source>
        <translation>جارٍ تنزيل App Engine Java SDK..(٠٪)</translation>
    </message>
    <message>
        <source>Downloading Appengine java SDK.. (%1 %)</source>
        <translation>جارٍ تنزيل App Engine Java SDK.. (%1٪)</translation>
    </message>
    <message>
        <source>Downloading Build Files..(0%)</source>
        <translation>جارٍ تنزيل ملفات البناء..(٠٪)</translation>
    </message>
    <message>
        <source>Downloading Build Files.. (%1 %)</source>
        <translation>جارٍ تنزيل ملفات البناء.. (%1٪)</translation>
    </message>
    <message>
        <source>Downloading Buildserver Files..(0%)</source>
        <translation>جارٍ تنزيل ملفات خادم البناء..(٠٪)</translation>
    </message>
    <message>
        <source>Downloading Buildserver Files.. (%1 %)</source>
        <translation>جارٍ تنزيل ملفات خادم البناء.. (%1٪)</translation>
    </message>
    <message>
        <source>%1 could not be downloaded: the server sent a text page (%2) instead of the archive.</source>
        <translation>تعذّر تنزيل %1: أرسل الخادم صفحة نصية (%2) بدلًا من الملف.</translation>
    </message>
    <message>
        <source>%1 failed verification (not the expected file) and was deleted. The installation stopped; &quot;Download&quot; tries again.</source>
        <translation>لم يجتز %1 التحقق (ليس الملف المتوقع) وتم حذفه. توقف التثبيت؛ «تنزيل» يحاول مرة أخرى.</translation>
    </message>
    <message>
        <source>%1 failed verification (not the expected file) and was deleted. &quot;Update Tinkora&quot; tries again.</source>
        <translation>لم يجتز %1 التحقق (ليس الملف المتوقع) وتم حذفه. «تحديث Tinkora» يحاول مرة أخرى.</translation>
    </message>
    <message>
        <source>%1 failed verification (not the expected file) and was deleted.</source>
        <translation>لم يجتز %1 التحقق (ليس الملف المتوقع) وتم حذفه.</translation>
    </message>
    <message>
        <source>%1 could not be saved (it could not be renamed).</source>
        <translation>تعذّر حفظ %1 (تعذّر تغيير اسمه).</translation>
    </message>
    <message>
        <source>%1 could not be downloaded: %2.</source>
        <translation>تعذّر تنزيل %1: %2.</translation>
    </message>
    <message>
        <source>%1 in the kit %2 failed verification (not the expected file).</source>
        <translation>لم يجتز %1 في الحزمة %2 التحقق (ليس الملف المتوقع).</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>تعذّر إنشاء المجلد %1.</translation>
    </message>
    <message>
        <source>Unpacking Files..</source>
        <translation>جارٍ فك ضغط الملفات..</translation>
    </message>
    <message>
        <source>Starting Tinkora Installation..</source>
        <translation>جارٍ بدء تثبيت Tinkora..</translation>
    </message>
    <message>
        <source>the server answered %1 instead of sending the archive</source>
        <translation>ردّ الخادم بـ %1 بدلًا من إرسال الملف</translation>
    </message>
    <message>
        <source>the server answered %1 (%2) instead of sending the archive</source>
        <translation>ردّ الخادم بـ %1 (%2) بدلًا من إرسال الملف</translation>
    </message>
    <message>
        <source>the server sent another part of the file</source>
        <translation>أرسل الخادم جزءًا آخر من الملف</translation>
    </message>
    <message>
        <source>the file changed on the server</source>
        <translation>تغيّر الملف على الخادم</translation>
    </message>
    <message>
        <source>the server did not state its length</source>
        <translation>لم يذكر الخادم حجمه</translation>
    </message>
    <message>
        <source>the server sent nothing more</source>
        <translation>لم يرسل الخادم شيئًا آخر</translation>
    </message>
    <message>
        <source>the file kept changing on the server</source>
        <translation>ظل الملف يتغيّر على الخادم</translation>
    </message>
    <message>
        <source>it could not be saved (%1)</source>
        <translation>تعذّر حفظه (%1)</translation>
    </message>
    <message>
        <source>%1 could not be read back (%2).</source>
        <translation>تعذّرت قراءة %1 مرة أخرى (%2).</translation>
    </message>
    <message>
        <source>no connection was made within %1 seconds</source>
        <translation>لم يتم الاتصال خلال %1 ثانية</translation>
    </message>
    <message>
        <source>no data arrived for %1 seconds</source>
        <translation>لم تصل أي بيانات لمدة %1 ثانية</translation>
    </message>
    <message>
        <source>The folder %1 is in the way and cannot be removed.</source>
        <translation>المجلد %1 يعترض الطريق ولا يمكن حذفه.</translation>
    </message>
    <message>
        <source>%1 was unpacked but the folder %2 could not be put in place. %3</source>
        <translation>تم فك ضغط %1 لكن تعذّر وضع المجلد %2 في مكانه. %3</translation>
    </message>
    <message>
        <source>%1 was unpacked but could not be deleted (%2).</source>
        <translation>تم فك ضغط %1 لكن تعذّر حذفه (%2).</translation>
    </message>
    <message>
        <source>about %1 s left</source>
        <translation>بقي نحو %1 ث</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>بقي نحو %1 د</translation>
    </message>
    <message>
        <source>more than a day left</source>
        <translation>بقي أكثر من يوم</translation>
    </message>
    <message>
        <source>about %1 h left</source>
        <translation>بقي نحو %1 س</translation>
    </message>
    <message>
        <source>about %1 h %2 min left</source>
        <translation>بقي نحو %1 س %2 د</translation>
    </message>
    <message>
        <source>Archive %1 of %2</source>
        <translation>الملف %1 من %2</translation>
    </message>
    <message>
        <source>%1 of %2 files unpacked</source>
        <translation>تم فك ضغط %1 من %2 ملف</translation>
    </message>
    <message>
        <source>%1 files unpacked</source>
        <translation>تم فك ضغط %1 ملف</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 من %2</translation>
    </message>
    <message>
        <source>%1 so far</source>
        <translation>%1 حتى الآن</translation>
    </message>
    <message>
        <source>continued from %1</source>
        <translation>استُكمل من %1</translation>
    </message>
    <message>
        <source>waiting for the server</source>
        <translation>في انتظار الخادم</translation>
    </message>
    <message>
        <source>%1/s</source>
        <translation>%1/ث</translation>
    </message>
</context>
<context>
    <name>errors</name>
    <message>
        <source>unknown error</source>
        <translation>خطأ غير معروف</translation>
    </message>
</context>
<context>
    <name>http_client</name>
    <message>
        <source>The setting caCertificatesFile names %1, which holds no PEM certificate.</source>
        <translation>الإعداد caCertificatesFile يشير إلى %1، ولا يحتوي على أي شهادة PEM.</translation>
    </message>
    <message>
        <source>The launcher is quitting.</source>
        <translation>البرنامج يُغلَق الآن.</translation>
    </message>
    <message>
        <source>a redirect to an insecure address was refused</source>
        <translation>تم رفض إعادة توجيه إلى عنوان غير آمن</translation>
    </message>
    <message>
        <source>the connection was refused</source>
        <translation>تم رفض الاتصال</translation>
    </message>
    <message>
        <source>the server closed the connection too early</source>
        <translation>أغلق الخادم الاتصال مبكرًا جدًا</translation>
    </message>
    <message>
        <source>the server&apos;s name could not be found</source>
        <translation>تعذّر العثور على اسم الخادم</translation>
    </message>
    <message>
        <source>the connection timed out</source>
        <translation>انتهت مهلة الاتصال</translation>
    </message>
    <message>
        <source>the request was cancelled</source>
        <translation>تم إلغاء الطلب</translation>
    </message>
    <message>
        <source>the secure connection could not be established</source>
        <translation>تعذّر إنشاء الاتصال الآمن</translation>
    </message>
    <message>
        <source>there were too many redirects</source>
        <translation>حدثت إعادات توجيه كثيرة جدًا</translation>
    </message>
    <message>
        <source>the network failed</source>
        <translation>فشلت الشبكة</translation>
    </message>
    <message>
        <source>the proxy failed</source>
        <translation>فشل الخادم الوكيل</translation>
    </message>
    <message>
        <source>the server&apos;s answer could not be read</source>
        <translation>تعذّرت قراءة ردّ الخادم</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not trusted by this computer (issued by &quot;%1&quot;). If your school filters the web, ask for its certificate and name it in the setting caCertificatesFile.</source>
        <translation>هذا الجهاز لا يثق بشهادة الخادم (صادرة عن «%1»). إذا كانت مدرستك تُرشّح الإنترنت، فاطلب شهادتها واذكرها في الإعداد caCertificatesFile.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate has expired or is not valid yet (issued by &quot;%1&quot;). Check this computer&apos;s date and time; if they are right, the server&apos;s owner must renew the certificate.</source>
        <translation>انتهت صلاحية شهادة الخادم أو لم تبدأ بعد (صادرة عن «%1»). تحقّق من تاريخ هذا الجهاز ووقته؛ وإن كانا صحيحين فعلى مالك الخادم تجديد الشهادة.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is for another name (issued by &quot;%1&quot;). Check the addresses in the settings; if they are right, something on your network answers in the server&apos;s place.</source>
        <translation>شهادة الخادم لاسم آخر (صادرة عن «%1»). تحقّق من العناوين في الإعدادات؛ وإن كانت صحيحة فهناك شيء في شبكتك يجيب بدلًا من الخادم.</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is not trusted by this computer (issued by &quot;%1&quot;)</source>
        <translation>هذا الجهاز لا يثق بشهادة الخادم (صادرة عن «%1»)</translation>
    </message>
    <message>
        <source>the server&apos;s certificate has expired or is not valid yet (issued by &quot;%1&quot;)</source>
        <translation>انتهت صلاحية شهادة الخادم أو لم تبدأ بعد (صادرة عن «%1»)</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is for another name (issued by &quot;%1&quot;)</source>
        <translation>شهادة الخادم لاسم آخر (صادرة عن «%1»)</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Tinkora Offline is already running.</source>
        <translation>يعمل Tinkora Offline بالفعل.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>حسنًا</translation>
    </message>
</context>
<context>
    <name>platform</name>
    <message>
        <source>Cannot start %1: %2</source>
        <translation>تعذّر تشغيل %1: %2</translation>
    </message>
    <message>
        <source>Cannot find the system folder, which holds cmd.exe.</source>
        <translation>تعذّر العثور على مجلد النظام الذي يحتوي على cmd.exe.</translation>
    </message>
    <message>
        <source>Cannot resume the new process %1 (error %2).</source>
        <translation>تعذّر استئناف العملية الجديدة %1 (الخطأ %2).</translation>
    </message>
    <message>
        <source>Cannot start %1: no such program was found on PATH</source>
        <translation>تعذّر تشغيل %1: هذا البرنامج غير موجود في PATH</translation>
    </message>
    <message>
        <source>Cannot start %1: no such program was found</source>
        <translation>تعذّر تشغيل %1: لم يتم العثور على هذا البرنامج</translation>
    </message>
    <message>
        <source>The netstat line for port %1 names no process identifier: &quot;%2&quot;</source>
        <translation>سطر netstat للمنفذ %1 لا يذكر رقم أي عملية: «%2»</translation>
    </message>
    <message>
        <source>OpenSSL&apos;s SHA-256 failed.</source>
        <translation>فشل حساب SHA-256 في OpenSSL.</translation>
    </message>
    <message>
        <source>The system&apos;s SHA-256 failed.</source>
        <translation>فشل حساب SHA-256 في النظام.</translation>
    </message>
    <message>
        <source>Cannot resolve localhost: %1 (error %2)</source>
        <translation>تعذّر العثور على localhost: %1 (الخطأ %2)</translation>
    </message>
    <message>
        <source>Cannot start Windows Sockets (error %1)</source>
        <translation>تعذّر تشغيل Windows Sockets (الخطأ %1)</translation>
    </message>
    <message>
        <source>The archive %1 cannot be opened: %2.</source>
        <translation>تعذّر فتح الملف المضغوط %1: %2.</translation>
    </message>
    <message>
        <source>The destination of %1 cannot be created: %2.</source>
        <translation>تعذّر إنشاء وجهة %1: %2.</translation>
    </message>
    <message>
        <source>The archive %1 is damaged: %2.</source>
        <translation>الملف المضغوط %1 تالف: %2.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; of %2 cannot be created: %3.</source>
        <translation>تعذّر إنشاء المجلد «%1» من %2: %3.</translation>
    </message>
    <message>
        <source>The entry &quot;%1&quot; of %2 is damaged: %3.</source>
        <translation>العنصر «%1» في %2 تالف: %3.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; of %2 cannot be written: %3.</source>
        <translation>تعذّرت كتابة الملف «%1» من %2: %3.</translation>
    </message>
</context>
<context>
    <name>preferences</name>
    <message>
        <source>the environment variable %1 is not set</source>
        <translation>متغيّر البيئة %1 غير مضبوط</translation>
    </message>
    <message>
        <source>The preference store %1 cannot be read.</source>
        <translation>تعذّرت قراءة ملف التفضيلات %1.</translation>
    </message>
    <message>
        <source>The preference store %1 is not valid JSON; it was left as it is.</source>
        <translation>ملف التفضيلات %1 ليس JSON صالحًا؛ تُرك كما هو.</translation>
    </message>
    <message>
        <source>The preference store is not available on this system.</source>
        <translation>ملف التفضيلات غير متاح على هذا النظام.</translation>
    </message>
</context>
<context>
    <name>projects</name>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>تعذّر إنشاء المجلد %1.</translation>
    </message>
    <message>
        <source>The projects in %1 cannot be moved to %2 (%3).</source>
        <translation>تعذّر نقل المشاريع في %1 إلى %2 (%3).</translation>
    </message>
    <message>
        <source>%1 cannot be copied to %2 (%3).</source>
        <translation>تعذّر نسخ %1 إلى %2 (%3).</translation>
    </message>
    <message>
        <source>The folder %1 cannot be made private.</source>
        <translation>تعذّر جعل المجلد %1 خاصًا.</translation>
    </message>
    <message>
        <source>The empty projects folder %1 cannot be replaced.</source>
        <translation>تعذّر استبدال مجلد المشاريع الفارغ %1.</translation>
    </message>
    <message>
        <source>The backup %1 cannot be given its name.</source>
        <translation>تعذّرت تسمية النسخة الاحتياطية %1.</translation>
    </message>
    <message>
        <source>Your projects are safe. Another projects folder that was in their way was set aside in %1</source>
        <translation>مشاريعك في أمان. تم نقل مجلد مشاريع آخر كان يعترض طريقها إلى %1</translation>
    </message>
</context>
<context>
    <name>settings</name>
    <message>
        <source>must be an origin: a scheme and a host with an optional port, nothing more</source>
        <translation>يجب أن يكون أصلًا: مخططًا ومضيفًا مع منفذ اختياري، لا أكثر</translation>
    </message>
    <message>
        <source>must use https (plain http only for a loopback host)</source>
        <translation>يجب أن يستخدم https (http فقط لمضيف محلي)</translation>
    </message>
    <message>
        <source>the settings file %1 cannot be read</source>
        <translation>تعذّرت قراءة ملف الإعدادات %1</translation>
    </message>
    <message>
        <source>the kit %1 has no readable settings.json</source>
        <translation>الحزمة %1 لا تحتوي على ملف settings.json يمكن قراءته</translation>
    </message>
    <message>
        <source>the settings file %1 is not a JSON object</source>
        <translation>ملف الإعدادات %1 ليس كائن JSON</translation>
    </message>
    <message>
        <source>no settings file was found (looked for %1)</source>
        <translation>لم يتم العثور على ملف إعدادات (تم البحث عن %1)</translation>
    </message>
    <message>
        <source>must be 39 letters and digits</source>
        <translation>يجب أن يتكوّن من 39 حرفًا ورقمًا</translation>
    </message>
    <message>
        <source>must be 33 letters, digits, hyphens or underscores</source>
        <translation>يجب أن يتكوّن من 33 حرفًا أو رقمًا أو شرطة أو شرطة سفلية</translation>
    </message>
    <message>
        <source>must be 64 hexadecimal digits</source>
        <translation>يجب أن يتكوّن من 64 رقمًا ست عشريًا</translation>
    </message>
    <message>
        <source>must be five lower-case letters</source>
        <translation>يجب أن يتكوّن من خمسة أحرف صغيرة</translation>
    </message>
    <message>
        <source>must be all or loopback</source>
        <translation>يجب أن يكون all أو loopback</translation>
    </message>
    <message>
        <source>must be a language code such as es or pt_BR</source>
        <translation>يجب أن يكون رمز لغة مثل es أو pt_BR</translation>
    </message>
    <message>
        <source>The setting %1 is not available: %2.</source>
        <translation>الإعداد %1 غير متاح: %2.</translation>
    </message>
    <message>
        <source>The setting %1 is missing or not a text in %2.</source>
        <translation>الإعداد %1 مفقود أو ليس نصًا في %2.</translation>
    </message>
    <message>
        <source>The setting %1 in %2 %3.</source>
        <translation>الإعداد %1 في %2 %3.</translation>
    </message>
</context>
<context>
    <name>shared_set</name>
    <message>
        <source>The rights of %1 cannot be set.</source>
        <translation>تعذّر ضبط صلاحيات %1.</translation>
    </message>
    <message>
        <source>This system has no folder for a shared installation.</source>
        <translation>لا يوجد في هذا النظام مجلد لتثبيت مشترك.</translation>
    </message>
    <message>
        <source>The record of the shared installation could not be saved (%1).</source>
        <translation>تعذّر حفظ سجل التثبيت المشترك (%1).</translation>
    </message>
</context>
<context>
    <name>source</name>
    <message>
        <source>The kit %1 is incomplete: %2 is missing.</source>
        <translation>الحزمة %1 غير مكتملة: %2 مفقود.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2.</source>
        <translation>تعذّرت قراءة %1: %2.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2.</source>
        <translation>تعذّرت كتابة %1: %2.</translation>
    </message>
</context>
<context>
    <name>starter</name>
    <message>
        <source>1 minute</source>
        <translation>دقيقة واحدة</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 دقيقة</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>ثانية واحدة</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 ثانية</translation>
    </message>
    <message>
        <source>The %1 ended abnormally before it opened port %2. &quot;Copy Logs&quot; holds its output.</source>
        <translation>توقف %1 بشكل غير متوقع قبل أن يفتح المنفذ %2. «نسخ السجل» يحتوي على ما كتبه.</translation>
    </message>
    <message>
        <source>The %1 ended with exit code %2 before it opened port %3. &quot;Copy Logs&quot; holds its output.</source>
        <translation>انتهى %1 برمز الخروج %2 قبل أن يفتح المنفذ %3. «نسخ السجل» يحتوي على ما كتبه.</translation>
    </message>
    <message>
        <source>The %1 did not open port %2 within %3. &quot;Copy Logs&quot; holds its output.</source>
        <translation>لم يفتح %1 المنفذ %2 خلال %3. «نسخ السجل» يحتوي على ما كتبه.</translation>
    </message>
    <message>
        <source>The %1 could not be started: %2</source>
        <translation>تعذّر تشغيل %1: %2</translation>
    </message>
    <message>
        <source>Tinkora Local Instance is running!</source>
        <translation>يعمل Tinkora الآن على جهازك!</translation>
    </message>
    <message>
        <source>No web browser could be opened. Open %1 in your browser.</source>
        <translation>تعذّر فتح متصفح الويب. افتح %1 في متصفحك.</translation>
    </message>
    <message>
        <source>Starting tinkora buildserver..</source>
        <translation>جارٍ تشغيل خادم البناء في Tinkora..</translation>
    </message>
    <message>
        <source>build server</source>
        <translation>خادم البناء</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>تعذّر إنشاء المجلد %1.</translation>
    </message>
    <message>
        <source>Your projects are now in %1. This computer&apos;s Tinkora is shared by all its accounts, so your own copy of it was removed to give the space back.</source>
        <translation>مشاريعك الآن في %1. جميع حسابات هذا الجهاز تتشارك Tinkora نفسه، لذلك تم حذف نسختك الخاصة لتوفير المساحة.</translation>
    </message>
    <message>
        <source>Your projects are now in %1. This computer&apos;s Tinkora is shared by all its accounts, so your own copy of it is no longer used; part of it could not be removed yet: a program may still be using it.</source>
        <translation>مشاريعك الآن في %1. جميع حسابات هذا الجهاز تتشارك Tinkora نفسه، لذلك لم تعد نسختك الخاصة مستخدمة؛ وتعذّر حذف جزء منها حتى الآن: قد يكون برنامج ما لا يزال يستخدمه.</translation>
    </message>
    <message>
        <source>Tinkora was not started, so that it does not run without your projects: %1</source>
        <translation>لم يتم تشغيل Tinkora حتى لا يعمل بدون مشاريعك: %1</translation>
    </message>
    <message>
        <source>development server</source>
        <translation>خادم التطوير</translation>
    </message>
    <message>
        <source>Starting Tinkora..</source>
        <translation>جارٍ تشغيل Tinkora..</translation>
    </message>
    <message>
        <source>Tinkora could not be started: %1</source>
        <translation>تعذّر تشغيل Tinkora: %1</translation>
    </message>
    <message>
        <source>Either a previous buildserver is running or the buildserver port is unavailable, please kill the process using the buildserver port and try again.</source>
        <translation>إما أن خادم بناء سابقًا لا يزال يعمل أو أن منفذه غير متاح. أغلق البرنامج الذي يستخدم هذا المنفذ وحاول مرة أخرى.</translation>
    </message>
    <message>
        <source>Port %1 is used by another program, which is not part of Tinkora.</source>
        <translation>المنفذ %1 يستخدمه برنامج آخر ليس جزءًا من Tinkora.</translation>
    </message>
    <message>
        <source>Port %1 is used by a program (pid %2), which is not part of Tinkora.</source>
        <translation>المنفذ %1 يستخدمه برنامج (pid %2) ليس جزءًا من Tinkora.</translation>
    </message>
    <message>
        <source>Port %1 is used by %2 (pid %3), which is not part of Tinkora.</source>
        <translation>المنفذ %1 يستخدمه %2 (pid %3) وهو ليس جزءًا من Tinkora.</translation>
    </message>
    <message>
        <source>Port %1 is held by the system (pid %2), which Tinkora Offline may not stop. Please free the port and try again.</source>
        <translation>المنفذ %1 يشغله النظام (pid %2)، ولا يمكن لـ Tinkora Offline إيقافه. حرّر المنفذ وحاول مرة أخرى.</translation>
    </message>
    <message>
        <source>Port %1 is held by a program (pid %2), which Tinkora Offline may not stop. Please close it and try again.</source>
        <translation>المنفذ %1 يشغله برنامج (pid %2)، ولا يمكن لـ Tinkora Offline إيقافه. أغلقه وحاول مرة أخرى.</translation>
    </message>
    <message>
        <source>Port %1 is held by %2 (pid %3), which Tinkora Offline may not stop. Please close it and try again.</source>
        <translation>المنفذ %1 يشغله %2 (pid %3)، ولا يمكن لـ Tinkora Offline إيقافه. أغلقه وحاول مرة أخرى.</translation>
    </message>
    <message>
        <source>Stopping pid %1 on port %2..</source>
        <translation>جارٍ إيقاف pid %1 على المنفذ %2..</translation>
    </message>
    <message>
        <source>Stopping %1 (pid %2) on port %3..</source>
        <translation>جارٍ إيقاف %1 (pid %2) على المنفذ %3..</translation>
    </message>
    <message>
        <source>Port %1 is held by another program that could not be stopped. Please close it and try again.</source>
        <translation>المنفذ %1 يشغله برنامج آخر تعذّر إيقافه. أغلقه وحاول مرة أخرى.</translation>
    </message>
    <message>
        <source>Port %1 is held by another program that could not be stopped: process %2. Please close it and try again.</source>
        <translation>المنفذ %1 يشغله برنامج آخر تعذّر إيقافه: العملية %2. أغلقه وحاول مرة أخرى.</translation>
    </message>
    <message>
        <source>Port %1 is held by another program that could not be stopped: %2 (process %3). Please close it and try again.</source>
        <translation>المنفذ %1 يشغله برنامج آخر تعذّر إيقافه: %2 (العملية %3). أغلقه وحاول مرة أخرى.</translation>
    </message>
    <message>
        <source>Port %1 is reserved by the system: nothing listens there, yet the server may not use it.</source>
        <translation>المنفذ %1 محجوز من النظام: لا شيء يستخدمه، لكن لا يُسمح للخادم باستخدامه.</translation>
    </message>
    <message>
        <source>Windows keeps ranges of ports for Hyper-V and WSL; &quot;netsh interface ipv4 show excludedportrange protocol=tcp&quot; lists them. Free the port from those ranges and try again.</source>
        <translation>يحجز Windows نطاقات من المنافذ لـ Hyper-V وWSL؛ والأمر «netsh interface ipv4 show excludedportrange protocol=tcp» يعرضها. أخرج المنفذ من هذه النطاقات وحاول مرة أخرى.</translation>
    </message>
    <message>
        <source>Ports below net.ipv4.ip_unprivileged_port_start (sysctl) are for privileged programs only. Lower it below %1 and try again.</source>
        <translation>المنافذ الأقل من net.ipv4.ip_unprivileged_port_start (sysctl) مخصصة للبرامج ذات الصلاحيات فقط. اخفض هذه القيمة إلى أقل من %1 وحاول مرة أخرى.</translation>
    </message>
    <message>
        <source>Only privileged programs may use it. Allow the port and try again.</source>
        <translation>لا يستخدمه إلا البرامج ذات الصلاحيات. اسمح بالمنفذ وحاول مرة أخرى.</translation>
    </message>
    <message>
        <source>Terminating previous session..</source>
        <translation>جارٍ إنهاء الجلسة السابقة..</translation>
    </message>
    <message>
        <source>a server it started, pid %1</source>
        <translation>خادم شغّله، pid %1</translation>
    </message>
    <message>
        <source>pid %1 on port %2</source>
        <translation>pid %1 على المنفذ %2</translation>
    </message>
    <message>
        <source>%1, pid %2 on port %3</source>
        <translation>%1، pid %2 على المنفذ %3</translation>
    </message>
    <message>
        <source>A start of Tinkora is under way, so nothing was deleted. Press &quot;Update Tinkora&quot; again once it has finished.</source>
        <translation>يجري تشغيل Tinkora الآن، لذلك لم يُحذف أي شيء. اضغط «تحديث Tinkora» مرة أخرى عندما ينتهي.</translation>
    </message>
    <message>
        <source>Nothing was deleted: Tinkora is still running (%1) and did not end when asked. Close it and press &quot;Update Tinkora&quot; again.</source>
        <translation>لم يُحذف أي شيء: Tinkora لا يزال يعمل (%1) ولم يتوقف عند الطلب. أغلقه واضغط «تحديث Tinkora» مرة أخرى.</translation>
    </message>
</context>
<context>
    <name>upgrader</name>
    <message>
        <source>The answer for %1 cannot be decoded as %2.</source>
        <translation>تعذّرت قراءة الرد على %1 بترميز %2.</translation>
    </message>
    <message>
        <source>Cannot read %1 from the version service: %2.</source>
        <translation>تعذّرت قراءة %1 من خدمة الإصدارات: %2.</translation>
    </message>
    <message>
        <source>The version text &quot;%1&quot; does not read as a number.</source>
        <translation>نص الإصدار «%1» ليس رقمًا.</translation>
    </message>
    <message>
        <source>Nothing was deleted: your projects could not be kept safe. %1</source>
        <translation>لم يُحذف أي شيء: تعذّر حفظ مشاريعك في أمان. %1</translation>
    </message>
    <message>
        <source>Your projects are kept. A backup of them is in %1</source>
        <translation>مشاريعك محفوظة. توجد نسخة احتياطية منها في %1</translation>
    </message>
    <message>
        <source>An installation is under way, so nothing was deleted. Press &quot;Update Tinkora&quot; again once it has finished.</source>
        <translation>هناك تثبيت قيد التنفيذ، لذلك لم يُحذف أي شيء. اضغط «تحديث Tinkora» مرة أخرى عندما ينتهي.</translation>
    </message>
    <message>
        <source>The folder %1 could not be removed: a program may still be using it. Close that program and press &quot;Update Tinkora&quot; again.</source>
        <translation>تعذّر حذف المجلد %1: قد يكون برنامج ما لا يزال يستخدمه. أغلق هذا البرنامج واضغط «تحديث Tinkora» مرة أخرى.</translation>
    </message>
    <message>
        <source>Part of the old folder %1.deleting could not be removed: a program may still be using it. Close that program; &quot;Download&quot; removes the rest.</source>
        <translation>تعذّر حذف جزء من المجلد القديم %1.deleting: قد يكون برنامج ما لا يزال يستخدمه. أغلق هذا البرنامج؛ «تنزيل» يحذف الباقي.</translation>
    </message>
    <message>
        <source>Tinkora stays as it is: the new version is not available yet. %1</source>
        <translation>يبقى Tinkora كما هو: الإصدار الجديد غير متاح بعد. %1</translation>
    </message>
    <message>
        <source>Tinkora Is Up To Date!</source>
        <translation>لديك أحدث إصدار من Tinkora!</translation>
    </message>
    <message>
        <source>A newer version of Tinkora ( %1 ) is available. This computer&apos;s Tinkora is shared by all its accounts: an administrator updates it with tinkora-offline --install-for-everyone.</source>
        <translation>يتوفر إصدار أحدث من Tinkora ( %1 ). جميع حسابات هذا الجهاز تتشارك Tinkora نفسه: يحدّثه المسؤول باستخدام tinkora-offline --install-for-everyone.</translation>
    </message>
    <message>
        <source>No web browser could be opened. Open %1 in your browser.</source>
        <translation>تعذّر فتح متصفح الويب. افتح %1 في متصفحك.</translation>
    </message>
    <message>
        <source>The installed version of Tinkora is unknown, so nothing was deleted. Version %1 is available: press &quot;Update Tinkora&quot; again to replace the installation with it.</source>
        <translation>إصدار Tinkora المثبَّت غير معروف، لذلك لم يُحذف أي شيء. الإصدار %1 متاح: اضغط «تحديث Tinkora» مرة أخرى لاستبدال التثبيت به.</translation>
    </message>
    <message>
        <source>A new version is available ( %1 )!</source>
        <translation>يتوفر إصدار جديد ( %1 )!</translation>
    </message>
</context>
<context>
    <name>util</name>
    <message>
        <source>The environment variable %1 is not set.</source>
        <translation>متغيّر البيئة %1 غير مضبوط.</translation>
    </message>
    <message>
        <source>The environment variable %1 is not an absolute path.</source>
        <translation>متغيّر البيئة %1 ليس مسارًا كاملًا.</translation>
    </message>
    <message>
        <source>This system has no application directory: only Windows, macOS and Linux are supported.</source>
        <translation>لا يوجد في هذا النظام مجلد للتطبيق: ندعم Windows وmacOS وLinux فقط.</translation>
    </message>
    <message>
        <source>Cannot tell whether %1 exists: %2.</source>
        <translation>تعذّرت معرفة ما إذا كان %1 موجودًا: %2.</translation>
    </message>
    <message>
        <source>The folder %1 could not be renamed to %2: %3.</source>
        <translation>تعذّرت إعادة تسمية المجلد %1 إلى %2: %3.</translation>
    </message>
</context>
</TS>
