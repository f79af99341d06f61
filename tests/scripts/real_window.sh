#!/usr/bin/env bash
# The windowed program in a real X window, driven by xdotool: it shows a
# picture, answers keys, and ends with exit code 0 after "Abandon program".
# Run under tools/with_xvfb.sh. Usage: real_window.sh PROGRAM WORK_DIR
set -u
program=$1
work_dir=$2
rm -rf "$work_dir" && mkdir -p "$work_dir" && cd "$work_dir" || exit 1

fail() { echo "real window: $*" >&2; exit 1; }
for tool in xdotool import convert; do
  command -v "$tool" >/dev/null || fail "$tool is missing (packages xdotool, imagemagick)"
done

# The X libraries keep allocations until exit; leak reports of a sanitizer
# build would be theirs, not the program's.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$program" >program.out 2>program.err &
program_pid=$!
trap 'kill "$program_pid" 2>/dev/null' EXIT

window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Fiabilitate$' | head -n 1)
[ -n "$window" ] || fail "no window within 10 s: $(cat program.err)"

# The title screen is drawn in several colours on the green background.
colours=0
for _ in $(seq 25); do
  import -window root screen.png 2>/dev/null && colours=$(convert screen.png -format %k info:)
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
trap - EXIT
[ "$code" -eq 0 ] || fail "exit code $code, expected 0: $(cat program.err)"
echo "real window: picture with $colours colours, exit code 0"
