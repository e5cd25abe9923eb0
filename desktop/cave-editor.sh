#!/bin/sh
# Starts the cave editor in its program folder, which holds its pictures and working
# folders, from wherever this launcher is called or linked.
here=$(dirname "$(readlink -f "$0")")
exec "$here/../lib/cave-editor/cave-editor" "$@"
