#!/usr/bin/env bash
# scripts/format on a scratch repository: --verifier refuses a commit, or a
# merge, that brings lines not formatted, and only those; a plain run formats
# the whole tree but the planted fixtures.
# Usage: format_verifie.sh SOURCE_DIR WORK_DIR. Skipped (77) without git or clang-format 14.
set -euo pipefail
for c in git clang-format-14 git-clang-format-14; do
  command -v "$c" >/dev/null || { echo "skipped: $c is missing (scripts/setup installs it)"; exit 77; }
done
rm -rf "$2"
mkdir -p "$2/scripts" "$2/tests/fixtures"
cp "$1/scripts/format" "$2/scripts/"
cp "$1/.clang-format" "$2/"
cd "$2"
g() { git -c user.name=essai -c user.email=essai@example.invalid -c init.defaultBranch=main "$@"; }
echec() { echo "FAILED: $*" >&2; exit 1; }
# Expected exit code, then a text the output holds.
attendre() {
  local rc=0 sortie
  sortie="$(scripts/format --verifier "${@:3}" 2>&1)" || rc=$?
  [ "$rc" -eq "$1" ] || echec "exit $rc instead of $1: $sortie"
  grep -q -- "$2" <<<"$sortie" || echec "no '$2' in: $sortie"
}

printf 'int f(int a) { return a; }\n' >a.cpp
printf 'int   g( ) ;\n' >ancien.h  # never changed: never checked
g init -q .
g add . && g commit -qm base
# With nothing to compare with, every file is checked.
attendre 1 "ancien.h"

printf 'int f(int a) { return a; }\nint  h(int   b){return b;}\n' >a.cpp
g commit -qam mal
attendre 1 "not formatted"
attendre 1 "+int h(int b) { return b; }"

printf 'int f(int a) { return a; }\nint h(int b) { return b; }\n' >a.cpp
g commit -qam bien
attendre 0 "ok"

# A merge is checked with everything its branch brings, not its last commit.
g checkout -q -b branche
printf 'int  k( );\n' >k.h
g add k.h && g commit -qm "mal dans la branche"
printf 'int m();\n' >m.h
g add m.h && g commit -qm "bien dans la branche"
g checkout -q main
g merge -q --no-ff -m fusion branche
attendre 1 "k.h"
attendre 0 "ok" HEAD^2

printf 'int  z( );\n' >tests/fixtures/planté.cpp
g add . && g commit -qm fixture
attendre 0 "ok"

scripts/format
[ "$(cat ancien.h)" = "int g();" ] || echec "ancien.h not formatted: $(cat ancien.h)"
[ "$(cat k.h)" = "int k();" ] || echec "k.h not formatted: $(cat k.h)"
[ "$(cat tests/fixtures/planté.cpp)" = "int  z( );" ] || echec "a fixture was formatted"
# A clone without history, once the tree is formatted: nothing to refuse.
g commit -qam "tout formaté"
g clone -q --depth 1 "file://$PWD" superficiel
cp scripts/format superficiel/scripts/format
(cd superficiel && scripts/format --verifier >/dev/null) || echec "a formatted clone without history was refused"
echo "format: all cases passed"
