# Where a benchmark keeps its data (sourced by the benchmarks): in memory
# (/dev/shm) when the machine has it, so that the figures show what the
# programs cost and not the disk's mood: on a virtual machine with a
# throttled disk the same run takes 13 s or 28 s depending on how much was
# written just before. BENCH_DATA=<folder> puts it below another folder (a
# disk, say); without either, below the folder given.
varno_bench_place() {
  local fallback=$1
  if [ -n "${BENCH_DATA:-}" ]; then
    echo "$BENCH_DATA"
  elif [ -d /dev/shm ] && [ -w /dev/shm ]; then
    echo /dev/shm
  else
    echo "$fallback"
  fi
}
