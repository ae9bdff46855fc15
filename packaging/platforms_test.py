#!/usr/bin/env python3
"""The story that packaging/platforms.py --check holds CMakeLists.txt, the
changelog and packages.md to, tried on copies of them that tell another."""

import pathlib
import shutil
import sys
import tempfile
import unittest

# The sources stay as they are: no compiled copy beside them.
sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).parent))
import platforms  # noqa: E402

sources = platforms.top
unreleased = """d-as-back (1.0.2) UNRELEASED; urgency=medium

  * A change.

 -- @D_AS_BACK_MAINTAINER@  Sat, 02 Jan 2027 21:30:00 +0000

"""


class Story(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.top = pathlib.Path(folder.name)
        for name in ("CMakeLists.txt", "README.md", "platforms.md", "packaging/changelog", "packaging/packages.md"):
            (self.top / name).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy(sources / name, self.top / name)
        platforms.top = self.top
        self.addCleanup(setattr, platforms, "top", sources)
        self.version, problems = platforms.release_version()
        self.assertEqual(problems, [])

    def edit(self, name, change):
        path = self.top / name
        path.write_text(change(path.read_text()))

    def problems(self):
        version, problems = platforms.release_version()
        rows = platforms.platform_rows(platforms.table_lines())
        return version, problems + platforms.readme_text(rows, version)[1]

    def test_an_unreleased_entry_of_the_next_version_is_no_problem(self):
        self.edit("packaging/changelog", lambda text: unreleased + text)
        self.assertEqual(self.problems(), (self.version, []))

    def test_an_unreleased_entry_no_later_than_the_release_is_named(self):
        self.edit("packaging/changelog", lambda text: unreleased.replace("1.0.2", self.version) + text)
        self.assertIn("UNRELEASED entry is of", " ".join(self.problems()[1]))

    def test_an_unreleased_entry_below_a_release_is_named(self):
        def below(text):
            first_end = text.index("\n -- ")
            first_end = text.index("\n", first_end + 1) + 2
            return text[:first_end] + unreleased.replace("1.0.2", "0.9.9") + text[first_end:]
        self.edit("packaging/changelog", below)
        self.assertIn("UNRELEASED below a newer one", " ".join(self.problems()[1]))

    def test_another_version_in_cmakelists_is_named(self):
        self.edit("CMakeLists.txt", lambda text: text.replace(f"VERSION {self.version} ", "VERSION 9.9.9 "))
        self.assertIn("newest release", " ".join(self.problems()[1]))

    def test_a_package_that_the_page_lacks_or_that_the_release_does_not_make_is_named(self):
        self.edit("packaging/packages.md", lambda text: text.replace("_arm64.deb", "_sparc.deb"))
        problems = " ".join(self.problems()[1])
        self.assertIn("no row for d-as-back_VERSION_arm64.deb", problems)
        self.assertIn("a row for d-as-back_VERSION_sparc.deb, which packaging/release does not make", problems)


if __name__ == "__main__":
    unittest.main()
