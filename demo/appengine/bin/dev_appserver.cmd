@echo off
rem Starts the demo development server: dev_appserver.cmd --port=N --address=A WEB_APP_DIR
rem The server's jar lies in ..\lib beside this script, wherever the SDK was unpacked.
setlocal
set "JAVA=java"
if defined JAVA_HOME if exist "%JAVA_HOME%\bin\java.exe" set "JAVA=%JAVA_HOME%\bin\java.exe"
"%JAVA%" -Djava.awt.headless=true -jar "%~dp0..\lib\devserver.jar" %*
