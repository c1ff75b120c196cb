# shellcheck shell=bash
# Sourced by start.sh, test.sh, fuzz.sh and the benchmarks: installs the
# Debian packages that a fresh Debian 12 machine lacks, through apt-get, as
# root or through sudo. Without either it names them and stops the script.
install_missing() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "These Debian packages are missing: ${missing[*]}" >&2
      echo "Install them as root (apt-get install ${missing[*]}), then run this again." >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
}

# What building and running the program need: the compiler, CMake and make,
# and lp (cups-client) for printing.
install_program_tools() {
  install_missing cmake g++ make cups-client
}

# What the test suite needs besides. groff checks the manual page; dpkg-dev
# (dpkg-shlibdeps) and file let CPack build the Debian package, which
# lintian and hardening-check (devscripts) then look over; shellcheck checks
# the scripts, clang-format and clang-tidy the C++. clang builds the fuzz
# targets; libFuzzer comes in libclang-rt-14-dev, which clang only
# recommends. The store's crash tests kill and fail it with strace, and
# mount exFAT through exfat-fuse on a loop device (mount has losetup) for a
# filesystem without links.
install_test_tools() {
  install_program_tools
  install_missing libgtest-dev python3 python3-pexpect python3-pyte faketime groff-base \
    dpkg-dev file lintian devscripts shellcheck clang-format clang-tidy clang libclang-rt-14-dev \
    strace exfat-fuse exfatprogs mount
}
