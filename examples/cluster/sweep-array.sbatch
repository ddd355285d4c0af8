#!/bin/bash
# One task of a sweep split over a Slurm job array: task i of n runs the i-th share of the rows
# and writes its part of the results table to parts/part-i.csv. Submitted by sweep-slurm.sh,
# which exports BASE, SWEEP, STEPS and VELMOT (the program, velmot by default).
#SBATCH --job-name=velmot-sweep
#SBATCH --array=0-3
#SBATCH --cpus-per-task=1
#SBATCH --output=parts/%x-%A_%a.log
set -euo pipefail
tasks=$(( SLURM_ARRAY_TASK_MAX - SLURM_ARRAY_TASK_MIN + 1 ))
rows=$(( $(grep -cv -e '^[[:space:]]*$' -e '^#' "$SWEEP") - 1 ))  # the rows after the header
share=$(( (rows + tasks - 1) / tasks ))
first=$(( (SLURM_ARRAY_TASK_ID - SLURM_ARRAY_TASK_MIN) * share + 1 ))
echo "task $SLURM_ARRAY_TASK_ID of job $SLURM_ARRAY_JOB_ID on $(hostname): rows $first-$(( first + share - 1 ))"
"${VELMOT:-velmot}" --sweep "$BASE" "$SWEEP" --steps "$STEPS" --rows "$first-$(( first + share - 1 ))" \
    --jobs "$SLURM_CPUS_PER_TASK" --log-dir logs --out "parts/part-$SLURM_ARRAY_TASK_ID.csv"
