#!/usr/bin/env bash
# Drives the completion function in a bash with nothing else loaded: each
# case sets COMP_WORDS and COMP_CWORD as bash would for the line typed,
# calls the function that `complete -p tambro` names, and checks COMPREPLY.
# Every option that the program's --help names is completed.
# usage: bash --norc --noprofile completion_test.sh tambro.bash PROGRAM
set -uo pipefail
completion=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
program=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
mkdir 'old wells'
touch gas.dat gas.csv well7.dat

# shellcheck source=completion/tambro.bash
source "$completion"
function=$(complete -p tambro | sed -n 's/.* -F \([^ ]*\) .*/\1/p')
[ -n "$function" ] || { echo "completion: no function for tambro" >&2 && exit 1; }

failures=0
# check EXPECTED WORD... : the last word is the one completed; EXPECTED is
# the completions, sorted and joined by "|".
check() {
  local expected=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  "$function" tambro "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd '|')
  if [ "$got" != "$expected" ]; then
    echo "completion: '${COMP_WORDS[*]}' gave '$got', not '$expected'" >&2
    failures=$((failures + 1))
  fi
}

all='--base-psia|--compute|--csv|--date|--format|--fpv|--help|--statement|--store|--version|-h'
check "$all" tambro ''
check "$all" tambro -
check '--compute|--csv' tambro --c
check '--statement|--store' tambro --st
check '--base-psia' tambro --compute gas.csv --b
# File names after the options that take a file, whole or after "=".
check 'gas.csv|gas.dat' tambro --csv ga
check 'well7.dat' tambro --compute w
check 'old wells' tambro --csv = o
check '--csv=gas.csv|--csv=gas.dat' tambro --csv=g
# The values of --fpv and --format.
check 'detail|gravity|gross' tambro --compute gas.csv --fpv ''
check 'gravity|gross' tambro --fpv gr
check 'gravity|gross' tambro --fpv = gr
check '--fpv=detail' tambro --fpv=d
check 'csv|text' tambro --statement 2024-02 --format ''
check '--format=text' tambro --format=t
# A date, a number or a month is typed, not chosen.
check '' tambro --date ''
check '' tambro --base-psia 1
check '' tambro --statement ''
# After the month of --statement, files, and options for a word with "-".
check 'gas.csv|gas.dat|old wells|well7.dat' tambro --statement 2024-02 ''
check 'well7.dat' tambro --statement=2024-02 gas.dat w
check '--format' tambro --statement 2024-02 gas.dat --fo
# After "--" only files.
check 'gas.csv|gas.dat' tambro --statement 2024-02 -- g
check '' tambro --help x

# An option the program learns is one the completion knows.
while read -r option; do
  [[ "|$all|" == *"|$option|"* ]] || {
    echo "completion: --help names $option, which is not completed" >&2
    failures=$((failures + 1))
  }
done < <("$program" --help | grep -oE -- '(^|[ [])--?[a-z][a-z-]*' | grep -oE -- '--?[a-z][a-z-]*' | sort -u)

# None of the bash-completion package's helpers is there, nor needed.
if declare -F _init_completion _filedir >/dev/null; then
  echo "completion: bash-completion's helpers are loaded" >&2
  failures=$((failures + 1))
fi
if ((failures)); then
  echo "completion: $failures failed" >&2
  exit 1
fi
echo "completion: all cases passed"
