# Sourced by the scripts' tests: a scratch folder, removed when the test ends, with a project tree
# ($tree, holding scripts/) and a folder for stand-in commands ($scratch/bin), and stand_in to
# make commands that do nothing and succeed.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tree=$scratch/project
mkdir -p "$tree/scripts" "$scratch/bin"

# stand_in FILE...: each FILE a command that does nothing and succeeds.
stand_in() {
  local file
  for file in "$@"; do
    printf '#!/bin/sh\nexit 0\n' >"$file"
    chmod +x "$file"
  done
}
