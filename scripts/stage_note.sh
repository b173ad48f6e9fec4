# Sourced by the scripts that are stages of scripts/test.sh.
# stage_note TEXT: why the stage failed, in the one line scripts/test.sh shows for it in its
# summary (the file POROG_STAGE_NOTE names); nothing when the script runs on its own.
stage_note() {
  [ -z "${POROG_STAGE_NOTE:-}" ] || printf '%s\n' "$1" >"$POROG_STAGE_NOTE"
}
