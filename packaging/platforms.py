#!/usr/bin/env python3
"""What is made from the table of platforms, platforms.md, or typed from
it: CMakePresets.json, for each row a configure, a build and a workflow
preset of its name, and a test preset where its tests run somewhere, on
hidden bases written here (CMake's presets cannot read the table, so they
are made from it and committed); and the README's table of packages.

usage: packaging/platforms.py           write CMakePresets.json
       packaging/platforms.py --check   exit 1, naming what differs, where
                                        the committed presets are not what
                                        the table makes, or the README's
                                        table of packages names other files
                                        than the release makes
"""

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
# sanitized build's settings.
display_names = {
    "release": "Optimized build",
    "debug": "Debug build with AddressSanitizer and UndefinedBehaviorSanitizer",
    "clang": "Optimized build with Clang",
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


def platform_rows():
    """Each row of the table, as a dict from its column's heading."""
    lines = [line for line in (top / "platforms.md").read_text().splitlines() if line.startswith("|")]

    def cells(line):
        return [cell.strip() for cell in line.strip().strip("|").split("|")]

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
        if name in display_names:
            configure["displayName"] = display_names[name]
        else:
            system = systems[row["system"]]
            machine = row["machine"]
            words = machine if system in machine else f"{system} on {machine}"
            how = "cross-built with Zig" if "zig-" in toolchain else "cross-built"
            configure["displayName"] = f"{words}, {how}" + ("" if tested else ", not run")
        if name == "debug":
            configure["inherits"] = "warnings"
            configure.update(sanitized["configure"])
        elif cross:
            configure["inherits"] = ["cross", "static"] if static else "cross"
            configure["toolchainFile"] = "${sourceDir}/" + toolchain
        else:
            configure["inherits"] = "static" if static else "warnings"
            if toolchain.startswith("clang"):
                configure["cacheVariables"] = {"CMAKE_C_COMPILER": "clang", "CMAKE_CXX_COMPILER": toolchain}
        made["configurePresets"].append(configure)

        build = {"name": name, "inherits": "parallel", "configurePreset": name}
        steps = [{"type": "configure", "name": name}, {"type": "build", "name": name}]
        if name == "debug":
            build.update(sanitized["build"])
        made["buildPresets"].append(build)
        if tested:
            test = {"name": name, "inherits": "parallel", "configurePreset": name}
            if name == "debug":
                test.update(sanitized["test"])
            made["testPresets"].append(test)
            steps.append({"type": "test", "name": name})
        made["workflowPresets"].append({"name": name, "steps": steps})
    return {
        "version": 6,
        "cmakeMinimumRequired": {"major": 3, "minor": 25, "patch": 0},
        **made,
    }


def package_files(rows):
    """The files that packaging/release makes, as the table names them."""
    version = re.search(r"project\(d_as_back VERSION ([0-9.]+)", (top / "CMakeLists.txt").read_text())[1]
    files = set()
    for row in rows:
        for generator in row["packages"].split() if row["packages"] != "-" else []:
            files.add({
                "source": f"d_as_back-{version}.tar.gz",
                "DEB": f"d-as-back_{version}_{row['Debian architecture']}.deb",
                "RPM": f"d-as-back-{version}-1.{row['processor']}.rpm",
                "TGZ": f"d_as_back-{version}-{row['archive']}.tar.gz",
                "ZIP": f"d_as_back-{version}-{row['archive']}.zip",
            }[generator])
    return files


def readme_differences(rows):
    """What the README's table of packages names that the release does not
    make, and what it leaves out."""
    readme = (top / "README.md").read_text()
    section = readme.split("\n## Getting it\n", 1)[1].split("\n#", 1)[0]
    named = set(re.findall(r"^\| `([^`]+)` \|", section, re.MULTILINE))
    made = package_files(rows)
    return [f"README.md names {name}, which packaging/release does not make" for name in sorted(named - made)] + [
        f"README.md does not name {name}, which packaging/release makes" for name in sorted(made - named)
    ]


def main():
    rows = platform_rows()
    made = presets(rows)
    text = json.dumps(made, indent=2) + "\n"
    committed_file = top / "CMakePresets.json"
    if sys.argv[1:] == ["--check"]:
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
        if not differing and committed_file.read_text() != text:
            differing.append("the order or the layout of the presets differs")
        for difference in differing:
            print(f"CMakePresets.json: {difference}", file=sys.stderr)
        if differing:
            print("packaging/platforms.py writes it again from platforms.md", file=sys.stderr)
        if not differing:
            print("checked: CMakePresets.json is what platforms.md makes")
        readme = readme_differences(rows)
        for difference in readme:
            print(difference, file=sys.stderr)
        if not readme:
            print("checked: README.md's table of packages names what packaging/release makes")
        return 1 if differing or readme else 0
    if sys.argv[1:]:
        print(__doc__, file=sys.stderr)
        return 2
    committed_file.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
