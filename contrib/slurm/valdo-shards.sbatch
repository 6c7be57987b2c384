#!/bin/bash
# One shard of a simulated run for each task of a Slurm job array, each task alone on its node
# with every core of it (valdo's own --jobs), the JSON summaries written into a folder that
# every node sees. contrib/slurm/submit starts it, with the merge as a job that waits for it.
#
#   sbatch --array=0-3 contrib/slurm/valdo-shards.sbatch RUN-DIR GAMES SEED [VALDO-OPTION...]
#
# The array's indices may start anywhere (--array=0-3 and --array=1-4 are the same run) but
# must follow one another: task i of K plays --shard (i - first + 1)/K, the shards counting
# from 1. VALDO=path names the program (default: valdo on the PATH); sbatch passes it on.
#SBATCH --job-name=valdo-shards
#SBATCH --nodes=1
#SBATCH --ntasks=1
#SBATCH --exclusive
#SBATCH --output=valdo-shards-%A_%a.out
set -euo pipefail
if [ $# -lt 3 ] || [ -z "${SLURM_ARRAY_TASK_ID:-}" ]; then
  echo "usage: sbatch --array=0-3 $0 RUN-DIR GAMES SEED [VALDO-OPTION...]" >&2
  exit 2
fi
dir=$1 games=$2 seed=$3
shift 3
valdo=${VALDO:-valdo}
count=${SLURM_ARRAY_TASK_COUNT:?}
shard=$((SLURM_ARRAY_TASK_ID - ${SLURM_ARRAY_TASK_MIN:-0} + 1))
if [ "$shard" -lt 1 ] || [ "$shard" -gt "$count" ]; then
  echo "valdo-shards: task $SLURM_ARRAY_TASK_ID is not one of $count consecutive indices" >&2
  exit 2
fi
# The cores Slurm gave this task; without a count, every core of the node.
jobs=${SLURM_CPUS_PER_TASK:-${SLURM_CPUS_ON_NODE:-$(nproc)}}

mkdir -p "$dir"
# Written under a temporary name and renamed once complete: a shard that failed leaves nothing
# that looks like a summary.
"$valdo" --simulate "$games" --seed "$seed" --shard "$shard/$count" --jobs "$jobs" --json "$@" \
  >"$dir/shard-$shard.json.part"
mv "$dir/shard-$shard.json.part" "$dir/shard-$shard.json"
echo "valdo-shards: shard $shard of $count (task $SLURM_ARRAY_TASK_ID) on $(hostname), $jobs cores"
