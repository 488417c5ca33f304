#!/usr/bin/python3
"""The install check, checked: apt's choice among alternatives, and real
sessions against package lists known to be short, where it must fail and
name the package.

    install_check_test.py BUILD_DIR   (the default preset's build tree)
"""

import concurrent.futures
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
