#!/bin/bash
# Joins the parts of the job array into the whole results table, once all its tasks are over.
# Submitted by sweep-slurm.sh, which exports TABLE and VELMOT.
#SBATCH --job-name=velmot-merge
#SBATCH --output=parts/%x-%j.log
"${VELMOT:-velmot}" --merge parts/part-*.csv --out "$TABLE"
