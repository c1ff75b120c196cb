#!/usr/bin/env bash
# Checks that a build installs and packages TAMBRO as a Linux program:
# `cmake --install --strip` into a scratch prefix, then the Debian package
# built by CPack, its contents list and fields, what lintian and
# hardening-check say of it, and the program unpacked from it with dpkg-deb
# -x, run with --version and --csv on a fixture. In both, the program is
# stripped and every relative link of an installed document leads to an
# installed file.
# usage: bash scripts/check_package.sh BUILD_DIR
set -euo pipefail
for tool in lintian hardening-check readelf; do
  command -v "$tool" >/dev/null ||
    { echo "check_package: $tool is missing (scripts/test.sh installs it)" >&2 && exit 1; }
done
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
fixture=$source_dir/tests/fixtures/well7.dat
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "check_package: $*" >&2
  exit 1
}

# The program at $1 answers --version and exports the fixture as expected.
check_program() {
  local program=$1
  [ "$("$program" --version | head -n 1)" = "tambro 4.0" ] ||
    fail "$program --version does not say tambro 4.0"
  local status=0
  "$program" --csv "$fixture" >"$scratch/out.csv" 2>"$scratch/err" || status=$?
  [ "$status" = 1 ] || fail "$program --csv: status $status, not 1"
  cmp "$scratch/out.csv" "$source_dir/tests/fixtures/well7.csv" ||
    fail "$program --csv: not the expected CSV"
  [ "$(cat "$scratch/err")" = "tambro: $fixture:6: not a record" ] ||
    fail "$program --csv: unexpected message: $(cat "$scratch/err")"
}

# The program at $1 has neither symbols nor debugging information nor the
# .comment section of compiler versions.
check_stripped() {
  local sections
  sections=$(readelf -W --section-headers "$1" | grep -Eo ' \.(symtab|debug_[a-z]+|comment) ' || true)
  [ -z "$sections" ] || fail "$1 is not stripped: it has$(tr -d '\n' <<<"$sections")"
}

# Every relative link target of the Markdown documents under $1,
# [text](target), is a file installed beside them.
check_links() {
  local document target
  while IFS= read -r document; do
    while IFS= read -r target; do
      target=${target%%#*}
      [ -z "$target" ] || [ -e "$(dirname "$document")/$target" ] ||
        fail "${document#"$1"/} links to $target, which is not installed"
    done < <(grep -o '](\([^)]*\))' "$document" | sed 's/^](//; s/)$//' | grep -Ev '^[a-z]+:' || true)
  done < <(find "$1" -name '*.md')
}

# The documents installed under the prefix $1: the manual page names them
# by their paths where they are used, $2/..., and the README names no file
# that stays in the source tree (the guide for developers, the licence
# under its source name).
# A hyphen in a path stands as \- in the page.
check_documents() {
  local page named=${2//-/\\\\-}
  page=$(sed "s|@DOCDIR@|$named|g" "$source_dir/docs/tambro.1")
  gzip -dc "$1/share/man/man1/tambro.1.gz" | cmp - <(printf '%s\n' "$page") ||
    fail "the manual page installed in $1 does not name $2"
  ! grep -n 'HACKING\|LICENSE' "$1/share/doc/tambro/README.md" ||
    fail "the README installed in $1 names files that are not installed"
}

expected_files="bin/tambro
share/bash-completion/completions/tambro
share/doc/tambro/README.md
share/doc/tambro/copyright
share/doc/tambro/docs/accuracy.md
share/man/man1/tambro.1.gz"
# What the package holds besides what `cmake --install` installs.
package_files="share/doc/tambro/changelog.Debian.gz
share/lintian/overrides/tambro"

# cmake --install --strip
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" --strip >/dev/null
installed=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$expected_files" ] ||
  fail "cmake --install put these files: $installed"
check_program "$prefix/bin/tambro"
check_stripped "$prefix/bin/tambro"
check_links "$prefix/share/doc/tambro"
check_documents "$prefix" "$prefix/share/doc/tambro"

# The Debian package
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package" >/dev/null
package=$scratch/package/tambro_4.0-1_$(dpkg --print-architecture).deb
[ -f "$package" ] || fail "no package $(basename "$package")"
contents=$(dpkg-deb -c "$package" | awk '$1 !~ /^d/ { print $6 }' | LC_ALL=C sort)
[ "$contents" = "$(sed 's|^|./usr/|' <<<"$expected_files
$package_files" | LC_ALL=C sort)" ] || fail "the package holds: $contents"
[ "$(dpkg-deb -f "$package" Package Version Recommends)" = "Package: tambro
Version: 4.0-1
Recommends: cups-client" ] || fail "unexpected control fields"
depends=$(dpkg-deb -f "$package" Depends)
for library in libc6 libstdc++6; do
  grep -q "$library (>= " <<<"$depends" || fail "Depends lacks $library: $depends"
done
[ "$(dpkg-deb -f "$package" Maintainer)" = "TAMBRO maintainers <maintainers@tambro.invalid>" ] ||
  fail "unexpected Maintainer: $(dpkg-deb -f "$package" Maintainer)"

# Not a single tag, of any level, beyond the two the package overrides.
# Run as root, lintian first says it would rather not be.
lintian_status=0
lintian --pedantic --display-info "$package" >"$scratch/lintian" 2>&1 || lintian_status=$?
grep -v '^running with root privileges is not recommended!$' "$scratch/lintian" >"$scratch/tags" || true
[ "$lintian_status" = 0 ] && [ ! -s "$scratch/tags" ] ||
  fail "lintian (status $lintian_status) says:
$(cat "$scratch/tags")"

dpkg-deb -x "$package" "$scratch/root"
check_program "$scratch/root/usr/bin/tambro"
check_stripped "$scratch/root/usr/bin/tambro"
check_links "$scratch/root/usr/share/doc/tambro"
# Debian 12's C start files carry no CET note, so control-flow protection
# cannot show.
hardening-check --nocfprotection "$scratch/root/usr/bin/tambro" >"$scratch/hardening" ||
  fail "hardening-check says:
$(cat "$scratch/hardening")"
# The README shows that answer line for line.
readme_hardening=$(sed -n '/^    \$ hardening-check --nocfprotection \/usr\/bin\/tambro$/,/^$/p' \
  "$source_dir/README.md" | sed '1d; /^$/d; s/^    //')
[ "$(sed "s|^$scratch/root||" "$scratch/hardening")" = "$readme_hardening" ] ||
  fail "hardening-check does not say what the README shows:
$(cat "$scratch/hardening")"
check_documents "$scratch/root/usr" /usr/share/doc/tambro
echo "check_package: install and package of $(basename "$package") are good"
