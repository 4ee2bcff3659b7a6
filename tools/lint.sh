#!/bin/sh
# The checks CI runs besides the tests (./build.sh lint configures BUILD_DIR, then runs this): the
# layout (tools/format.sh --check) and clang-tidy's bugprone and performance checks (.clang-tidy)
# over every file of the compilation database, in parallel. Fails when a file is not laid out or
# clang-tidy finds anything; both run and report either way.
#   tools/lint.sh [BUILD_DIR]   (default build/; it reads BUILD_DIR/compile_commands.json)
set -eu
cd "$(dirname "$0")/.."
build="${1:-build}"
[ -f "$build/compile_commands.json" ] || { echo "lint: no $build/compile_commands.json (./build.sh lint configures it)" >&2; exit 2; }
failed=""
start=$(date +%s)
tools/format.sh --check || failed="$failed format"
echo "format: $(($(date +%s) - start)) s"

start=$(date +%s)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
run-clang-tidy -p "$build" -j "$(nproc)" -quiet > "$log" 2>&1 || failed="$failed clang-tidy"
# Only the findings: not the counts of warnings from checks that are off, nor the command lines.
grep -v -E '^[0-9]+ warnings?( and [0-9]+ errors?)? generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^Use -system-headers|^clang-tidy-?[0-9]* .*-p=|^Enabled checks:|^    [a-z]+-' "$log" || true
echo "clang-tidy: $(grep -c '"file"' "$build/compile_commands.json") files in $(($(date +%s) - start)) s"

[ -z "$failed" ] || { echo "lint failed:$failed" >&2; exit 1; }
echo "lint: clean"
