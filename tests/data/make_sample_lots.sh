#!/bin/sh
# Makes the sample lots of workspace/ with the program itself: each lot is
# typed into the entry dialogue of a fresh headless run, computed, and then
# saved through the save dialogue. An existing lot file is never replaced,
# so remove the old ones first to make them again.
#   tests/data/make_sample_lots.sh build/fiabilitate-headless workspace
set -eu
headless=$(realpath "$1")
workspace=$(realpath "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# From the title screen to "Executa", and from the menus after a
# computation to "Salveaza".
to_entry=' <down><enter><down><down><enter>'
to_save='          <enter><up><enter>'

make_lot() {
  name=$1
  keys=$2
  printf '%s%s%s%s<enter>' "$to_entry" "$keys" "$to_save" "$name" > "$scratch/$name.keys"
  (cd "$workspace" && "$headless" --out "$scratch/$name" --keys "$scratch/$name.keys") || true
  test "$(wc -c < "$workspace/$name")" -eq 1208
}

# Weibull lot the fit accepts: 10 of 12 components failed.
make_lot LOTW1 '12<enter>p10<enter>150<enter>310<enter>420<enter>560<enter>690<enter>830<enter>980<enter>1150<enter>1350<enter>1600<enter>0.9<enter>'
# Weibull lot the fit rejects: one late failure far from four early ones.
make_lot LOTW2 '10<enter>p5<enter>10<enter>11<enter>12<enter>13<enter>500<enter>'
# Failure times, non-parametric: every one of 12 components failed.
make_lot LOTP '12<enter>np12<enter>85<enter>160<enter>240<enter>300<enter>385<enter>460<enter>530<enter>620<enter>700<enter>810<enter>940<enter>1100<enter>0.9<enter>'
# Grouping intervals of 100 hours: 50 components, all failed in 8 intervals.
make_lot LOTI '50<enter>ni8<enter>3<enter>100<enter>5<enter>100<enter>8<enter>100<enter>10<enter>100<enter>9<enter>100<enter>7<enter>100<enter>5<enter>100<enter>3<enter>100<enter>0.9<enter><enter>'
