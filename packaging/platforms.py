#!/usr/bin/env python3
"""What is made from the table of platforms, platforms.md, which only this
reads: CMakePresets.json, for each row a configure, a build and a workflow
preset of its name, and a test preset where its tests run somewhere, on
hidden bases written here (CMake's presets cannot read the table, so they
are made from it and committed); packaging/platforms.tsv, the table's
cells separated by tabs, which CMake and the scripts read; and the
README's table of packages, as packaging/packages.md words it, with the
last release's version. That version is CMakeLists.txt's, which must be
that of the newest released entry of packaging/changelog; an UNRELEASED
entry above it, of the next release, gathers the changes as they land.

usage: packaging/platforms.py           write them, or where CMakeLists.txt,
                                        the changelog and packages.md tell
                                        different stories, name what differs,
                                        write nothing and exit 1
       packaging/platforms.py --check   exit 1, naming what differs, where
                                        a committed file is not what the
                                        table makes, those tell different
                                        stories, or a row that makes
                                        packages is not filled in
"""

import datetime
import json
import pathlib
import re
import sys

top = pathlib.Path(__file__).resolve().parent.parent

# The bases that the presets of the rows inherit.
bases = {
    "configurePresets": [
        {
            "name": "warnings",
            "hidden": True,
            "description": "Warnings are errors where D_AS_BACK_WARNINGS_AS_ERRORS is ON in the environment, as CI sets it; each build in build/ under its preset's name",
            "binaryDir": "${sourceDir}/build/${presetName}",
            "cacheVariables": {"CMAKE_COMPILE_WARNING_AS_ERROR": "$env{D_AS_BACK_WARNINGS_AS_ERRORS}"},
        },
        {
            "name": "static",
            "hidden": True,
            "inherits": "warnings",
            "description": "The Linux program linked statically and optimized, as the project ships it",
            "cacheVariables": {"D_AS_BACK_STATIC": "ON", "CMAKE_BUILD_TYPE": "Release"},
        },
        {
            "name": "cross",
            "hidden": True,
            "inherits": "warnings",
            "description": "A cross build, optimized, with its toolchain file and emulator as platforms.md lists them",
            "cacheVariables": {"CMAKE_BUILD_TYPE": "Release"},
        },
    ],
    "buildPresets": [
        {
            "name": "parallel",
            "hidden": True,
            "description": "Targets built side by side: the presets of CMake 3.25 take a number of jobs, not the machine's processors, so this is a few more than the small machines have",
            "jobs": 8,
            "configuration": "Release",
        }
    ],
    "testPresets": [
        {
            "name": "parallel",
            "hidden": True,
            "description": "Tests run side by side, each row of the end-to-end table a test of its own: most of their time is spent waiting for a reader or writer that is late on purpose, not computing, so more of them run at once than a small machine has processors",
            "output": {"outputOnFailure": True},
            "execution": {"jobs": 16},
            "configuration": "Release",
        }
    ],
}

# What a row's cells cannot say: the names of the native builds, and the
# settings of the sanitized builds, debug and each debug-COMPILER.
display_names = {
    "release": "Optimized build",
    "debug": "Debug build with AddressSanitizer and UndefinedBehaviorSanitizer",
    "clang": "Optimized build with Clang",
    "debug-clang": "Debug build with AddressSanitizer and UndefinedBehaviorSanitizer, with Clang",
}
sanitized = {
    "configure": {"cacheVariables": {"CMAKE_BUILD_TYPE": "Debug", "D_AS_BACK_SANITIZE": "ON"}},
    "build": {"configuration": "Debug"},
    "test": {
        "configuration": "Debug",
        "environment": {
            "ASAN_OPTIONS": "detect_leaks=1:$penv{ASAN_OPTIONS}",
            "UBSAN_OPTIONS": "print_stacktrace=1",
        },
    },
}
systems = {"Linux": "Linux", "Windows": "Windows", "Darwin": "macOS"}


def cells(line):
    return [cell.strip() for cell in line.strip().strip("|").split("|")]


def table_lines():
    """The lines of the table in platforms.md: its heading, the line under
    it, and a line a row."""
    return [line for line in (top / "platforms.md").read_text().splitlines() if line.startswith("|")]


def platform_rows(lines):
    """Each row of the table, as a dict from its column's heading."""
    headings = cells(lines[0])
    return [dict(zip(headings, cells(line))) for line in lines[2:]]


def presets(rows):
    made = {section: list(base) for section, base in bases.items()}
    made["workflowPresets"] = []
    for row in rows:
        name = row["preset"]
        toolchain = row["compiler or toolchain"]
        cross = toolchain.startswith("cmake/")
        static = row["linking"] != "dynamic" and row["system"] == "Linux"
        tested = row["tests run under"] != "-" or row["system"] == "Linux"
        configure = {"name": name}
        sanitizing = name == "debug" or name.startswith("debug-")
        if name in display_names:
            configure["displayName"] = display_names[name]
        else:
            system = systems[row["system"]]
            machine = row["machine"]
            words = machine if system in machine else f"{system} on {machine}"
            how = "cross-built with Zig" if "zig-" in toolchain else "cross-built"
            configure["displayName"] = f"{words}, {how}" + ("" if tested else ", not run")
        if sanitizing:
            configure["inherits"] = "warnings"
            configure.update(sanitized["configure"])
        elif cross:
            configure["inherits"] = ["cross", "static"] if static else "cross"
            configure["toolchainFile"] = "${sourceDir}/" + toolchain
        else:
            configure["inherits"] = "static" if static else "warnings"
        if toolchain.startswith("clang"):
            compilers = {"CMAKE_C_COMPILER": toolchain.replace("clang++", "clang"), "CMAKE_CXX_COMPILER": toolchain}
            configure["cacheVariables"] = {**configure.get("cacheVariables", {}), **compilers}
        made["configurePresets"].append(configure)

        build = {"name": name, "inherits": "parallel", "configurePreset": name}
        steps = [{"type": "configure", "name": name}, {"type": "build", "name": name}]
        if sanitizing:
            build.update(sanitized["build"])
        made["buildPresets"].append(build)
        if tested:
            test = {"name": name, "inherits": "parallel", "configurePreset": name}
            if sanitizing:
                test.update(sanitized["test"])
            made["testPresets"].append(test)
            steps.append({"type": "test", "name": name})
        made["workflowPresets"].append({"name": name, "steps": steps})
    return {
        "version": 6,
        "cmakeMinimumRequired": {"major": 3, "minor": 25, "patch": 0},
        **made,
    }


def platforms_tsv(lines):
    """The table as packaging/platforms.tsv holds it: its heading, then
    each row, each line's cells separated by tabs, and a last column that
    the table's own cells make, "package files": each package that
    packaging/release makes of the row, as KIND:FILE, with VERSION for
    the version, or "-"."""
    rows = platform_rows(lines)
    made = [" ".join(f"{kind}:{name}" for kind, name in package_files([row])) or "-" for row in rows]
    return "".join("\t".join(line_cells) + "\n" for line_cells in
                   [cells(lines[0]) + ["package files"]] + [cells(line) + [files] for line, files in zip(lines[2:], made)])


def version_key(version):
    return [int(part) for part in version.split(".")]


# The changelog's form, as the packages read it (cmake/packaging.cmake) and
# Debian's tools take it: an entry is its heading, a blank line, its
# changes, each "  * " and the lines that go on with it indented by four,
# a blank line, and the line of its signer and date, in UTC. Every entry
# is signed by the placeholder that a release fills in with its maintainer.
entry_heading = re.compile(r"d-as-back \(([0-9]+(?:\.[0-9]+)*)\) (unstable|UNRELEASED); urgency=medium")
change_line = re.compile(r"  \* \S.*| {4,}\S.*")
signer = "@D_AS_BACK_MAINTAINER@"
signature = re.compile(r" -- (.*?)  (.*)")
date_form = "%a, %d %b %Y %H:%M:%S +0000"
date_shown = "DAY, DD MON YYYY HH:MM:SS +0000, as date -uR writes it"
entry_form = (f"'d-as-back (VERSION) UNRELEASED; urgency=medium', a blank line, the changes, a blank line, "
              f"' -- {signer}  DATE'")


def changelog_entries(text):
    """Each entry of the changelog, as a dict of its version, distribution,
    date and the lines (from 1) of its heading and signature, and what is
    wrong with the form of each, naming its line."""
    entries, problems = [], []
    entry = None
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    for number, line in enumerate(lines, 1):
        where = f"packaging/changelog:{number}"
        if entry is not None and entry_heading.fullmatch(line):
            problems.append(f"packaging/changelog:{entry['line']}: the entry of {entry['shown']} has no "
                            f"signature (' -- {signer}  {date_shown}') before the next entry")
            entry = None
        if entry is None:
            if line == "":
                continue
            heading = entry_heading.fullmatch(line)
            if not heading:
                problems.append(f"{where}: '{line}' is no entry's heading, of the form {entry_form}")
                # Its changes and signature are read all the same, and it
                # is named by its line.
                entry = {"version": None, "shown": f"the heading at line {number}", "line": number,
                         "state": "blank", "changes": 0}
                continue
            entry = {"version": heading[1], "shown": heading[1], "distribution": heading[2], "line": number,
                     "state": "blank", "changes": 0}
            continue
        if entry["state"] == "blank":
            entry["state"] = "changes"
            if line == "":
                continue
            problems.append(f"{where}: the heading of the entry of {entry['shown']} is not followed by a "
                            f"blank line")
        if line.startswith(" -- "):
            signed = signature.fullmatch(line)
            if not signed or signed[1] != signer:
                problems.append(f"{where}: the entry of {entry['shown']} is signed '{line[4:]}', not by "
                                f"{signer} (' -- {signer}  {date_shown}')")
            date = None
            if signed:
                try:
                    date = datetime.datetime.strptime(signed[2], date_form)
                except ValueError:
                    pass
                if date is not None and date.strftime(date_form) != signed[2]:
                    date = None
                if date is None:
                    problems.append(f"{where}: the entry of {entry['shown']} is dated '{signed[2]}', which is "
                                    f"no date of the form {date_shown}")
            if entry["version"] is not None:
                if not entry["changes"]:
                    problems.append(f"{where}: the entry of {entry['shown']} names no change ('  * ')")
                entries.append({**entry, "date": date, "signature_line": number})
            entry = None
        elif line == "":
            # The blank line before the signature; one within the changes
            # would end them early for rpm's changelog.
            if number < len(lines) and change_line.fullmatch(lines[number]):
                problems.append(f"{where}: a blank line within the changes of the entry of {entry['shown']}")
        elif change_line.fullmatch(line):
            entry["changes"] += line.startswith("  * ")
        else:
            problems.append(f"{where}: '{line}' is a line of another form than the changes' ('  * ', and lines indented by four or more)")
    if entry is not None:
        problems.append(f"packaging/changelog:{entry['line']}: the entry of {entry['shown']} has no signature "
                        f"(' -- {signer}  {date_shown}')")
    for newer, older in zip(entries, entries[1:]):
        where = f"packaging/changelog:{newer['line']}"
        if version_key(newer["version"]) <= version_key(older["version"]):
            problems.append(f"{where}: the entry of {newer['version']} is of a version no later than "
                            f"{older['version']}, of the entry below it")
        if newer["date"] and older["date"] and newer["date"] <= older["date"]:
            problems.append(f"packaging/changelog:{newer['signature_line']}: the entry of {newer['version']} is "
                            f"dated no later than {older['version']}, of the entry below it")
    return entries, problems


def release_version():
    """The version of CMakeLists.txt's project(), the last release's, and
    what is wrong with the story that the changelog tells of it: each entry
    must be of the changelog's form (changelog_entries), its newest
    released entry of that version, and an entry of changes not yet
    released (UNRELEASED, as Debian's convention has it) may stand only
    above it, of a later version."""
    version = re.search(r"project\(d_as_back VERSION ([0-9.]+)", (top / "CMakeLists.txt").read_text())[1]
    entries, problems = changelog_entries((top / "packaging" / "changelog").read_text())
    if entries and entries[0]["distribution"] == "UNRELEASED":
        unreleased, entries = entries[0]["version"], entries[1:]
        if version_key(unreleased) <= version_key(version):
            problems.append(f"packaging/changelog's UNRELEASED entry is of {unreleased}, which is not later than "
                            f"the release {version} of CMakeLists.txt")
    if not entries:
        problems.append("packaging/changelog has no entry of a release")
    elif entries[0]["version"] != version:
        problems.append(f"CMakeLists.txt gives the version {version}, packaging/changelog's newest release "
                        f"{entries[0]['version']}")
    problems += [f"packaging/changelog:{entry['line']}: the entry of {entry['version']} is UNRELEASED below a "
                 f"newer one" for entry in entries if entry["distribution"] == "UNRELEASED"]
    return version, problems


def package_files(rows):
    """Each package that packaging/release makes of ROWS, as its kind (the
    row's cell of "packages") and its file's name, with VERSION for the
    version: the one place where those names are spelled."""
    names = {
        "source": lambda row: "d_as_back-VERSION.tar.gz",
        "DEB": lambda row: f"d-as-back_VERSION_{row['Debian architecture']}.deb",
        "RPM": lambda row: f"d-as-back-VERSION-1.{row['processor']}.rpm",
        "TGZ": lambda row: f"d_as_back-VERSION-{row['archive']}.tar.gz",
        "ZIP": lambda row: f"d_as_back-VERSION-{row['archive']}.zip",
    }
    return [(generator, names[generator](row)) for row in rows
            for generator in (row["packages"].split() if row["packages"] != "-" else [])]


def readme_text(rows, version):
    """README.md with its table of packages as packaging/packages.md says
    it, of this version, and what is wrong with that page: a file that the
    release makes and the page does not name, or one that it names and the
    release does not make."""
    page = (top / "packaging" / "packages.md").read_text()
    start = page.index("| file | for | install |\n")
    page_table = page[start:].split("\n\n")[0].rstrip("\n")
    named = {cells(line)[0].strip("`") for line in page_table.splitlines()[2:]}
    made = {name for _, name in package_files(rows)}
    problems = [f"packaging/packages.md has no row for {name}, which packaging/release makes"
                for name in sorted(made - named)]
    problems += [f"packaging/packages.md has a row for {name}, which packaging/release does not make"
                 for name in sorted(named - made)]
    readme = (top / "README.md").read_text()
    head, rest = readme.split("\n## Getting it\n", 1)
    table_start = rest.index("| file | for | install |\n")
    table_end = rest.index("\n\n", table_start)
    table = page_table.replace("VERSION", version)
    return head + "\n## Getting it\n" + rest[:table_start] + table + rest[table_end:], problems


def presets_differences(made, committed_file):
    """How the committed presets differ from those that the table makes."""
    committed = json.loads(committed_file.read_text())
    differing = []
    for section in ("configurePresets", "buildPresets", "testPresets", "workflowPresets"):
        wanted = {preset["name"]: preset for preset in made[section]}
        found = {preset["name"]: preset for preset in committed.get(section, [])}
        for preset in sorted(wanted.keys() | found.keys()):
            if preset not in found:
                differing.append(f"{section}: {preset} is missing")
            elif preset not in wanted:
                differing.append(f"{section}: {preset} is in no row of platforms.md")
            elif wanted[preset] != found[preset]:
                differing.append(f"{section}: {preset} differs from its row")
    return differing


def unfinished_rows(rows):
    """What a row that makes packages leaves at '-' of what its program is
    held to, "`file` says": where a release is checked (--check, and so
    packaging/cut and CI's packages), as the row's own step refuses it.
    The files are still written of such a row, as a new one begins so
    (HACKING.md, "Add a platform")."""
    return [f"platforms.md: the row {row['preset']} makes packages ({row['packages']}) and leaves "
            f"\"`file` says\" at '-': fill it in from what `file` says of its program (HACKING.md, Add a platform)"
            for row in rows if row["packages"] != "-" and row["`file` says"] == "-"]


# The files that the table and the story make.
generated = ("CMakePresets.json", "packaging/platforms.tsv", "README.md")


def main(arguments):
    if arguments not in ([], ["--check"]):
        print(__doc__, file=sys.stderr)
        return 2
    lines = table_lines()
    rows = platform_rows(lines)
    version, problems = release_version()
    readme, page_problems = readme_text(rows, version)
    problems += page_problems
    made = presets(rows)
    written = dict(zip(generated, (json.dumps(made, indent=2) + "\n", platforms_tsv(lines), readme)))
    if arguments == ["--check"]:
        problems += unfinished_rows(rows)
    for problem in problems:
        print(problem, file=sys.stderr)
    if arguments == ["--check"]:
        stale = False
        for name, text in written.items():
            path = top / name
            if path.exists() and path.read_text() == text:
                print(f"checked: {name} is what platforms.md makes, of the version {version}")
                continue
            stale = True
            if name == "CMakePresets.json" and path.exists():
                for difference in presets_differences(made, path) or ["the order or the layout of the presets differs"]:
                    print(f"CMakePresets.json: {difference}", file=sys.stderr)
            elif name == "README.md":
                print("README.md: its table of packages is not what packaging/release makes, of the version "
                      f"{version}", file=sys.stderr)
            else:
                print(f"{name} is not what platforms.md makes", file=sys.stderr)
        if stale:
            print("packaging/platforms.py writes them again from platforms.md", file=sys.stderr)
        return 1 if stale or problems else 0
    # A refusal leaves every file as it was.
    if problems:
        print("packaging/platforms.py: nothing is written", file=sys.stderr)
        return 1
    for name, text in written.items():
        (top / name).write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
