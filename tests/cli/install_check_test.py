#!/usr/bin/python3
"""The install check, checked: apt's choice among alternatives, and real
sessions against package lists known to be short, where it must fail and
name the package.

    install_check_test.py BUILD_DIR   (the default preset's build tree)
"""

import argparse
import concurrent.futures
import contextlib
import io
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "install_check.py")
sys.path.insert(0, os.path.dirname(CHECKER))
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import install_check  # noqa: E402

BUILD = None

# What apt-cache depends prints (one level), in its own layout: "|" ends an
# alternative that the next line continues, <name> is a virtual package and
# the lines under it its providers, a real name may be provided too.
APT_CACHE_DEPENDS = """\
fontconfig-config
 |Depends: debconf
  Depends: <debconf-2.0>
    cdebconf
    debconf
 |Depends: fonts-dejavu-core
 |Depends: ttf-bitstream-vera
  Depends: fonts-liberation
dpkg-dev
  Depends: <perl:any>
    perl
  PreDepends: tar
  Depends: make
    make-guile
"""


class ParsingTest(unittest.TestCase):

    def test_groups_of_alternatives(self):
        real_run = install_check.run
        install_check.run = lambda argv: subprocess.CompletedProcess(argv, 0,
                                                                     APT_CACHE_DEPENDS, "")
        try:
            groups = install_check.depends(["fontconfig-config", "dpkg-dev"])
        finally:
            install_check.run = real_run
        self.assertEqual(groups["fontconfig-config"], [
            [["debconf"], ["cdebconf", "debconf"]],
            [["fonts-dejavu-core"], ["ttf-bitstream-vera"], ["fonts-liberation"]],
        ])
        self.assertEqual(groups["dpkg-dev"], [[["perl"]], [["tar"]], [["make", "make-guile"]]])


# A small archive: each package's Depends, as depends() gives them.
ARCHIVE = {
    "app": [[["lib"]], [["font-a"], ["font-b"], ["font-c"]]],  # lib, font-a | font-b | font-c
    "lib": [[["libc"]]],
    "tool": [[["p1", "p2"]]],  # a virtual package that p1 and p2 provide
    "odd": [[[], ["real"]]],  # a virtual package nothing provides | real
}


class ClosureTest(unittest.TestCase):

    def setUp(self):
        self.real_depends = install_check.depends
        install_check.depends = lambda packages: ARCHIVE

    def tearDown(self):
        install_check.depends = self.real_depends

    def test_as_apt_installs(self):
        cases = [
            # (asked for, already there, what is there after)
            (["app"], [], {"app", "lib", "libc", "font-a"}),
            (["app"], ["font-b"], {"app", "lib", "libc", "font-b"}),
            (["app", "font-c"], ["libc"], {"app", "lib", "libc", "font-c"}),
            (["tool"], [], {"tool", "p1"}),
            (["tool"], ["p2"], {"tool", "p2"}),
            (["odd"], [], {"odd", "real"}),
        ]
        for asked, base, expected in cases:
            with self.subTest(asked=asked, base=base):
                self.assertEqual(install_check.closure(asked, base), expected)


class ReadWholeTest(unittest.TestCase):
    """fontconfig reads every file of /etc/fonts/conf.d, and what it opens is
    where each link points: a font's configuration linked from there (as
    fonts-urw-base35 links into /usr/share/fontconfig/conf.avail/) is read
    where present, a file of that folder that nothing links is not."""

    def setUp(self):
        self.fixture = tempfile.TemporaryDirectory(prefix="orvexa-read-whole-")
        root = self.fixture.name
        self.conf_d = os.path.join(root, "etc/fonts/conf.d/")
        avail = os.path.join(root, "usr/share/fontconfig/conf.avail/")
        fonts = os.path.join(root, "usr/share/fonts/urw-base35/")
        for folder in (self.conf_d, avail, fonts):
            os.makedirs(folder)
        self.linked = avail + "61-urw-bookman.conf"
        self.unlinked = avail + "62-other.conf"
        self.own = self.conf_d + "70-own.conf"  # a file, not a link
        self.font = fonts + "B.t1"
        for path in (self.linked, self.unlinked, self.own, self.font):
            with open(path, "w") as f:
                f.write("x")
        os.symlink(self.linked, self.conf_d + "61-urw-bookman.conf")
        # Who owns what, as dpkg -S would say.
        self.packages = {
            self.linked: "fonts-urw-base35",
            self.font: "fonts-urw-base35",
            self.conf_d + "61-urw-bookman.conf": "fonts-urw-base35",
            self.unlinked: "other-fonts",
            self.own: "own-config",
        }
        self.real = install_check.owners, install_check.NOT_PACKAGED
        install_check.owners = lambda paths: {p: self.packages[p] for p in paths}
        install_check.NOT_PACKAGED = ()  # the fixture is under /tmp

    def tearDown(self):
        install_check.owners, install_check.NOT_PACKAGED = self.real
        self.fixture.cleanup()

    def test_through_the_links_wherever_they_point(self):
        cases = [
            # (opened, passes, what the report says)
            ([self.linked], True, "fonts-urw-base35: read where present"),
            ([self.conf_d + "61-urw-bookman.conf"], True, "fonts-urw-base35: read where present"),
            ([self.own], True, "own-config: read where present"),
            ([self.linked, self.font], False, "fonts-urw-base35 is needed"),
            ([self.unlinked], False, "other-fonts is needed"),
        ]
        for opened, passes, said in cases:
            with self.subTest(opened=[os.path.basename(p) for p in opened]):
                out = io.StringIO()
                with contextlib.redirect_stdout(out):
                    ok = install_check.check("the session", opened, {"libc6"}, (),
                                             {self.conf_d: "fontconfig reads every file"})
                self.assertEqual(ok, passes, out.getvalue())
                self.assertIn(said, out.getvalue())


class FailedSessionTest(unittest.TestCase):
    """A traced run that fails fails the check, though what it opened would
    pass: the check must not pass having checked nothing of it."""

    def test_a_failing_run_fails_the_check(self):
        program = os.path.join(BUILD, "app/orvexa")
        cases = [
            # (what the run does after the program, passes)
            ("", True),
            ("exit 1", False),
            ("kill -KILL $$", False),
        ]
        real_runs = install_check.build_tree_runs
        try:
            for after, passes in cases:
                with self.subTest(after=after or "nothing"):
                    install_check.build_tree_runs = lambda build: [
                        ("box", "the session", [
                            "sh", "-c", "\"$0\" --version >/dev/null; " + after, program
                        ], install_check.is_run_side)
                    ]
                    options = argparse.Namespace(without=[], test_only=[], ignore=[], only=[],
                                                 traces=None)
                    out = io.StringIO()
                    with contextlib.redirect_stdout(out):
                        ok = install_check.check_build_tree(BUILD, options)
                    self.assertEqual(ok, passes, out.getvalue())
                    self.assertEqual("the traced session failed" in out.getvalue(), not passes,
                                     out.getvalue())
        finally:
            install_check.build_tree_runs = real_runs


class ShortListTest(unittest.TestCase):
    """The message box session and the build of the program and the tour
    traced once, then checked against lists with one package taken away:
    each must fail, naming that package."""

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory(prefix="orvexa-install-check-test-")
        cls.traces = cls.work.name

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def checker(self, *options):
        return subprocess.run([
            sys.executable, CHECKER, BUILD, "--only", "box", "--only", "build", "--traces",
            self.traces,
            *options
        ], check=False, text=True, capture_output=True)

    def test_a_short_list_fails_naming_the_package(self):
        # The whole list passes: the failures below are the missing package's.
        whole = self.checker()
        self.assertEqual(whole.returncode, 0, whole.stdout + whole.stderr)
        cases = [
            # (options, what the report must say)
            (["--without", "fonts-liberation"], "fonts-liberation is needed"),
            (["--without", "xfonts-base"], "xfonts-base is needed"),
            # needed to run, listed for the tests alone
            (["--test-only", "fonts-liberation"], "fonts-liberation is needed"),
            (["--test-only", "xvfb"], "xvfb is needed"),
            (["--test-only", "libxtst-dev"], "libxtst-dev is needed"),  # the tour's XTest.h
            # a folder of packaged files left out as if written at run time
            (["--ignore", "/usr/share/fonts/"],
             "fonts-liberation owns files the check was told to leave out"),
            (["--ignore", "/usr/share/fonts/"],
             "xfonts-base owns files the check was told to leave out"),
        ]
        with concurrent.futures.ThreadPoolExecutor(4) as pool:
            results = list(pool.map(lambda case: self.checker(*case[0]), cases))
        for (options, said), result in zip(cases, results):
            with self.subTest(options=options):
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn(said, result.stdout)
                self.assertIn("install check: FAILED", result.stdout)


if __name__ == "__main__":
    BUILD = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
