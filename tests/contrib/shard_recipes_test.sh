#!/usr/bin/env bash
# The recipes of contrib/ for spreading a run over many machines, run on this one: each must
# hand every shard its right index, gather the summaries and merge them into exactly the
# summary of the run played at once.
#
#   tests/contrib/shard_recipes_test.sh parallel|slurm|kubernetes VALDO
#
# Exits 77 (skipped) when the tool a recipe needs here is not installed.
set -euo pipefail
recipe=$1
valdo=$(realpath "$2")
contrib=$(cd "$(dirname "$0")/../../contrib" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL ($recipe): $*" >&2
  exit 1
}
same_as_single_run() {  # SUMMARY ARGS...: the merged summary against the run played at once
  local summary=$1
  shift
  "$valdo" --simulate "$@" --json >"$work/single.json"
  cmp -s "$work/single.json" "$summary" || fail "the merged summary differs from the single run"
}

case $recipe in
  parallel)
    command -v parallel >/dev/null || { echo "SKIP: GNU parallel is not installed"; exit 77; }
    # ":" is this machine; three shards on one host must run one after the other (-j1). The
    # program is wrapped to notice a shard starting while another one plays.
    cat >"$work/valdo" <<WRAP
#!/bin/sh
[ "\$1" = --simulate ] || exec "$valdo" "\$@"
mkdir "$work/playing" 2>/dev/null || touch "$work/overlap"
"$valdo" "\$@"
status=\$?
rmdir "$work/playing" 2>/dev/null
exit \$status
WRAP
    chmod +x "$work/valdo"
    SHARDS=3 VALDO=$work/valdo "$contrib/parallel/valdo-shards" : 12 77 "$work/run" \
      --seats 3 --max-turns 300 --option 2=800 2>"$work/err" || { cat "$work/err"; fail "run"; }
    [ ! -e "$work/overlap" ] || fail "two shards played at once on one host"
    same_as_single_run "$work/run/summary.json" 12 --seed 77 --seats 3 --max-turns 300 \
      --option 2=800
    ;;

  slurm)
    # The batch script run as Slurm runs each task of the array, for both ways of numbering it.
    for first in 0 1; do
      for ((task = first; task < first + 3; ++task)); do
        SLURM_ARRAY_TASK_ID=$task SLURM_ARRAY_TASK_MIN=$first SLURM_ARRAY_TASK_COUNT=3 \
          SLURM_CPUS_ON_NODE=2 VALDO=$valdo bash "$contrib/slurm/valdo-shards.sbatch" \
          "$work/run$first" 12 77 --seats 3 --max-turns 300 >/dev/null || fail "task $task"
      done
      VALDO=$valdo bash "$contrib/slurm/valdo-merge.sbatch" "$work/run$first" 3 >/dev/null ||
        fail "merge"
      same_as_single_run "$work/run$first/summary.json" 12 --seed 77 --seats 3 --max-turns 300
    done
    # A task outside the array's indices is refused, and a missing shard fails the merge.
    if SLURM_ARRAY_TASK_ID=3 SLURM_ARRAY_TASK_MIN=0 SLURM_ARRAY_TASK_COUNT=3 VALDO=$valdo \
      bash "$contrib/slurm/valdo-shards.sbatch" "$work/bad" 12 77 2>/dev/null; then
      fail "task 3 of 0-2 was played"
    fi
    rm "$work/run0/shard-2.json"
    if VALDO=$valdo bash "$contrib/slurm/valdo-merge.sbatch" "$work/run0" 3 2>/dev/null; then
      fail "the merge passed with a shard missing"
    fi
    ;;

  kubernetes)
    python3 -c 'import yaml' 2>/dev/null || { echo "SKIP: python3-yaml is not installed"; exit 77; }
    # Each pod's command as the manifests give it, run with the index Kubernetes sets, and
    # `valdo` on the PATH as in the image.
    mkdir -p "$work/bin" "$work/results"
    ln -s "$valdo" "$work/bin/valdo"
    python3 - "$contrib/kubernetes" "$work" <<'PY' || fail "the manifests"
import os, subprocess, sys, yaml
folder, work = sys.argv[1], sys.argv[2]
def job(name):
    docs = list(yaml.safe_load_all(open(os.path.join(folder, name))))
    spec = next(d for d in docs if d["kind"] == "Job")["spec"]
    container = spec["template"]["spec"]["containers"][0]
    env = {e["name"]: e["value"] for e in container["env"]}
    assert container["command"] == ["sh", "-c"], container["command"]
    return spec, env, container["args"][0]
def run(script, **extra):
    env = dict(os.environ, PATH=work + "/bin:" + os.environ["PATH"], GAMES="12", SEED="77",
               SHARDS="3", RESULTS=work + "/results", **extra)
    subprocess.run(["sh", "-c", script], env=env, check=True, stdout=subprocess.DEVNULL)
shards, shards_env, shard_script = job("valdo-shards.yaml")
merge, merge_env, merge_script = job("valdo-merge.yaml")
assert shards["completionMode"] == "Indexed"
assert int(shards_env["SHARDS"]) == shards["completions"] == int(merge_env["SHARDS"]), \
    "SHARDS and completions disagree"
for index in range(3):
    run(shard_script, JOB_COMPLETION_INDEX=str(index))
run(merge_script)
PY
    same_as_single_run "$work/results/summary.json" 12 --seed 77
    ;;

  *)
    echo "usage: $0 parallel|slurm|kubernetes VALDO" >&2
    exit 2
    ;;
esac
echo "ok: the $recipe recipe merges into the single run"
