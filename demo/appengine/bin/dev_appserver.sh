#!/bin/sh
# Starts the demo development server: dev_appserver.sh --port=N --address=A WEB_APP_DIR
# The server's jar lies in ../lib beside this script, wherever the SDK was unpacked.
here=$(CDPATH= cd -- "$(dirname -- "$0")" && pwd) || exit 1
if [ -n "${JAVA_HOME:-}" ] && [ -x "$JAVA_HOME/bin/java" ]; then
  java="$JAVA_HOME/bin/java"
else
  java=java
fi
exec "$java" -Djava.awt.headless=true -jar "$here/../lib/devserver.jar" "$@"
