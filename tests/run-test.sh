#!/usr/bin/env bash
# Runs one test binary as CTest asks. LeakSanitizer's exit-time check stops every thread with
# ptrace; when a thread of a system library (the software GL driver, the audio thread) is still
# being torn down at that moment, the sanitizer's own tracer can crash ("Tracer caught signal")
# and the test fails without any report about our code. On a loaded machine that can happen
# twice in a row, so only that crash of the tool is run again, up to three times, and said; a
# leak, a sanitizer report or a failed assertion fails as it always does, on any attempt.
set -uo pipefail
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
tool_crash_only() {
  grep -q "Tracer caught signal" "$log" &&
    ! grep -qE "ERROR: (LeakSanitizer: detected|AddressSanitizer|UndefinedBehaviorSanitizer)|runtime error:|\[  FAILED  \]" "$log"
}
"$@" 2>&1 | tee "$log"
rc=${PIPESTATUS[0]}
for attempt in 2 3 4; do
  if [[ $rc -eq 0 ]] || ! tool_crash_only; then
    break
  fi
  echo "run-test.sh: the leak checker's tracer crashed at exit (no report about the test); attempt $attempt"
  "$@" 2>&1 | tee "$log"
  rc=${PIPESTATUS[0]}
done
exit "$rc"
