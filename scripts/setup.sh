# Sourced by start.sh, test.sh, fuzz.sh and the benchmarks: installs what a
# fresh Debian 12 machine lacks to build, test and fuzz TAMBRO. install_missing installs
# further Debian packages the same way.
install_missing() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}
# groff checks the manual page; dpkg-dev (dpkg-shlibdeps) and file let
# CPack build the Debian package. clang builds the fuzz targets; libFuzzer
# comes in libclang-rt-14-dev, which clang only recommends. The store's
# crash tests kill and fail it with strace, and mount exFAT through
# exfat-fuse on a loop device (mount has losetup) for a filesystem without
# links.
install_missing cmake g++ make libgtest-dev python3 python3-pexpect python3-pyte faketime \
  groff-base dpkg-dev file clang libclang-rt-14-dev strace exfat-fuse exfatprogs mount
