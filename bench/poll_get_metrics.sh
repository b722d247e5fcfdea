#!/usr/bin/env bash
# The CPU cost of the page's metrics poller: get_metrics once a second through
# `orvane-cli --stdio` for a while (60 s by default), measured as the backend process's own
# user + system time over the wall time, in percent of one core.
#   bench/poll_get_metrics.sh [path/to/orvane-cli] [seconds]
set -euo pipefail
cli=${1:-build/linux/tools/orvane-cli}
seconds=${2:-60}
ticks=$(getconf CLK_TCK)

cpu_ticks() {  # utime + stime of a process, from the fields after the ')' of its stat line
  local stat rest
  stat=$(<"/proc/$1/stat")
  rest=${stat##*) }
  read -r -a f <<<"$rest"
  echo $((f[11] + f[12]))
}

coproc CLI { exec "$cli" --stdio; }
pid=$CLI_PID
start=$(date +%s.%N)
started=""
for ((i = 1; i <= seconds; i++)); do
  echo "{\"id\":$i,\"cmd\":\"get_metrics\"}" >&"${CLI[1]}"
  read -r reply <&"${CLI[0]}"
  [[ $reply == *'"ok":'* ]] || { echo "bad reply: $reply" >&2; exit 1; }
  [ -n "$started" ] || started=$(cpu_ticks "$pid")  # start-up and first sample, counted apart
  sleep 1
done
used=$(cpu_ticks "$pid")
end=$(date +%s.%N)
eval "exec ${CLI[1]}>&-"
wait "$pid" || true

awk -v used="$used" -v started="$started" -v hz="$ticks" -v a="$start" -v b="$end" -v n="$seconds" 'BEGIN {
  wall = b - a
  printf "polls: %d over %.1f s\n", n, wall
  printf "CPU time: %.2f s in all (start-up and first sample %.2f s)\n", used / hz, started / hz
  printf "cost: %.3f %% of one core in all, %.3f %% for the polling after the first sample\n",
         used / hz / wall * 100, (used - started) / hz / wall * 100
}'
