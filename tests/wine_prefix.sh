#!/bin/sh
# Makes the wine prefix WINEPREFIX before the Windows cases run, and starts
# its server for them.
#
# usage: wine_prefix.sh WINE WINESERVER
#
# The prefix's first start takes seconds, and goes on after wineboot
# returns, so this waits until every process of the prefix has ended. Then
# it starts a server that stays until the cases have run: a server that
# quits when idle can quit just as a case starts, which then fails with
# "recvmsg: Connection reset by peer". It keeps no stream of the test's
# open, so that the test ends.
wine=$1
server=$2
if ! "$wine" wineboot --init; then
  # wine itself says only that it could not load kernel32.dll. A POSIX
  # shell counts the limit in blocks of 512 bytes.
  limit=$(ulimit -f)
  [ "$limit" = unlimited ] || limit="$limit blocks of 512 bytes"
  echo "wine could not make its prefix in $WINEPREFIX: some of its DLLs are files of more" \
    "than 8 MiB, which a limit on the size of files refuses (ulimit -f: $limit)," \
    "as does a full disk" >&2
  exit 1
fi
"$server" --wait && "$server" --persistent >/dev/null 2>&1
