#!/bin/sh
# Lays out the project's C++ files as .clang-format says (clang-format 14, as Debian 12 ships it).
#   tools/format.sh           reformats every *.cpp and *.h of the project in place
#   tools/format.sh --check   changes nothing; lists the files it would change and fails if any
# The files are the ones git tracks (third-party code comes from Debian's packages, never into
# the tree); build folders are never looked at.
set -eu
cd "$(dirname "$0")/.."
jobs=$(nproc)
files() { git ls-files -z -- '*.cpp' '*.h'; }
case "${1:-}" in
  "")
    files | xargs -0 -n 16 -P "$jobs" clang-format -i ;;
  --check)
    unformatted=$(files | xargs -0 -n 16 -P "$jobs" sh -c 'for f; do clang-format --dry-run -Werror "$f" 2>/dev/null || echo "$f"; done' sh)
    if [ -n "$unformatted" ]; then
      echo "$unformatted" | sort
      echo "format: $(echo "$unformatted" | wc -l) files are not laid out as .clang-format says: tools/format.sh lays them out" >&2
      exit 1
    fi
    echo "format: every file is laid out as .clang-format says" ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac
