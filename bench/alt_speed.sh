#!/usr/bin/env bash
# Times `fiabilitate-cli alt` as a whole process on 10^5 units at 4
# temperatures (Weibull lives, Arrhenius, censored at 1000 h), the best of
# five runs. Usage: bench/alt_speed.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/.."
build_dir=$(realpath "${1:-build}")
cmake --build "$build_dir" --target fiabilitate-cli >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
python3 - "$scratch/alt.csv" <<'PY'
import math, random, sys
random.seed(22)
with open(sys.argv[1], "w") as out:
    out.write("time,state,stress\n")
    for kelvin in (350, 400, 450, 500):
        eta = math.exp(-10 + 6000 / kelvin)
        for _ in range(25000):
            t = eta * (-math.log(1 - random.random())) ** 0.5
            out.write(f"1000,S,{kelvin}\n" if t > 1000 else f"{t:.6g},F,{kelvin}\n")
PY
best=""
for _ in 1 2 3 4 5; do
  start=$(date +%s.%N)
  "$build_dir/fiabilitate-cli" alt "$scratch/alt.csv" --model arrhenius --life weibull \
    --use 300 --at 1000 --json >/dev/null
  end=$(date +%s.%N)
  took=$(echo "$end - $start" | bc)
  if [ -z "$best" ] || [ "$(echo "$took < $best" | bc)" = 1 ]; then best=$took; fi
done
echo "alt, 10^5 units at 4 stresses, whole process: best of 5 = ${best} s (goal: under 0.5 s)"
