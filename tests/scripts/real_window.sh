#!/usr/bin/env bash
# The windowed program under a private Xvfb server, driven by xdotool: it
# shows a picture, answers keys, and ends with exit code 0 after
# "Abandon program". Usage: real_window.sh PROGRAM WORK_DIR
set -u
program=$1
work_dir=$2
rm -rf "$work_dir" && mkdir -p "$work_dir" && cd "$work_dir" || exit 1

fail() { echo "real window: $*" >&2; exit 1; }
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || fail "$tool is missing (packages xvfb, xdotool, imagemagick)"
done

xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to the file.
Xvfb -displayfd 3 -screen 0 1024x768x24 -br -nolisten tcp 3>display.txt 2>xvfb.log &
xvfb_pid=$!
for _ in $(seq 50); do [ -s display.txt ] && break; sleep 0.1; done
[ -s display.txt ] || fail "Xvfb did not start: $(cat xvfb.log)"
export DISPLAY=":$(cat display.txt)"

# The X libraries keep allocations until exit; leak reports of a sanitizer
# build would be theirs, not the program's.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$program" >program.out 2>program.err &
program_pid=$!

window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Fiabilitate$' | head -n 1)
[ -n "$window" ] || fail "no window within 10 s: $(cat program.err)"

# The title screen is drawn in several colours on the green background.
colours=0
for _ in $(seq 25); do
  import -window root screen.png 2>/dev/null &&
    colours=$(convert screen.png -format %k info:)
  [ "${colours:-0}" -ge 3 ] && break
  sleep 0.2
done
[ "${colours:-0}" -ge 3 ] || fail "the window shows no picture ($colours colours)"

xdotool windowfocus --sync "$window"
# Past the title, Esc to "Abandon program", Enter.
for key in space Escape Return; do
  xdotool key "$key"
  sleep 0.3
done

for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program_pid" 2>/dev/null && fail "still running after Abandon program"
wait "$program_pid"
code=$?
program_pid=""
[ "$code" -eq 0 ] || fail "exit code $code, expected 0: $(cat program.err)"
echo "real window: picture with $colours colours, exit code 0"
