#!/usr/bin/env bash
# bash cli_completion.sh CLI WORK_DIR [COMPLETION_FILE]
# Loads the completion function (from the file, or from CLI --completion
# bash), completes a table of command lines in WORK_DIR and compares the
# offered words with the expected ones.
set -u
cli=$1
cd "$2" || exit 1
if [ $# -ge 3 ]; then
  source "$3"
else
  source <("$cli" --completion bash)
fi
touch data.csv LOTW1
failed=0

# The words offered for a command line whose last word is being typed.
offered() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _fiabilitate_cli
  printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//'
}

expect() {
  local want=$1
  shift
  local got
  got=$(offered "$@")
  if [ "$got" != "$want" ]; then
    echo "completing '$*': offered '$got', expected '$want'"
    failed=1
  fi
}

# want                                 the command line, its last word being typed
expect "analyze"                       fiabilitate-cli an
expect "--completion --help --man --version -h alt analyze convert plan plot repairable report survival" fiabilitate-cli ""
expect "bash"                          fiabilitate-cli --completion ""
expect "--method"                      fiabilitate-cli analyze data.csv --me
expect "mle rrx rry"                   fiabilitate-cli analyze data.csv --method ""
expect "rrx rry"                       fiabilitate-cli plot data.csv --method r
expect "F H R crow-amsaa f life-stress mcf paper pp qq survival weibull z" fiabilitate-cli plot data.csv --kind ""
expect "exponential gumbel loglogistic lognormal normal weibull" fiabilitate-cli plot data.csv --kind paper --paper ""
expect "loglogistic lognormal"         fiabilitate-cli plot data.csv --paper lo
expect "all exponential gamma gumbel loglogistic lognormal normal weibull weibull-cr weibull-ds weibull-mixture weibull3" fiabilitate-cli analyze --distribution = ""
expect "weibull3"                      fiabilitate-cli plot data.csv --distribution weibull3
expect "weibull-cr weibull-ds weibull-mixture" fiabilitate-cli analyze --distribution = weibull-
expect "--by-mode"                     fiabilitate-cli analyze data.csv --by
expect "loglogistic lognormal"         fiabilitate-cli analyze --distribution = l
expect "n p"                           fiabilitate-cli convert --estimation ""
expect ""                              fiabilitate-cli analyze data.csv --confidence ""
expect "--force"                       fiabilitate-cli convert data.csv LOTX --fo
expect "--json"                        fiabilitate-cli analyze --js
expect ""                              fiabilitate-cli report LOTW1 --js
expect "data.csv"                      fiabilitate-cli analyze da
expect "data.csv"                      fiabilitate-cli plot LOTW1 --out d
expect "LOTW1"                         fiabilitate-cli report L
exit $failed
