#!/usr/bin/python3
"""Checks that every install step is written down, per profile.

A developer's machine is never fresh: a package installed by hand, or
pulled in once by another project, makes a missing install step invisible.
So this runs, under strace and following every process (Xvfb included), a
native session that shows a message box, one test program and the
screenshot tour; maps every file they open to its Debian package; and
fails, naming the package, when one is outside what a fresh machine has plus
what tools/deps.sh installs, followed through Depends and Pre-Depends as apt
installs them (without Recommends, and of "a | b" only the first, unless
another is there already). What the native program, the X server and the
tour open must come from the run profile alone; the test programs
themselves may use the whole list. A file that is left out of the check as
written at run time, yet belongs to a package, fails it too.

    install_check.py BUILD_DIR            the build tree against tools/deps.sh
    install_check.py BUILD_DIR --package  the installed Debian package against
                                          its own declared dependencies

The options below the first two exist to check the checker (its test):
they only take packages away or leave more out, never allow more.
"""

import argparse
import fcntl
import glob
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# The session: F1 on a screen without 640x480 asks its question, Yes gives a
# window, and F1 asks again.
BOX_SESSION = "Programs/FullScreenTest.RefusedModeAsksAndYesGivesA640By480Window/native"

# Read where present, needed by nothing: a machine without them runs the
# same. Each one's reason is printed when it is seen.
READ_WHERE_PRESENT = {
    "locales": "glibc reads its locale aliases from it",
    "adwaita-icon-theme": "libXcursor looks for a cursor theme, else the server's cursor",
    "hicolor-icon-theme": "libXcursor looks for a cursor theme, else the server's cursor",
    "llvm-14-linker-tools": "ld loads every plugin in /usr/lib/bfd-plugins, LLVM's among them",
    "libllvm14": "the library of LLVM's linker plugin, which ld loads where present",
}

# Folders read whole: a package that the session read nothing else of is not
# needed either (a font's files, were they opened, would be). Their entries
# are mostly links (a font's configuration in conf.d points into
# /usr/share/fontconfig/conf.avail/, say), and what is opened is where a link
# points, so that is read whole too.
READ_WHOLE = {
    "/etc/fonts/conf.avail/": "fontconfig reads the configuration of every font installed",
    "/etc/fonts/conf.d/": "fontconfig reads the configuration of every font installed",
    "/etc/ld.so.conf.d/": "ldconfig and the dynamic linker read every file there",
}


def read_whole(folders):
    """{path: reason} for what reading these folders whole opens: each
    entry, and where it leads through its links."""
    found = {}
    for folder, why in folders.items():
        for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            entry = os.path.join(folder, name)
            found[entry] = why
            found.setdefault(os.path.realpath(entry), why)
    return found

# Written at run time or by the build, never by a package.
NOT_PACKAGED = ("/tmp/", "/proc/", "/sys/", "/dev/", "/run/", "/var/tmp/", "/var/cache/")


def run(argv, **kwargs):
    return subprocess.run(argv, check=False, text=True, capture_output=True, **kwargs)


def base_system():
    """What every Debian machine has: the Essential and required packages."""
    out = run(["dpkg-query", "-W", "-f", "${Package} ${Essential} ${Priority}\\n"]).stdout
    return sorted(
        name for name, essential, priority in (line.split(" ") for line in out.splitlines())
        if essential == "yes" or priority == "required")


DEPENDS = re.compile(r"^ ([ |])(?:Pre)?Depends: <?([^<>\s:]+)(?::\w+)?>?$")
PROVIDER = re.compile(r"^    ([^<>\s:]+)(?::\w+)?$")


def depends(packages):
    """{package: [[alternative, ...], ...]} for these and every package they
    may reach: each Depends or Pre-Depends as a group of alternatives, each
    alternative a list of the names that satisfy it (a virtual package's
    providers, else the name itself)."""
    out = run([
        "apt-cache", "depends", "--recurse", "--no-recommends", "--no-suggests", "--no-conflicts",
        "--no-breaks", "--no-replaces", "--no-enhances"
    ] + sorted(packages))
    if out.returncode != 0:
        sys.exit("install check: apt-cache depends failed:\n" + out.stderr)
    groups = {}
    package = None
    continues = False  # the last alternative ended in "|"
    for line in out.stdout.splitlines():
        if line and not line.startswith(" "):
            package = line.strip("<>")
            groups[package] = []
            continues = False
            continue
        depends = DEPENDS.match(line)
        provider = PROVIDER.match(line)
        if depends and package is not None:
            virtual = "<" in line
            alternative = [] if virtual else [depends.group(2)]
            if continues:
                groups[package][-1].append(alternative)
            else:
                groups[package].append([alternative])
            continues = depends.group(1) == "|"
        elif provider and package is not None and groups[package]:
            groups[package][-1][-1].append(provider.group(1))
    return groups


def closure(packages, base=()):
    """What apt installs for these on a machine that has `base`: every
    Depends and Pre-Depends, where one of "a | b | c" is there already that
    one, else only the first alternative (of a virtual one, its provider that
    is there, else the first listed)."""
    reached = set(packages) | set(base)
    groups = depends(reached)
    pending = sorted(reached)
    while pending:
        package = pending.pop()
        for alternatives in groups.get(package, []):
            names = [n for alternative in alternatives for n in alternative]
            if any(n in reached for n in names):
                continue
            first = next((a for a in alternatives if a), None)
            if first is None:
                continue  # a virtual package nothing provides
            reached.add(first[0])
            pending.append(first[0])
    return reached


def traced(argv, trace, env=None):
    """Runs argv under strace, following every process; its result."""
    return subprocess.run([
        "strace", "-f", "-qq", "-y", "-o", trace, "-e",
        "trace=openat,open,execve,clone,clone3,fork,vfork", "-e", "signal=none", "--"
    ] + argv, env=env, check=False, text=True, capture_output=True)


CALL = re.compile(r"^(\d+)\s+(\w+)\((.*)\)\s+=\s+(-?\d+)(?:<(.*)>)?")


def opened_files(trace):
    """{pid: [files]} opened or executed, and {child pid: parent pid}."""
    files = {}
    parents = {}
    pending = {}
    with open(trace, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            line = line.rstrip("\n")
            pid, _, rest = line.partition(" ")
            if rest.endswith("<unfinished ...>"):
                pending[pid] = rest[:-len("<unfinished ...>")]
                continue
            resumed = re.match(r"^\s*<\.\.\. \w+ resumed>(.*)$", rest)
            if resumed:
                rest = pending.pop(pid, "") + resumed.group(1)
            match = CALL.match(pid + " " + rest.strip())
            if not match:
                continue
            call, args, result, resolved = match.group(2, 3, 4, 5)
            if int(result) < 0:
                continue
            if call in ("clone", "clone3", "fork", "vfork"):
                parents[result] = pid
            elif call == "execve":
                path = re.match(r'^"((?:[^"\\]|\\.)*)"', args)
                if path:
                    files.setdefault(pid, []).append(path.group(1))
            elif resolved:
                files.setdefault(pid, []).append(resolved)
    return files, parents


def descendants(files, parents, program):
    """The pids that executed `program` (a path, or a test of one), and
    every process they started."""
    started = program if callable(program) else lambda path: path == program
    roots = {pid for pid, paths in files.items() if any(started(p) for p in paths)}

    def under(pid):
        while pid is not None:
            if pid in roots:
                return True
            pid = parents.get(pid)
        return False

    return {pid for pid in set(files) | set(parents) if under(pid)}


def candidates(path):
    """The names a packaged file may be listed under (merged /usr)."""
    names = [path]
    real = os.path.realpath(path)
    if real != path:
        names.append(real)
    for name in list(names):
        if re.match(r"^/usr/(lib|lib32|lib64|libx32|bin|sbin)/", name):
            names.append(name[4:])
        elif re.match(r"^/(lib|lib32|lib64|libx32|bin|sbin)/", name):
            names.append("/usr" + name)
    return names


def owners(paths):
    """{path: package} for the paths some package owns."""
    wanted = {}
    for path in paths:
        for name in candidates(path):
            wanted.setdefault(name, []).append(path)
    found = {}
    names = sorted(wanted)
    for start in range(0, len(names), 500):
        out = run(["dpkg-query", "-S"] + names[start:start + 500]).stdout
        for line in out.splitlines():
            packages, sep, name = line.rpartition(": ")
            if not sep or "diversion" in packages or name not in wanted:
                continue
            package = packages.split(", ")[0].split(":")[0]
            for path in wanted[name]:
                found.setdefault(path, package)
    return found


def check(label, paths, allowed, exclude, whole_folders=None):
    """Fails on a file of a package outside `allowed`, and on one that a
    package owns among those left out of the check as nobody's."""
    folders = READ_WHOLE if whole_folders is None else whole_folders
    whole = read_whole(folders)
    for path in paths:
        for folder, why in folders.items():
            if path.startswith(folder):
                whole.setdefault(path, why)
    opened = sorted({p for p in paths if p.startswith("/") and os.path.isfile(p)})
    left_out = [p for p in opened if p.startswith(NOT_PACKAGED + tuple(exclude))]
    files = [p for p in opened if not p.startswith(NOT_PACKAGED + tuple(exclude))]
    found = owners(files)
    packages = {}
    for path, package in found.items():
        packages.setdefault(package, []).append(path)
    print(f"{label}: {len(files)} files opened, {len(found)} of them mapped to "
          f"{len(packages)} packages, {len(files) - len(found)} of no package left out")
    for package in sorted(p for p in packages if p not in allowed):
        why = READ_WHERE_PRESENT.get(package)
        if not why and all(p in whole for p in packages[package]):
            why = "; ".join(sorted({whole[p] for p in packages[package]}))
        if why:
            print(f"  {package}: read where present, not needed ({why})")
            packages.pop(package)
    outside = sorted(p for p in packages if p not in allowed)
    for package in outside:
        print(f"  {package} is needed but not installed by the project: "
              f"{', '.join(sorted(packages[package])[:3])}")
    owned = {}
    for path, package in owners(left_out).items():
        owned.setdefault(package, []).append(path)
    for package in sorted(owned):
        print(f"  {package} owns files the check was told to leave out: "
              f"{', '.join(sorted(owned[package])[:3])}")
    return not outside and not owned


def session_failed(label, result):
    print(f"{label}: the traced session failed (status {result.returncode}):")
    for line in (result.stdout + result.stderr).splitlines():
        if "Failure" in line or "could not be shown" in line or "Which is" in line:
            print("  " + line.strip())
    return False


def profile(name, options):
    """A profile of tools/deps.sh, less what the options take away."""
    listed = run(["bash", os.path.join(ROOT, "tools", "deps.sh"), "--list", name])
    if listed.returncode != 0 or not listed.stdout.split():
        sys.exit(f"install check: tools/deps.sh --list {name} failed:\n" + listed.stderr)
    taken = set(options.without) | (set(options.test_only) if name != "test" else set())
    return [p for p in listed.stdout.split() if p not in taken]


def is_run_side(path):
    """What the run profile alone must serve: the program and the X server."""
    return os.path.basename(path) in ("orvexa", "Xvfb")


def build_tree_runs(build):
    """(name, label, argv, which processes the run profile must serve); in
    argv, {work} is a folder of the check's own."""
    everything = lambda path: True  # noqa: E731
    return [
        # A fresh tree of the program and the tour, as tools/run.sh builds
        # them; the test-only packages are not looked for, as on a machine
        # with the run profile alone, where they are not there to be found.
        ("build", "the build of the program and the tour", [
            "bash", "-c", "cmake -S \"$0\" -B \"$1\" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "
            "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON "
            ">/dev/null && cmake --build \"$1\" --target orvexa orvexa_tour >/dev/null", ROOT,
            "{work}/build"
        ], everything),
        ("box", "the message box session",
         [os.path.join(build, "tests/e2e/orvexa_e2e"), "--gtest_filter=" + BOX_SESSION],
         is_run_side),
        ("display", "the compat display test",
         [os.path.join(build, "tests/compat/compat_display_test")], None),
        ("tour", "the screenshot tour", [os.path.join(build, "tools/tour/orvexa_tour"),
                                         "{work}/tour"], everything),
    ]


def check_build_tree(build, options):
    base = base_system()
    allowed = {"test": closure(profile("test", options), base)}
    allowed["run"] = closure(profile("run", options), base)
    exclude = (ROOT + "/", build + "/", os.path.expanduser("~/")) + tuple(options.ignore)
    ok = True
    with tempfile.TemporaryDirectory(prefix="orvexa-install-check-") as work:
        traces = options.traces or work
        os.makedirs(traces, exist_ok=True)
        for name, label, argv, run_side in build_tree_runs(build):
            if options.only and name not in options.only:
                continue
            trace = os.path.join(traces, name + ".trace")
            if not (options.traces and os.path.exists(trace)):
                argv = [a.replace("{work}", work) for a in argv]
                env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
                result = traced(argv, trace + ".part", env)
                if result.returncode != 0:
                    ok = session_failed(label, result) and ok
                    os.replace(trace + ".part", trace + ".failed")
                    continue
                os.replace(trace + ".part", trace)
            files, parents = opened_files(trace)
            mine = set()
            if run_side:
                mine = descendants(files, parents, run_side)
                if not mine:
                    print(f"{label}: the program never started")
                    ok = False
                ok = check(label + " (what the run profile serves)",
                           [p for pid in mine for p in files.get(pid, [])], allowed["run"],
                           exclude) and ok
            rest = [p for pid, paths in files.items() if pid not in mine for p in paths]
            if rest:
                ok = check(label, rest, allowed["test"], exclude) and ok
    return ok


def check_package(build):
    """Installs the Debian package, runs the box session with the installed
    program, and checks what it (and the X server, for the box's fonts)
    opened against the package's declared dependencies."""
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    made = run(["cpack", "-G", "DEB"], cwd=build)
    debs = sorted(glob.glob(os.path.join(build, "orvexa_*.deb")))
    if made.returncode != 0 or not debs:
        print("the Debian package: cpack failed:\n" + made.stdout + made.stderr)
        return False
    was_installed = run(["dpkg-query", "-W", "-f", "${Status}", "orvexa"
                         ]).stdout.startswith("install ok installed")
    install = run(sudo + ["apt-get", "-o", "DPkg::Lock::Timeout=900", "install", "-y", "-q",
                          "--no-install-recommends", debs[-1]],
                  env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))
    if install.returncode != 0:
        print("the Debian package: apt-get install failed:\n" + install.stdout + install.stderr)
        return False
    try:
        allowed = closure(["orvexa"], base_system())
        program = "/usr/bin/orvexa"
        with tempfile.TemporaryDirectory(prefix="orvexa-install-check-") as work:
            trace = os.path.join(work, "trace")
            env = dict(os.environ, ORVEXA_E2E_NATIVE_PROGRAM=program)
            result = traced(
                [os.path.join(build, "tests/e2e/orvexa_e2e"), "--gtest_filter=" + BOX_SESSION],
                trace, env)
            ok = result.returncode == 0 or session_failed("the installed program", result)
            files, parents = opened_files(trace)
            mine = descendants(files, parents, program)
            if not mine:
                print("the installed program: never started")
                return False
            paths = [p for pid in mine for p in files.get(pid, [])]
            ok = check("the installed program", paths, allowed,
                       (os.path.expanduser("~/"),)) and ok
            # The box's fonts are opened by the X server, here from the same
            # disk. The package recommends them rather than depending on
            # them, as Debian wants of X fonts (the server may run on another
            # machine), and apt installs what is recommended by default.
            server = descendants(files, parents, "/usr/bin/Xvfb")
            fonts = [
                p for pid in server for p in files.get(pid, [])
                if p.startswith("/usr/share/fonts/")
            ]
            recommended = run(["dpkg-query", "-W", "-f", "${Recommends}", "orvexa"]).stdout
            recommended = [r.split()[0] for r in recommended.split(",") if r.strip()]
            return check("the X server's fonts for the installed program", fonts,
                         closure(["orvexa"] + recommended, base_system()), ()) and ok
    finally:
        if not was_installed:
            run(sudo + ["apt-get", "-o", "DPkg::Lock::Timeout=900", "remove", "-y", "-q",
                        "orvexa"])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[1])
    parser.add_argument("build", help="the default preset's build tree")
    parser.add_argument("--package", action="store_true",
                        help="check the installed Debian package instead")
    parser.add_argument("--without", action="append", default=[], metavar="PACKAGE",
                        help="check as if tools/deps.sh did not list PACKAGE")
    parser.add_argument("--test-only", action="append", default=[], metavar="PACKAGE",
                        help="check as if tools/deps.sh listed PACKAGE for the tests alone")
    parser.add_argument("--ignore", action="append", default=[], metavar="FOLDER",
                        help="leave files under FOLDER out, as if written at run time")
    parser.add_argument("--only", action="append", default=[], metavar="RUN",
                        choices=[name for name, *_ in build_tree_runs("")],
                        help="trace only this run (of the build tree)")
    parser.add_argument("--traces", metavar="FOLDER",
                        help="keep the traces in FOLDER, and check those already there "
                        "instead of running again")
    options = parser.parse_args()
    build = os.path.abspath(options.build)
    if options.package:
        # The package is installed system-wide: two checkouts checking at once
        # would install and remove each other's copy under their feet.
        with open("/tmp/orvexa-install-check.lock", "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            ok = check_package(build)
    else:
        ok = check_build_tree(build, options)
    print("install check: " + ("passed" if ok else "FAILED"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
