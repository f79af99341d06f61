#!/usr/bin/env bash
# Runs the built companion where its outputs can go wrong and checks that a
# run either writes its file whole and says so, or exits 2 with one line on
# stderr and leaves every name as it was, with no temporary behind.
# Usage: cli_writes.sh FIABILITATE-CLI WORK_DIR
set -u
cli=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Checks the last run: its exit code, one line on stderr, and no temporary.
check_refused() {
  local what=$1 code=$2
  [ "$code" -eq 2 ] || fail "$what: exit code $code, expected 2"
  [ "$(wc -l <err)" -eq 1 ] || fail "$what: stderr is not one line: $(cat err)"
  if ls -A | grep -q '^\.'; then fail "$what: a hidden file (a temporary) was left"; fi
}

printf 'time,state\n10,F\n20,F\n30,S\n' >good.csv
"$cli" convert good.csv LOTG >/dev/null 2>&1 || fail "making the lot LOTG"

# A named pipe is no input: refused at once, never waited for (a hang ends
# by the timeout with 124).
mkfifo pipe.csv
for command in "analyze pipe.csv" "plot pipe.csv --out pipe.png" "convert pipe.csv LOTP"; do
  # shellcheck disable=SC2086 # the command is words
  timeout 10 "$cli" $command >/dev/null 2>err
  check_refused "$command" $?
done

# A result line that cannot be written: nothing is created or replaced.
printf 'old' >old.lot
printf 'old' >old.csv
printf 'old' >old.png
for target in closed full; do
  for command in "convert good.csv new.lot" "convert LOTG new.csv" "plot good.csv --out new.png" \
    "convert good.csv old.lot --force" "convert LOTG old.csv --force" \
    "plot good.csv --out old.png"; do
    # shellcheck disable=SC2086 # the command is words
    if [ $target = closed ]; then
      "$cli" $command >&- 2>err
    else
      "$cli" $command >/dev/full 2>err
    fi
    check_refused "$command, standard output $target" $?
  done
  for name in new.lot new.csv new.png; do
    [ -e $name ] && fail "$name was created with standard output $target"
  done
  for name in old.lot old.csv old.png; do
    [ "$(cat $name)" = old ] || fail "$name was replaced with standard output $target"
  done
done

# A new file takes the mode the umask leaves; a replaced one keeps its own.
for mask in 077 022 027; do
  (umask $mask && "$cli" convert good.csv "mode$mask.lot" >/dev/null 2>&1)
  expected=$(printf '%o' $((0666 & ~8#$mask)))
  [ "$(stat -c %a "mode$mask.lot")" = "$expected" ] ||
    fail "umask $mask gave mode $(stat -c %a "mode$mask.lot"), expected $expected"
done
printf 'old' >private.csv
chmod 600 private.csv
printf 'old' >private.png
chmod 640 private.png
(umask 022 && "$cli" convert LOTG private.csv --force >/dev/null 2>&1 &&
  "$cli" plot good.csv --out private.png >/dev/null 2>&1) || fail "replacing the private files"
[ "$(stat -c %a private.csv)" = 600 ] || fail "--force changed mode 600 to $(stat -c %a private.csv)"
[ "$(stat -c %a private.png)" = 640 ] || fail "plot changed mode 640 to $(stat -c %a private.png)"

# A file-size limit makes the write fail with its reason; the process is not
# killed by SIGXFSZ.
(ulimit -f 1 && "$cli" plot good.csv --out large.png >/dev/null 2>err)
check_refused "plot under a file-size limit" $?
grep -q "large.png: fisierul nu poate fi scris" err || fail "file-size limit: $(cat err)"
[ -e large.png ] && fail "large.png was created under a file-size limit"

# Only an ordinary file is replaced: a named pipe, a link to a device, a
# directory stay what they were.
mkfifo fifo.lot fifo.png
ln -s /dev/null null.csv
ln -s /dev/null null.png
mkdir dir.png
for command in "convert good.csv fifo.lot --force" "plot good.csv --out fifo.png" \
  "convert LOTG null.csv --force" "plot good.csv --out null.png" "plot good.csv --out dir.png"; do
  # shellcheck disable=SC2086 # the command is words
  timeout 10 "$cli" $command >out 2>err
  check_refused "$command" $?
  [ -s out ] && fail "$command: printed a result"
done
[ -p fifo.lot ] && [ -p fifo.png ] || fail "a named pipe was replaced"
[ "$(readlink null.csv)" = /dev/null ] && [ "$(readlink null.png)" = /dev/null ] ||
  fail "a link to a device was replaced"
[ -d dir.png ] || fail "a directory was replaced"

# A stale temporary (a killed run's) is never taken as an output.
mkdir stale
printf 'stale' >stale/.fiab-save-1-0
"$cli" convert good.csv stale/.fiab-save-1-0 --force >/dev/null 2>err
[ $? -eq 2 ] || fail "a temporary's name was taken as an output"
[ "$(cat stale/.fiab-save-1-0)" = stale ] || fail "a stale temporary was replaced"

if [ $failures -ne 0 ]; then
  echo "cli_writes: $failures failures"
  exit 1
fi
echo "cli_writes: all passed"
