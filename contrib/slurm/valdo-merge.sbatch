#!/bin/bash
# The merge of a run's shards into the summary of the whole run: summary.json and summary.txt
# in RUN-DIR. contrib/slurm/submit starts it once every shard has ended well.
#
#   sbatch --dependency=afterok:JOB contrib/slurm/valdo-merge.sbatch RUN-DIR SHARDS
#SBATCH --job-name=valdo-merge
#SBATCH --nodes=1
#SBATCH --ntasks=1
#SBATCH --output=valdo-merge-%j.out
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: sbatch $0 RUN-DIR SHARDS" >&2
  exit 2
fi
dir=$1 shards=$2
valdo=${VALDO:-valdo}
# Every shard named, so one that is missing is reported by --merge as missing.
files=()
for i in $(seq 1 "$shards"); do files+=("$dir/shard-$i.json"); done
"$valdo" --merge "${files[@]}" --json >"$dir/summary.json"
"$valdo" --merge "${files[@]}" >"$dir/summary.txt"
echo "valdo-merge: $shards shards merged into $dir/summary.json"
