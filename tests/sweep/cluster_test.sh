#!/bin/bash
# The README's cluster recipes, run for real: a one-node Slurm on this machine (munged on a key
# and socket of its own, slurmctld and slurmd on 127.0.0.1, no accounting) runs the job array of
# examples/cluster/sweep-slurm.sh on a sweep of 40 rows in four shares, and GNU parallel
# (examples/cluster/sweep-parallel.sh, the hosts file naming only this machine) runs the same
# split; each merged table must be the single --sweep's, byte for byte. Everything started here
# is stopped at the end. When the daemons cannot start, the test fails with their logs.
#   cluster_test.sh VELMOT SOURCE_DIR
set -euo pipefail
velmot=$(realpath "$1")
source=$(realpath "$2")
recipes=$source/examples/cluster
work=$(mktemp -d /tmp/velmot-cluster-XXXXXX)
export SLURM_CONF=$work/slurm.conf VELMOT=$velmot

stop() {
    for daemon in slurmd slurmctld munged; do
        [ -s "$work/$daemon.pid" ] || continue
        pid=$(cat "$work/$daemon.pid")
        kill "$pid" 2>/dev/null || continue
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap stop EXIT

fail() {
    echo "FAILED: $*"
    for log in "$work"/*.log "$work"/run/parts/*.log; do
        [ -f "$log" ] || continue
        echo "---- $log"
        tail -n 40 "$log"
    done
    exit 1
}

for tool in munged slurmctld slurmd sbatch squeue sinfo parallel; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
done
[ "$(id -u)" -eq 0 ] || fail "slurmd needs root: run the suite as root"

# The README shows the recipes as they are.
readme=$(cat "$source/README.md")
for recipe in sweep-array.sbatch sweep-merge.sbatch sweep-parallel.sh; do
    [[ $readme == *"$(cat "$recipes/$recipe")"* ]] || fail "README.md does not show $recipe as it is"
done

# A TCP port that nothing listens on.
free_port() {
    local port
    while :; do
        port=$(( 20000 + RANDOM % 30000 ))
        (echo > "/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "$port"; return; }
    done
}

# munge, on a key made for this test and a socket of its own.
dd if=/dev/urandom of="$work/munge.key" bs=1024 count=1 status=none
chmod 400 "$work/munge.key"
munged --force --key-file="$work/munge.key" --socket="$work/munge.socket" \
    --pid-file="$work/munged.pid" --log-file="$work/munged.log" --seed-file="$work/munged.seed" ||
    fail "munged did not start"

mkdir -p "$work/state" "$work/spool"
cat > "$SLURM_CONF" <<CONF
ClusterName=velmot-test
SlurmctldHost=localhost(127.0.0.1)
SlurmctldPort=$(free_port)
SlurmdPort=$(free_port)
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$work/munge.socket
CredType=cred/munge
StateSaveLocation=$work/state
SlurmdSpoolDir=$work/spool
SlurmctldPidFile=$work/slurmctld.pid
SlurmdPidFile=$work/slurmd.pid
SlurmctldLogFile=$work/slurmctld.log
SlurmdLogFile=$work/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
MpiDefault=none
ReturnToService=2
NodeName=localhost NodeAddr=127.0.0.1 CPUs=4 State=UNKNOWN
PartitionName=test Nodes=localhost Default=YES MaxTime=INFINITE State=UP
CONF
slurmctld -i || fail "slurmctld did not start"
slurmd -N localhost || fail "slurmd did not start"
for _ in $(seq 100); do
    sinfo -h -o %T 2>/dev/null | grep -q idle && break
    sleep 0.2
done
sinfo -h -o %T 2>/dev/null | grep -q idle || fail "the node did not come up: $(sinfo 2>&1)"

# The sweep of 40 rows: the resonance example's.
mkdir "$work/run"
cd "$work/run"
cp "$source/examples/driven-resonance.velmot" "$source/examples/resonance.csv" .
rows=$(( $(grep -cv -e '^[[:space:]]*$' -e '^#' resonance.csv) - 1 ))
[ "$rows" -eq 40 ] || fail "the sweep has $rows rows, not 40"
steps=2000
"$velmot" --sweep driven-resonance.velmot resonance.csv --steps $steps --out single.csv ||
    fail "the single sweep failed"

read -r array merge < <("$recipes/sweep-slurm.sh" driven-resonance.velmot resonance.csv $steps slurm.csv) ||
    fail "sbatch failed"
echo "job array $array, merge job $merge"
for _ in $(seq 300); do
    [ -z "$(squeue -h -j "$array,$merge" 2>/dev/null)" ] && break
    sleep 0.1
done
[ -z "$(squeue -h -j "$array,$merge" 2>/dev/null)" ] || fail "the jobs did not end: $(squeue)"
for log in parts/velmot-sweep-*.log parts/velmot-merge-*.log; do echo "$log: $(cat "$log")"; done
tasks=$(ls parts/velmot-sweep-"${array}"_*.log | wc -l)
[ "$tasks" -eq 4 ] || fail "$tasks tasks ran, not 4"
cmp single.csv slurm.csv || fail "the merged table of the job array differs from the single sweep's"
echo "Slurm: the merged table of the four tasks is the single sweep's, byte for byte"

echo ":" > nodes
"$recipes/sweep-parallel.sh" nodes driven-resonance.velmot resonance.csv $steps parallel.csv ||
    fail "the GNU parallel recipe failed"
cat parts/parallel.joblog
[ "$(tail -n +2 parts/parallel.joblog | wc -l)" -eq 4 ] || fail "GNU parallel did not run four shares"
cmp single.csv parallel.csv || fail "the merged table of GNU parallel differs from the single sweep's"
echo "GNU parallel: the merged table of the four shares is the single sweep's, byte for byte"
