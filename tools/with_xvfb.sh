#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xvfb server (1024x768, black
# root), which it starts first and stops afterwards. Exits with the command's
# code. Usage: with_xvfb.sh COMMAND [ARGUMENT...]
set -u
command -v Xvfb >/dev/null || { echo "with_xvfb: Xvfb is missing (package xvfb)" >&2; exit 1; }

scratch=$(mktemp -d)
# Xvfb picks a free display itself and writes its number to the file.
Xvfb -displayfd 3 -screen 0 1024x768x24 -br -nolisten tcp 3>"$scratch/display" \
  2>"$scratch/xvfb.log" &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; rm -rf "$scratch"' EXIT
for _ in $(seq 50); do [ -s "$scratch/display" ] && break; sleep 0.1; done
if [ ! -s "$scratch/display" ]; then
  echo "with_xvfb: Xvfb did not start: $(cat "$scratch/xvfb.log")" >&2
  exit 1
fi
DISPLAY=":$(cat "$scratch/display")" "$@"
