#!/bin/bash
# A sweep on a Slurm cluster: the job array of sweep-array.sbatch runs the rows in four shares,
# and the job of sweep-merge.sbatch, which waits for all of them, merges their parts into TABLE.
# Run it in a folder that the nodes share; it prints the two job ids.
#   sweep-slurm.sh BASE.velmot SWEEP.csv STEPS TABLE.csv
set -euo pipefail
here=$(dirname "$0")
export BASE=$1 SWEEP=$2 STEPS=$3 TABLE=$4 VELMOT=${VELMOT:-velmot}
mkdir -p parts logs
rm -f parts/part-*.csv
array=$(sbatch --parsable "$here/sweep-array.sbatch")
# afterany: a task whose runs had a message ends with status 1, and its part is still whole.
merge=$(sbatch --parsable --dependency="afterany:$array" "$here/sweep-merge.sbatch")
echo "$array $merge"
