#!/usr/bin/env bash
# Checks that a build installs and packages TAMBRO as a Linux program:
# `cmake --install` into a scratch prefix, then the Debian package built by
# CPack, its contents list and fields, and the program unpacked from it
# with dpkg-deb -x, run with --version and --csv on a fixture.
# usage: bash scripts/check_package.sh BUILD_DIR
set -euo pipefail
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
  [ "$(cat "$scratch/err")" = "tambro: $fixture: line 6: not a record" ] ||
    fail "$program --csv: unexpected message: $(cat "$scratch/err")"
}

expected_files="bin/tambro
share/doc/tambro/README.md
share/doc/tambro/accuracy.md
share/man/man1/tambro.1.gz"

# cmake --install
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
installed=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$expected_files" ] ||
  fail "cmake --install put these files: $installed"
check_program "$prefix/bin/tambro"

# The Debian package
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package" >/dev/null
package=$scratch/package/tambro_4.0-1_$(dpkg --print-architecture).deb
[ -f "$package" ] || fail "no package $(basename "$package")"
contents=$(dpkg-deb -c "$package" | awk '$1 !~ /^d/ { print $6 }' | LC_ALL=C sort)
[ "$contents" = "$(sed 's|^|./usr/|' <<<"$expected_files")" ] ||
  fail "the package holds: $contents"
[ "$(dpkg-deb -f "$package" Package Version Recommends)" = "Package: tambro
Version: 4.0-1
Recommends: cups-client" ] || fail "unexpected control fields"
depends=$(dpkg-deb -f "$package" Depends)
for library in libc6 libstdc++6; do
  grep -q "$library (>= " <<<"$depends" || fail "Depends lacks $library: $depends"
done
dpkg-deb -x "$package" "$scratch/root"
check_program "$scratch/root/usr/bin/tambro"
gzip -dc "$scratch/root/usr/share/man/man1/tambro.1.gz" |
  cmp - "$source_dir/docs/tambro.1" || fail "the packaged manual page differs"
echo "check_package: install and package of $(basename "$package") are good"
