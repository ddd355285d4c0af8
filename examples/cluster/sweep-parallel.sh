#!/bin/bash
# A sweep with GNU parallel over the hosts of NODES (one [user@]host a line, each with Velmot
# installed and this folder on a file system they share; ":" is this machine): the rows in four
# shares, one a host at a time, then their parts merged into TABLE.
#   sweep-parallel.sh NODES BASE.velmot SWEEP.csv STEPS TABLE.csv
set -euo pipefail
nodes=$1 base=$2 sweep=$3 steps=$4 table=$5 tasks=4 velmot=${VELMOT:-velmot}
rows=$(( $(grep -cv -e '^[[:space:]]*$' -e '^#' "$sweep") - 1 ))  # the rows after the header
share=$(( (rows + tasks - 1) / tasks ))
mkdir -p parts logs
rm -f parts/part-*.csv
for (( i = 0; i < tasks; i++ )); do echo "$(( i * share + 1 ))-$(( (i + 1) * share ))"; done |
    parallel --sshloginfile "$nodes" --jobs 1 --workdir "$PWD" --joblog parts/parallel.joblog \
        "$velmot" --sweep "$base" "$sweep" --steps "$steps" --rows {} --log-dir logs \
        --out parts/part-{#}.csv || true  # a share whose runs had a message ends with status 1
"$velmot" --merge parts/part-*.csv --out "$table"
