# Sourced by the scripts that read the table of platforms, platforms.md.

# Prints each row of the table, its cells separated by tabs, in the order
# of the table's columns: preset, system, processor, compiler or
# toolchain, Debian packages, tests run under, Debian architecture,
# packages, archive, machine, linking, what `file` says, oldest kernel.
platform_rows() {
  awk -F '|' '/^\|/ && ++line > 2 {
    row = ""
    for (cell = 2; cell < NF; ++cell) {
      gsub(/^ +| +$/, "", $cell)
      row = row (cell > 2 ? "\t" : "") $cell
    }
    print row
  }' "$(dirname "${BASH_SOURCE[0]}")/../platforms.md"
}
