# shellcheck shell=bash
# Bash completion for tambro: its options, the values of --fpv and
# --format, and file names after the options that take a file and after
# the month of --statement. Self-contained (complete and compgen only), so
# that it works sourced on its own:  source tambro.bash

_tambro_options='--help -h --version --date --csv --compute --store --base-psia --fpv --statement --format'

# Sets COMPREPLY to the completions of $2 as the value of option $1, each
# with $3 in front; returns 1 when $1 takes no value.
_tambro_value() {
  local option=$1 value=$2 before=$3
  case $option in
    --csv | --compute) mapfile -t COMPREPLY < <(compgen -f -- "$value") ;;
    --fpv) mapfile -t COMPREPLY < <(compgen -W 'gravity detail gross' -- "$value") ;;
    --format) mapfile -t COMPREPLY < <(compgen -W 'text csv' -- "$value") ;;
    --date | --base-psia | --statement) COMPREPLY=() ;;  # typed, not chosen
    *) return 1 ;;
  esac
  [ -z "$before" ] || COMPREPLY=("${COMPREPLY[@]/#/$before}")
  return 0
}

_tambro() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=''
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()
  # "--fpv=de" comes split at "=" where COMP_WORDBREAKS holds it, as it
  # does by default, and whole where it does not.
  if [ "$cur" = "=" ] && ((COMP_CWORD > 1)); then
    _tambro_value "$prev" '' '' && return 0
  elif [ "$prev" = "=" ] && ((COMP_CWORD > 2)); then
    _tambro_value "${COMP_WORDS[COMP_CWORD - 2]}" "$cur" '' && return 0
  elif [[ $cur == --*=* ]]; then
    _tambro_value "${cur%%=*}" "${cur#*=}" "${cur%%=*}=" && return 0
  fi
  _tambro_value "$prev" "$cur" '' && return 0

  # After "--" every word is a file; after the month of --statement every
  # word but an option.
  local i after_end=0 statement=0
  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      --) after_end=1 ;;
      --statement | --statement=*) statement=1 ;;
    esac
  done
  if ((after_end)) || { ((statement)) && [[ $cur != -* ]]; }; then
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  else
    mapfile -t COMPREPLY < <(compgen -W "$_tambro_options" -- "$cur")
  fi
  return 0
}

complete -o filenames -F _tambro tambro
