#!/usr/bin/env bash
# Installs what is missing, builds, starts the simulated recorder devsim on 127.0.0.1 and then
# Tarvik from build/bin. devsim is stopped again when Tarvik ends, also after Ctrl-C.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
scripts/build

bin=build/bin
# The port devsim serves on is the device port and the search port the program uses by default.
port=34567

# First run: the interface language (so catalogues and alarm sounds are found whatever the
# system locale is called), the search pointed at devsim's address, every alarm accepted and
# sounded.
if [[ ! -e $bin/config.ini ]]; then
  (
    umask 077
    {
      printf '[Local]\nlanguage=English\n\n'
      printf '[Search]\nTargets=127.0.0.1\nPort=%s\n\n' "$port"
      printf '[AlarmGlobal]\n'
      for flag in MotionDetect SoundMD VideoLoss SoundVL BlindDetect SoundBD IOAlarm SoundIOAlarm \
                  VAalarm SoundVA DiskFull SoundDF DiskError SoundDE HumanDetect SoundHumanDetect \
                  FaceDetect SoundFD; do
        printf '%s=true\n' "$flag"
      done
    } > "$bin/config.ini"
  )
fi

# devsim keeps its recorder's settings in build/devsim between runs; its output goes beside.
mkdir -p build/devsim
# Its fourth camera, CAM04, has a fisheye lens (unless a profile of your own is there).
if [ ! -f build/devsim/device-1/profile.ini ]; then
  mkdir -p build/devsim/device-1
  printf '[fisheye]\n3 = 1 0 0\n' > build/devsim/device-1/profile.ini
fi
devsim_log=build/devsim/devsim.log
"$bin/devsim" --port "$port" --channels 4 --state build/devsim > "$devsim_log" 2>&1 &
devsim_pid=$!
stop_devsim() {
  kill "$devsim_pid" 2>/dev/null || true
  wait "$devsim_pid" 2>/dev/null || true
}
trap stop_devsim EXIT
# Ctrl-C reaches Tarvik too, which shuts down in order; the script then ends and stops devsim.
trap 'exit 130' INT
trap 'exit 143' TERM

for _ in $(seq 100); do
  grep -q '^devsim ready' "$devsim_log" 2>/dev/null && break
  kill -0 "$devsim_pid" 2>/dev/null || break
  sleep 0.1
done
if grep -q '^devsim ready' "$devsim_log" 2>/dev/null; then
  # A TCP port set on the recorder's TCP/IP page is where it listens from then on.
  link_port=$(sed -n 's/^devsim: device 1: the link listens on 127\.0\.0\.1:\([0-9]*\),.*/\1/p' "$devsim_log" | tail -n 1)
  echo "run.sh: simulated recorder on 127.0.0.1:${link_port:-$port} (user \"admin\", empty password, 4 channels)"
else
  echo "run.sh: devsim did not start (is port $port in use?), see $devsim_log" >&2
fi

"$bin/Tarvik" "$@"
