# Sourced by the scripts that read the table of platforms: platforms.md as
# packaging/platforms.py writes it into packaging/platforms.tsv.

# Prints each row of the table, its cells separated by tabs, in the order
# of the table's columns: preset, system, processor, compiler or
# toolchain, Debian packages, tests run under, Debian architecture,
# packages, archive, machine, linking, what `file` says, oldest kernel.
platform_rows() {
  sed 1d "$(dirname "${BASH_SOURCE[0]}")/platforms.tsv"
}
