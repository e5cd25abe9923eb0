#!/bin/sh
# Starts the cave editor from its program folder, which holds its pictures, from wherever
# this launcher is called or linked.
here=$(dirname "$(readlink -f "$0")")
exec "$here/../lib/cave-editor/cave-editor" "$@"
