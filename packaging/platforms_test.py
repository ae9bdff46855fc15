#!/usr/bin/env python3
"""The story that packaging/platforms.py --check holds CMakeLists.txt, the
changelog and packages.md to, and the release that packaging/cut makes of
it, tried on copies of them that tell another. Each story is made from the
last release that the copy finds, never from a version written here, so
that it holds in every state of the changelog: as a release leaves it, and
with the next release's entry above it."""

import contextlib
import datetime
import importlib.machinery
import importlib.util
import io
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest
from unittest import mock

# The sources stay as they are: no compiled copy beside them.
sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).parent))
import platforms  # noqa: E402

loader = importlib.machinery.SourceFileLoader("cut", str(pathlib.Path(__file__).parent / "cut"))
cut = importlib.util.module_from_spec(importlib.util.spec_from_loader("cut", loader))
loader.exec_module(cut)

sources = platforms.top


def entry(version, date, changes="  * A change.", distribution="UNRELEASED", signed=platforms.signer):
    return (f"d-as-back ({version}) {distribution}; urgency=medium\n\n{changes}\n\n"
            f" -- {signed}  {date.strftime(platforms.date_form)}\n\n")


def later(version):
    parts = platforms.version_key(version)
    return ".".join(map(str, parts[:-1] + [parts[-1] + 1]))


class Copies(unittest.TestCase):
    """The files of the story, copied, with the changelog as the last
    release left it."""
    # A failing story shows the whole of what was found.
    maxDiff = None

    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.top = pathlib.Path(folder.name)
        for name in ("CMakeLists.txt", "README.md", "platforms.md", "packaging/changelog", "packaging/packages.md",
                     "CMakePresets.json", "packaging/platforms.tsv"):
            (self.top / name).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy(sources / name, self.top / name)
        platforms.top = self.top
        self.addCleanup(setattr, platforms, "top", sources)
        # What --check prints is the command's; here only what it returns.
        for stream in ("stdout", "stderr"):
            patch = mock.patch(f"sys.{stream}", open(os.devnull, "w"))
            patch.start()
            self.addCleanup(patch.stop)
            self.addCleanup(patch.new.close)
        self.version, problems = platforms.release_version()
        self.assertEqual(problems, [])
        # The changelog as the last release left it, whatever stands above.
        entries, _ = platforms.changelog_entries(self.read("packaging/changelog"))
        released = next(entry for entry in entries if entry["distribution"] != "UNRELEASED")
        self.released_date = released["date"]
        lines = self.read("packaging/changelog").split("\n")
        self.released = "\n".join(lines[released["line"] - 1:])
        self.write("packaging/changelog", self.released)
        self.next = later(self.version)
        self.soon = self.released_date + datetime.timedelta(minutes=30)

    def read(self, name):
        return (self.top / name).read_text()

    def write(self, name, text):
        (self.top / name).write_text(text)

    def edit(self, name, change):
        self.write(name, change(self.read(name)))

    def problems(self):
        version, problems = platforms.release_version()
        rows = platforms.platform_rows(platforms.table_lines())
        return version, problems + platforms.readme_text(rows, version)[1]

    def set_cell(self, preset, column, value):
        """Sets the cell of COLUMN in the row PRESET of platforms.md."""
        lines = self.read("platforms.md").split("\n")
        headings = platforms.cells(next(line for line in lines if line.startswith("|")))
        for number, line in enumerate(lines):
            if line.startswith("|") and platforms.cells(line)[0] == preset:
                row = platforms.cells(line)
                row[headings.index(column)] = value
                lines[number] = "| " + " | ".join(row) + " |"
        self.write("platforms.md", "\n".join(lines))

    def shipping_row(self):
        """The first row that makes packages beside the source release."""
        rows = platforms.platform_rows(platforms.table_lines())
        return next(row["preset"] for row in rows if row["packages"] not in ("-", "source"))

    def checked(self):
        """What packaging/platforms.py --check returns, and what it says."""
        with contextlib.redirect_stderr(io.StringIO()) as said:
            status = platforms.main(["--check"])
        return status, said.getvalue()

    def assertNamed(self, words, line=None):
        problems = self.problems()[1]
        found = [problem for problem in problems if words in problem]
        self.assertTrue(found, f"no problem says '{words}'; found: {problems}")
        if line is not None:
            self.assertTrue(any(problem.startswith(f"packaging/changelog:{line}: ") for problem in found),
                            f"no problem names the line {line}: {found}")


class Story(Copies):
    def test_every_state_of_the_changelog_tells_the_story(self):
        one_line = entry(self.next, self.soon)
        many_lines = entry(self.next, self.soon, "  * Fixes:\n    - One,\n      and more.\n  * New:\n    - Another.")
        for name, text in (("as a release leaves it", ""), ("with an entry of one line", one_line),
                           ("with an entry of many lines", many_lines)):
            with self.subTest(name):
                self.write("packaging/changelog", text + self.released)
                self.assertEqual(self.problems(), (self.version, []))

    def test_an_unreleased_entry_no_later_than_the_release_is_named(self):
        self.edit("packaging/changelog", lambda text: entry(self.version, self.soon) + text)
        self.assertNamed("UNRELEASED entry is of")

    def test_an_unreleased_entry_below_a_release_is_named(self):
        def below(text):
            end = text.index("\n", text.index("\n -- ") + 1) + 2
            return text[:end] + entry("0.0.1", self.released_date - datetime.timedelta(days=999)) + text[end:]
        self.edit("packaging/changelog", below)
        self.assertNamed("UNRELEASED below a newer one")

    def test_another_version_in_cmakelists_is_named(self):
        self.edit("CMakeLists.txt", lambda text: text.replace(f"VERSION {self.version} ", "VERSION 9.9.9 "))
        self.assertNamed("newest release")

    def test_an_entry_of_another_form_is_named_with_its_line(self):
        # What Debian's dch writes where its user is not the signer, and
        # entries out of order; each in the entry on top, at line 1.
        signed = entry(self.next, self.soon, signed="A Contributor <contributor@contrib.test>")
        bracketed = entry(self.next, self.soon, "  [ A Contributor ]\n  * A change.")
        for name, text, words, line in (
                ("signed by a contributor", signed, "is signed 'A Contributor <contributor@contrib.test>", 5),
                ("with dch's line of who changed it", bracketed, "'  [ A Contributor ]' is a line of another", 3),
                ("dated before the release", entry(self.next, self.released_date - datetime.timedelta(hours=1)),
                 "dated no later than", 5),
                ("dated at the release", entry(self.next, self.released_date), "dated no later than", 5),
                ("of a weekday that is not its date's", entry(self.next, self.soon).replace(
                    self.soon.strftime("%a,"), (self.soon + datetime.timedelta(days=1)).strftime("%a,")),
                 "which is no date", 5),
                ("of a release no later than the one below", entry(self.version, self.soon, distribution="unstable"),
                 "of a version no later than", 1),
                ("with no change", entry(self.next, self.soon, changes="    A line."), "names no change", 5),
                ("with a blank line among the changes", entry(self.next, self.soon, "  * One.\n\n  * Two."),
                 "a blank line within", 4),
                ("of another distribution", entry(self.next, self.soon, distribution="bookworm"),
                 "is no entry's heading", 1),
                ("with no blank line after its heading", entry(self.next, self.soon).replace("\n\n", "\n", 1),
                 "is not followed by a blank line", 2),
                ("with no signature", entry(self.next, self.soon).split(" -- ")[0] + "\n", "has no signature", 1)):
            with self.subTest(name):
                self.write("packaging/changelog", text + self.released)
                self.assertNamed(words, line)
        with self.subTest("the oldest entry with no signature"):
            self.write("packaging/changelog", self.released[:self.released.rindex("\n -- ")] + "\n")
            self.assertNamed("has no signature")

    def test_a_package_that_the_page_lacks_or_that_the_release_does_not_make_is_named(self):
        self.edit("packaging/packages.md", lambda text: text.replace("_arm64.deb", "_sparc.deb"))
        self.assertNamed("no row for d-as-back_VERSION_arm64.deb")
        self.assertNamed("a row for d-as-back_VERSION_sparc.deb, which packaging/release does not make")


class Table(Copies):
    """What packaging/platforms.py writes of the table, and when it
    refuses."""

    def test_a_row_that_makes_packages_is_filled_in_before_a_release(self):
        preset = self.shipping_row()
        self.set_cell(preset, "`file` says", "-")
        # As a new row begins: written, and refused where a release is.
        self.assertEqual(platforms.main([]), 0)
        status, said = self.checked()
        self.assertEqual(status, 1)
        self.assertIn(f"the row {preset} makes packages", said)
        self.assertIn("leaves \"`file` says\" at '-'", said)

    def test_a_refusal_writes_nothing(self):
        # A new row of packages that packages.md does not word.
        self.edit("platforms.md", lambda text: text.rstrip("\n") + "\n| sparc | Linux | sparc64 | cmake/sparc.cmake | - "
                  "| - | - | TGZ | sparc64-linux | SPARC | static | ELF | - |\n")
        before = {name: self.read(name) for name in platforms.generated}
        with contextlib.redirect_stderr(io.StringIO()) as said:
            self.assertEqual(platforms.main([]), 1)
        self.assertIn("no row for d_as_back-VERSION-sparc64-linux.tar.gz", said.getvalue())
        self.assertEqual({name: self.read(name) for name in platforms.generated}, before)


class Cut(Copies):
    """packaging/cut, run as a contributor would, with dch's settings of
    who they are: the entry stays the project's. The copies are a git
    repository of their own, which knows only who commits: every GIT_
    variable is cleared first, as git's own tests clear them, so that run
    from a hook, whose environment names the maintainer's repository (its
    GIT_DIR, GIT_WORK_TREE, GIT_INDEX_FILE), git takes the copy and
    nothing else. The copy's generated files are written afresh from its
    table, so that a table edited and not written again here fails its
    own check (platforms.written) and not these."""

    def setUp(self):
        super().setUp()
        who = {"DEBFULLNAME": "A Contributor", "DEBEMAIL": "contributor@contrib.test",
               "GIT_CONFIG_GLOBAL": os.devnull, "GIT_CONFIG_NOSYSTEM": "1", "GIT_EDITOR": "false"}
        for role in ("AUTHOR", "COMMITTER"):
            who.update({f"GIT_{role}_NAME": "A Contributor", f"GIT_{role}_EMAIL": "contributor@contrib.test"})
        patch = mock.patch.dict(os.environ, who)
        patch.start()
        self.addCleanup(patch.stop)
        for name in [name for name in os.environ if name.startswith("GIT_") and name not in who]:
            del os.environ[name]
        self.assertEqual(platforms.main([]), 0)
        self.git("init", "--quiet")
        self.commit()
        self.start = self.git("rev-parse", "HEAD").strip()

    def git(self, *arguments):
        return subprocess.run(["git", "-C", str(self.top), *arguments], check=True, capture_output=True,
                              text=True).stdout

    def commit(self):
        self.git("add", "--all")
        self.git("commit", "--quiet", "--allow-empty", "-m", "a change")

    def files(self):
        return {name: self.read(name) for name in ("CMakeLists.txt", "packaging/changelog", "README.md")}

    def history(self):
        """The commits, the tags and what is not committed."""
        return (self.git("log", "--format=%H"), self.git("tag", "--list"),
                self.git("status", "--porcelain", "--untracked-files=no"))

    def test_the_unreleased_entry_becomes_the_release_and_the_next_entry_goes_above_it(self):
        self.edit("packaging/changelog", lambda text: entry(self.next, self.soon) + text)
        self.commit()
        before = self.git("rev-parse", "HEAD").strip()
        now = self.soon + datetime.timedelta(days=1)
        version, names = cut.cut(now=now)
        self.assertEqual(version, self.next)
        # One commit of the files that it names, its tag, a clean tree.
        self.assertEqual(self.git("rev-parse", "HEAD^").strip(), before)
        self.assertEqual(sorted(self.git("diff", "--name-only", "HEAD^", "HEAD").split()), sorted(names))
        self.assertEqual(sorted(names), ["CMakeLists.txt", "README.md", "packaging/changelog"])
        self.assertEqual(self.git("cat-file", "-t", f"v{self.next}").strip(), "tag")
        self.assertEqual(self.git("rev-parse", f"v{self.next}^{{commit}}"), self.git("rev-parse", "HEAD"))
        self.assertEqual(self.git("status", "--porcelain"), "")
        self.assertIn(f"project(d_as_back VERSION {self.next} ", self.read("CMakeLists.txt"))
        self.assertTrue(self.read("packaging/changelog").startswith(
            entry(self.next, now, distribution="unstable")))
        self.assertIn(f"d_as_back-{self.next}-", self.read("README.md"))
        self.assertEqual(self.problems(), (self.next, []))
        self.assertEqual(platforms.main(["--check"]), 0)
        # The next release's entry, above the one just released.
        self.edit("packaging/changelog", lambda text: entry(later(self.next), now + datetime.timedelta(hours=1)) + text)
        self.assertEqual(self.problems(), (self.next, []))

    def test_a_version_given_is_the_release(self):
        self.edit("packaging/changelog", lambda text: entry(self.next, self.soon) + text)
        self.commit()
        chosen = later(self.next)
        self.assertEqual(cut.cut(chosen, now=self.soon + datetime.timedelta(days=1))[0], chosen)
        self.assertEqual(self.git("tag", "--list"), f"v{chosen}\n")
        self.assertIn(f"d-as-back ({chosen}) unstable;", self.read("packaging/changelog"))
        self.assertEqual(self.problems(), (chosen, []))

    def test_the_steps_that_follow_stay_in_the_checkout_and_push_what_was_released(self):
        self.edit("packaging/changelog", lambda text: entry(self.next, self.soon) + text)
        self.commit()
        remote = tempfile.TemporaryDirectory()
        self.addCleanup(remote.cleanup)
        self.git("init", "--quiet", "--bare", remote.name)
        self.git("remote", "add", "origin", remote.name)
        with contextlib.redirect_stdout(io.StringIO()) as said:
            self.assertEqual(cut.main([]), 0)
        released = self.git("rev-parse", "HEAD").strip()
        # A change that lands after the cut, before the push.
        self.edit("README.md", lambda text: text + "A later change.\n")
        self.commit()
        steps = {line.split(". ", 1)[0].strip(): line.split(". ", 1)[1] for line in said.getvalue().splitlines()
                 if line.startswith("  ")}
        # The clone of the tag, then the push; CI and the release between
        # them are tried elsewhere.
        subprocess.run(["bash", "-c", f"{steps['1']} && {steps['4']}"], cwd=self.top, check=True,
                       capture_output=True)
        clone = self.top / steps["5"].split()[1].rsplit("/dist/", 1)[0]
        self.assertTrue(clone.resolve().is_relative_to(self.top.resolve() / "build"), clone)
        self.assertEqual(subprocess.run(["git", "-C", str(clone), "rev-parse", "HEAD"], check=True, capture_output=True,
                                        text=True).stdout.strip(), released)
        pushed = subprocess.run(["git", "-C", remote.name, "for-each-ref", "--format=%(refname) %(objectname)"],
                                check=True, capture_output=True, text=True).stdout.split("\n")
        branch = self.git("symbolic-ref", "--short", "HEAD").strip()
        tag = self.git("rev-parse", f"v{self.next}").strip()
        self.assertEqual(pushed, [f"refs/heads/{branch} {released}", f"refs/tags/v{self.next} {tag}", ""])

    def test_what_is_not_ready_is_refused_and_nothing_changes(self):
        unreleased = entry(self.next, self.soon)
        def stale_row(copy):
            copy.edit("platforms.md", lambda text: text.replace("| riscv64-linux |", "| riscv-linux |"))
        def taken_tag(copy):
            copy.git("tag", f"v{copy.next}")
        def unfinished_row(copy):
            copy.set_cell(copy.shipping_row(), "`file` says", "-")
            self.assertEqual(platforms.main([]), 0)
        def readme_edited(copy):
            copy.edit("README.md", lambda text: text + "An edit.\n")
        # What stands above the release, the version asked for, a change
        # (committed, where the last is True), and what the refusal says.
        for name, above, version, change, committed, words in (
                ("nothing noted", "", None, None, True, "no UNRELEASED entry"),
                ("the last release", unreleased, self.version, None, True, "is not a version later"),
                ("an earlier one", unreleased, "0.0.1", None, True, "is not a version later"),
                ("no version", unreleased, "next", None, True, "is not a version later"),
                ("an entry of another form", entry(self.next, self.soon, signed="A Contributor <c@contrib.test>"),
                 None, None, True, "is signed"),
                ("a row not generated", unreleased, None, stale_row, True, "packaging/platforms.tsv is not what"),
                ("a row that makes packages not filled in", unreleased, None, unfinished_row, True,
                 "leaves \"`file` says\" at '-'"),
                ("its tag taken", unreleased, None, taken_tag, True, f"the tag v{self.next} stands already"),
                ("an edit not committed", unreleased, None, readme_edited, False,
                 "changes not committed, which a release would take in: README.md"),
                ("the changelog not committed", unreleased, None, None, False,
                 "changes not committed, which a release would take in: packaging/changelog")):
            with self.subTest(name):
                self.git("reset", "--quiet", "--hard", self.start)
                for tag in self.git("tag", "--list").split():
                    self.git("tag", "--delete", tag)
                self.write("packaging/changelog", above + self.released)
                if change:
                    change(self)
                if committed:
                    self.commit()
                before = self.files(), self.history()
                with self.assertRaises(ValueError) as refusal:
                    cut.cut(version, now=self.soon + datetime.timedelta(days=1))
                self.assertIn(words, str(refusal.exception))
                self.assertEqual((self.files(), self.history()), before)

    def test_a_release_that_cannot_be_committed_or_tagged_is_put_back(self):
        self.edit("packaging/changelog", lambda text: entry(self.next, self.soon) + text)
        self.commit()
        hook = self.top / ".git" / "hooks" / "pre-commit"
        hook.write_text("#!/bin/sh\necho refused by a hook >&2\nexit 1\n")
        # A tag signed by a program that fails, after the commit is made.
        signing = (("config", "tag.gpgSign", "true"), ("config", "gpg.program", "false"))
        for name, ready, undo, words in (("the commit refused", lambda: hook.chmod(0o755), lambda: hook.unlink(),
                                           "refused by a hook"),
                                          ("the tag refused", lambda: [self.git(*setting) for setting in signing],
                                           None, "the commit is undone")):
            with self.subTest(name):
                ready()
                before = self.files(), self.history()
                with self.assertRaises(ValueError) as refusal:
                    cut.cut(now=self.soon + datetime.timedelta(days=1))
                self.assertIn(words, str(refusal.exception))
                self.assertIn("every file is as it was", str(refusal.exception))
                self.assertEqual((self.files(), self.history()), before)
                if undo:
                    undo()


# usage: packaging/platforms_test.py [Story | Table | Cut]   (unittest's arguments:
# one class, or a test, as Cut.test_a_version_given_is_the_release)
if __name__ == "__main__":
    unittest.main()
