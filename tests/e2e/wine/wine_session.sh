#!/bin/sh
# wine_session.sh start|stop WINESERVER WINE: starts a persistent wineserver on $WINEPREFIX and
# makes the prefix ready, so that each Wine program of the suite starts in a fraction of a second;
# or stops that server and everything that it still runs.
set -eu
action=$1 wineserver=$2 wine=$3
case $action in
start)
  mkdir -p "$WINEPREFIX"
  "$wineserver" -k 2>/dev/null || true  # a server left over from an interrupted run
  # The server and the services that the prefix starts outlive this script: they must not hold
  # its output open, or whoever runs it would wait for them.
  "$wineserver" -p </dev/null >/dev/null 2>&1
  "$wine" wineboot --init </dev/null >/dev/null 2>&1
  ;;
stop)
  "$wineserver" -k 2>/dev/null || true
  ;;
*)
  echo "usage: wine_session.sh start|stop WINESERVER WINE" >&2
  exit 2
  ;;
esac
