#!/usr/bin/python3
"""Runs the benchmarks built in BUILD-FOLDER and prints each figure against its baseline,
measured in the same run, as one line: figure, ours, baseline, ratio.

    bench/driver.py BUILD-FOLDER [startup [BEFORE-BUILD-FOLDER] | disc]

With "startup" it prints only the start-up, memory and cold start-up figures; with a second
build folder too, the start-up figures of both builds' programs in one interleaved run. With
"disc" it prints only the disc image and disc check figures of the program itself
(BUILD-FOLDER/src/app/pkr), which need xorriso and no display.
bench/run.sh calls it with an X display and the environment set up; see there."""

import os
import re
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import time
from pathlib import Path

STARTUP_RUNS = 15
MEMORY_RUNS = 5
ICON_RUNS = 21
PADDED_SIZE = 256 << 20
SMALL_PROGRAM = "tests/icons/programs/two-64.exe"
CHOOSER_PROGRAMS = ["tests/icons/programs/two-64.exe", "tests/icons/programs/twenty-64.exe"]
FAR_OUT = 2 << 30
WINDOW_PROGRAM = "tests/icons/programs/groups200-64.exe"
WINDOW_GROUPS = 200
WINDOW_PROCESSES = 5
LIST_ENTRIES = [50000, 500000]
DEEP_FOLDERS = 2000
# Filling a list of 500,000 names takes about a second on a quiet disk; a busy one can take
# minutes, and a run cut short measures nothing.
LIST_TIMEOUT = 30 * 60
# The lists' processes per folder: a first fill is one sample per process.
LIST_PROCESSES = 5
# About what a full CD-R or a small DVD holds: 20,000 files, 1 GiB in all.
DISC_IMAGE_FILES = 20000
DISC_IMAGE_BYTES = 1 << 30
DISC_IMAGE_FOLDER_FILES = 1000
DISC_IMAGE_RUNS = 5
DISC_LABEL = "PKR_BENCH"
# Writing 1 GiB waits for the disk, and a busy disk can take minutes.
DISC_IMAGE_TIMEOUT = 20 * 60
DISC_CHECK_ENTRIES = 100000
DISC_CHECK_FANOUT = 10
DISC_CHECK_RUNS = 11
DISC_AUTORUN = b"[autorun]\r\nopen=setup.exe\r\n"
# A tree like a real disc's, with findings: Japanese names, one name in twenty too long for
# Joliet, letter-case twins, folders deeper than a disc without Joliet holds.
DISC_REAL_ENTRIES = 100000
DISC_REAL_FOLDER_FILES = 100
# The memory of the check: an entry in a million each with a finding.
DISC_MEMORY_ENTRIES = 1000000
DISC_MEMORY_FOLDER_FILES = 1000
DISC_MEMORY_RUNS = 3
# pkr --check: nothing found, errors, notices only.
CHECK_EXIT_CODES = (0, 1, 3)


def report(figure, ours_name, ours, base_name, base, unit, *more):
    """One line: figure, ours, the baseline, the ratio; more: further (name, baseline) pairs
    for the same figure, each with its ratio."""
    line = (f"{figure}: {ours_name} {ours:.1f} {unit} against {base_name} {base:.1f} {unit}, "
            f"ratio {ours / base:.2f}")
    for name, value in more:
        line += f"; against {name} {value:.1f} {unit}, ratio {ours / value:.2f}"
    print(line, flush=True)


def fail(message):
    sys.exit(f"bench: {message}")


def first_line(command, folder=None):
    """Seconds from spawning command (in folder, when given) until it printed its first line,
    and that line's words. The process must then end successfully."""
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, cwd=folder)
    line = child.stdout.readline()
    elapsed = time.perf_counter() - start
    _, errors = child.communicate(timeout=60)
    if child.returncode != 0 or not line:
        fail(f"{' '.join(map(str, command))} failed ({child.returncode}):\n{errors}")
    return elapsed, line.split()


def whole_run(command, timeout=60, accepted=(0,), text=True):
    """Seconds from spawning command until it ended, and its output (bytes where not text:
    decoding a long output would be counted in the time); an exit code not in accepted ends
    the run."""
    start = time.perf_counter()
    done = subprocess.run(command, capture_output=True, text=text, timeout=timeout)
    elapsed = time.perf_counter() - start
    if done.returncode not in accepted:
        errors = done.stderr if text else done.stderr.decode(errors="replace")
        fail(f"{' '.join(map(str, command))} failed ({done.returncode}):\n{errors}")
    return elapsed, done.stdout


def painted(command, window, folder=None):
    """first_line of a start-up benchmark run in folder, checked to name window:
    (seconds, peak KiB, private KiB). Programs built before the private figure was printed
    give 0 for it."""
    elapsed, words = first_line(command, folder)
    if words[:2] != ["painted", window]:
        fail(f"{command[0]} painted {' '.join(words[1:2])}, not {window}")
    return elapsed, int(words[2]), int(words[3]) if len(words) > 3 else 0


def interleaved(runs, measures):
    """Runs each measure in turn, runs times over, after one run of each that is not kept (it
    fills the caches); returns the medians in the order of measures. Run by run, so that a
    machine busy for a while slows all of them alike. A measure that gives several figures at
    once (a tuple) gets a tuple of their medians."""
    for measure in measures:
        measure()
    results = [[] for _ in measures]
    for _ in range(runs):
        for kept, measure in zip(results, measures):
            kept.append(measure())
    return [median_of(kept) for kept in results]


def median_of(values):
    if isinstance(values[0], tuple):
        return tuple(statistics.median(figure) for figure in zip(*values))
    return statistics.median(values)


BARE_WINDOW = "bare Qt window"
GOTHIC_WINDOW = "bare Qt window with a gothic label"
JAPANESE_WINDOW = "bare Qt window with a gothic and a mincho label"
SAME_CONTENT = "same content in plain Qt"
# What the working folder holds while the windows start: the first window lists it.
WORKING_FOLDER_ENTRIES = ["Data", "Docs", "Icons", "Setup"]
WORKING_FOLDER_FILES = ["Autorun.inf", "ReadMe.txt", "Setup.exe"]
COLD_RUNS = 11
# Two builds' differences are smaller than one program's against its baseline.
BEFORE_AND_AFTER_RUNS = 21


def working_folder(parent):
    """A folder of fixed content, made in parent, for the start-up programs to start in."""
    folder = Path(tempfile.mkdtemp(prefix="pkr-bench-start-", dir=parent))
    for name in WORKING_FOLDER_ENTRIES:
        (folder / name).mkdir()
    for name in WORKING_FOLDER_FILES:
        (folder / name).write_bytes(b"")
    return folder


def first_windows(bench):
    """The programs that show a first window: (name, command, window's object name)."""
    return [
        ("pkr", [bench / "bench_startup"], "RootFolderWindow"),
        (SAME_CONTENT, [bench / "bench_same_content_window"], "RootFolderWindow"),
        (BARE_WINDOW, [bench / "bench_bare_window"], "bare"),
        (GOTHIC_WINDOW, [bench / "bench_japanese_window", "gothic"], "japanese"),
    ]


def compare(figure, named_values, unit, scale):
    """report of the first (name, value) against each of the others."""
    (ours_name, ours), (base_name, base), *more = named_values
    report(figure, ours_name, ours * scale, base_name, base * scale, unit,
           *[(name, value * scale) for name, value in more])


def startup(bench, folder):
    """Start-up to the first window painted, and that moment's memory, from the same runs."""
    programs = first_windows(bench)
    results = interleaved(STARTUP_RUNS, [
        lambda command=command, window=window: painted(command, window, folder)
        for _, command, window in programs])
    names = [name for name, _, _ in programs]
    compare(f"start-up to first window painted, median of {STARTUP_RUNS}",
            [(name, seconds) for name, (seconds, _, _) in zip(names, results)], "ms", 1e3)
    compare(f"peak resident memory (VmHWM) once the first window is painted, median of {STARTUP_RUNS}",
            [(name, peak) for name, (_, peak, _) in zip(names, results)], "MiB", 1 / 1024)
    compare(f"private resident memory (RssAnon) once the first window is painted, median of {STARTUP_RUNS}",
            [(name, anon) for name, (_, _, anon) in zip(names, results)], "MiB", 1 / 1024)


def memory(bench, folder):
    """The main window, shown as the program shows it after the first, and its baselines."""
    programs = [
        ("pkr with its main window", [bench / "bench_startup", "memory"], "MainWindow"),
        (f"main window's {SAME_CONTENT}", [bench / "bench_same_content_window", "main"], "MainWindow"),
        (JAPANESE_WINDOW, [bench / "bench_japanese_window"], "japanese"),
    ]
    results = interleaved(MEMORY_RUNS, [
        lambda command=command, window=window: painted(command, window, folder)
        for _, command, window in programs])
    names = [name for name, _, _ in programs]
    compare(f"peak resident memory (VmHWM) once the main window is painted, median of {MEMORY_RUNS}",
            [(name, peak) for name, (_, peak, _) in zip(names, results)], "MiB", 1 / 1024)
    compare(f"private resident memory (RssAnon) once the main window is painted, median of {MEMORY_RUNS}",
            [(name, anon) for name, (_, _, anon) in zip(names, results)], "MiB", 1 / 1024)


def drop_caches():
    """Empties the kernel's page cache (root only); False where the system does not allow it."""
    subprocess.run(["sync"], check=True)
    try:
        with open("/proc/sys/vm/drop_caches", "w") as control:
            control.write("3\n")
    except OSError:
        return False
    return True


def cold_startup(bench, folder):
    """Start-up with nothing in the page cache: the program and its same-content window, both
    stripped as cmake --install strips the program, each run after the caches were dropped;
    and the program as built, with its debug information, to show what stripping saves."""
    if not drop_caches():
        print("cold start-up: skipped, the page caches cannot be dropped here (needs root and a "
              "writable /proc/sys/vm/drop_caches)", flush=True)
        return
    copies = Path(tempfile.mkdtemp(prefix="pkr-bench-stripped-", dir=folder.parent))
    for name in ("bench_startup", "bench_same_content_window"):
        subprocess.run(["strip", "-o", copies / name, bench / name], check=True)
    programs = [("pkr", copies / "bench_startup"), (SAME_CONTENT, copies / "bench_same_content_window"),
                ("pkr as built, with its debug information", bench / "bench_startup")]
    kept = [[] for _ in programs]
    for _ in range(COLD_RUNS):
        for times, (_, program) in zip(kept, programs):
            drop_caches()
            times.append(painted([program], "RootFolderWindow", folder)[0])
    compare(f"cold start-up to first window painted (page caches dropped before each run, "
            f"stripped programs), median of {COLD_RUNS}",
            [(name, statistics.median(times)) for (name, _), times in zip(programs, kept)], "ms", 1e3)


def before_and_after(bench, before, folder):
    """The start-up figures of this build and of another (an earlier commit, the same benchmark
    programs), all in one interleaved run."""
    after_programs, before_programs = first_windows(bench), first_windows(before)
    results = interleaved(BEFORE_AND_AFTER_RUNS, [
        lambda command=command, window=window: painted(command, window, folder)[0]
        for _, command, window in after_programs + before_programs])
    after, earlier = results[:len(after_programs)], results[len(after_programs):]
    figure = f"start-up to first window painted, this build against {before.parent}, median of {BEFORE_AND_AFTER_RUNS}"
    for (name, _, _), now, then in zip(after_programs, after, earlier):
        report(figure, f"{name} now", now * 1e3, "before", then * 1e3, "ms")
    for label, times in (("now", after), ("before", earlier)):
        print(f"{label}: pkr against {SAME_CONTENT}, ratio {times[0] / times[1]:.2f}; "
              f"against {BARE_WINDOW}, ratio {times[0] / times[2]:.2f}; "
              f"against {GOTHIC_WINDOW}, ratio {times[0] / times[3]:.2f}", flush=True)


def padded_copy(small, large):
    """large: small followed by bytes that no reader of its icons needs, up to PADDED_SIZE."""
    block = os.urandom(1 << 20)
    with open(small, "rb") as source, open(large, "wb") as target:
        target.write(source.read())
        while target.tell() < PADDED_SIZE:
            target.write(block[:PADDED_SIZE - target.tell()])


def our_icons(bench, path):
    """bench_icons on path: (seconds for the process, icon count, microseconds of reading)."""
    elapsed, out = whole_run([bench / "bench_icons", path])
    count, size, micros = out.split()
    if size != "32x32":
        fail(f"icon 0 of {path} read as {size}")
    return elapsed, int(count), float(micros)


def wrestool_icons(path):
    """wrestool listing path's icons: (seconds for the process, icon count)."""
    elapsed, out = whole_run(["wrestool", "--list", path])
    return elapsed, sum("type=group_icon" in line for line in out.splitlines())


def icons(bench, build):
    small = build / SMALL_PROGRAM
    with tempfile.TemporaryDirectory(prefix="pkr-bench-") as folder:
        large = Path(folder) / "padded.exe"
        padded_copy(small, large)
        for path in (small, large):
            ours, theirs = our_icons(bench, path)[1], wrestool_icons(path)[1]
            if ours != theirs or ours == 0:
                fail(f"{path}: {ours} icons read, wrestool lists {theirs}")
        (ours_small, _, alone_small), base_small, (ours_large, _, alone_large), base_large = interleaved(ICON_RUNS, [
            lambda: our_icons(bench, small),
            lambda: wrestool_icons(small)[0],
            lambda: our_icons(bench, large),
            lambda: wrestool_icons(large)[0],
        ])
    runs = f"median of {ICON_RUNS}"
    small_name = f"{small.name} ({small.stat().st_size} bytes)"
    report(f"icon count and icon 0, program file padded to 256 MiB, process, {runs}",
           "IconReader", ours_large * 1e3, "wrestool --list", base_large * 1e3, "ms")
    report(f"icon count and icon 0, {small_name}, process, {runs}",
           "IconReader", ours_small * 1e3, "wrestool --list", base_small * 1e3, "ms")
    report(f"icon count and icon 0, 256 MiB file against {small.name}, process, {runs}",
           "IconReader 256 MiB", ours_large * 1e3, "IconReader small", ours_small * 1e3, "ms")
    report(f"icon count and icon 0, 256 MiB file against {small.name}, reading alone, {runs}",
           "IconReader 256 MiB", alone_large / 1e3, "IconReader small", alone_small / 1e3, "ms")


def far_out_copy(small, large):
    """large: small with its resource section stored FAR_OUT bytes into a sparse file, the gap
    before it a hole, the section's old place cleared: a real program of 2 GiB whose icons lie
    at its end."""
    program = bytearray(small.read_bytes())
    pe = struct.unpack_from("<I", program, 0x3C)[0]
    sections = pe + 24 + struct.unpack_from("<H", program, pe + 20)[0]
    for i in range(struct.unpack_from("<H", program, pe + 6)[0]):
        header = sections + 40 * i
        if program[header:header + 8].rstrip(b"\0") == b".rsrc":
            break
    else:
        fail(f"{small} has no resource section")
    size, offset = struct.unpack_from("<II", program, header + 16)
    section = bytes(program[offset:offset + size])
    program[offset:offset + size] = bytes(size)
    struct.pack_into("<I", program, header + 20, FAR_OUT)
    with open(large, "wb") as target:
        target.write(program)
        target.seek(FAR_OUT)
        target.write(section)


def chooser_icons(bench, path):
    """bench_icons --chooser on path: (seconds for the process, icon count, icons drawn,
    microseconds of reading, peak resident KiB)."""
    elapsed, out = whole_run([bench / "bench_icons", "--chooser", path])
    count, drawn, micros, peak = out.split()
    return elapsed, int(count), int(drawn), float(micros), int(peak)


def index_chooser(bench, build):
    with tempfile.TemporaryDirectory(prefix="pkr-bench-") as folder:
        for name in CHOOSER_PROGRAMS:
            small = build / name
            large = Path(folder) / f"far-out-{small.name}"
            far_out_copy(small, large)
            counts = [chooser_icons(bench, path)[1:3] for path in (small, large)]
            if counts[0] != counts[1] or counts[0][0] == 0:
                fail(f"{small.name}: (icons, drawn) {counts[0]} as built, {counts[1]} at 2 GiB")
            small_runs, large_runs = interleaved(ICON_RUNS, [
                lambda: chooser_icons(bench, small),
                lambda: chooser_icons(bench, large),
            ])
            ours_small, _, _, alone_small, peak_small = small_runs
            ours_large, _, _, alone_large, peak_large = large_runs
            figure = (f"index chooser's icons (count and {counts[0][1]} drawn), {small.name} "
                      f"with its resources at 2 GiB ({large.stat().st_size} bytes) against as built "
                      f"({small.stat().st_size} bytes)")
            runs = f"median of {ICON_RUNS}"
            report(f"{figure}, reading alone, {runs}",
                   "IconReader 2 GiB", alone_large / 1e3, "IconReader small", alone_small / 1e3, "ms")
            report(f"{figure}, process, {runs}",
                   "IconReader 2 GiB", ours_large * 1e3, "IconReader small", ours_small * 1e3, "ms")
            report(f"{figure}, peak resident memory (VmHWM), {runs}",
                   "IconReader 2 GiB", peak_large / 1024, "IconReader small", peak_small / 1024, "MiB")


def window_content(bench, build):
    """The window that shows the drive as Windows draws it: every frame of the program's first
    icon group decoded and its version strings read, against the main window drawing that icon
    at 32 px, in one process, in turn; a program of WINDOW_GROUPS groups with its resources at
    2 GiB."""
    small = build / WINDOW_PROGRAM
    with tempfile.TemporaryDirectory(prefix="pkr-bench-") as folder:
        large = Path(folder) / f"far-out-{small.name}"
        far_out_copy(small, large)
        size = large.stat().st_size
        if size < FAR_OUT or our_icons(bench, large)[1] != WINDOW_GROUPS:
            fail(f"{large}: not a program of {WINDOW_GROUPS} icon groups and 2 GiB")
        runs = []
        for _ in range(WINDOW_PROCESSES):
            _, out = whole_run([bench / "bench_icons", "--window", large, "0"])
            frames, window, main_window = out.split()
            runs.append((float(window), float(main_window)))
    window = statistics.median(r[0] for r in runs)
    main_window = statistics.median(r[1] for r in runs)
    report(f"window of what Windows shows ({frames} frames of icon group 0 decoded, version strings), program of "
           f"{WINDOW_GROUPS} icon groups with its resources at 2 GiB ({size} bytes), reading alone, "
           f"median of {WINDOW_PROCESSES} processes of 101 runs each",
           "all frames and version", window / 1e3, "main window's icon at 32 px", main_window / 1e3, "ms")


FIGURE_LINE = re.compile(r"(?P<figure>.+): (?P<ours_name>.+?) (?P<ours>[0-9.]+) (?P<unit>\S+) "
                         r"against (?P<base_name>.+?) (?P<base>[0-9.]+) (?P=unit), ratio [0-9.]+")


def in_processes(command):
    """Runs command LIST_PROCESSES times, and prints each figure it prints with the median of
    ours and of the baseline over the processes."""
    figures = {}
    for _ in range(LIST_PROCESSES):
        _, out = whole_run(command, timeout=LIST_TIMEOUT)
        for line in out.splitlines():
            match = FIGURE_LINE.fullmatch(line)
            if not match:
                fail(f"{command[0]} printed an unreadable figure: {line}")
            kept = figures.setdefault(match["figure"], (match["ours_name"], match["base_name"], match["unit"], [], []))
            kept[3].append(float(match["ours"]))
            kept[4].append(float(match["base"]))
    for figure, (ours_name, base_name, unit, ours, base) in figures.items():
        report(f"{figure}, median of {LIST_PROCESSES} processes", ours_name, statistics.median(ours),
               base_name, statistics.median(base), unit)


def lists(bench):
    # Made here, once, outside the timing; the context removes them however the run ends.
    for entries in LIST_ENTRIES:
        with tempfile.TemporaryDirectory(prefix="pkr-bench-lists-") as folder:
            files, folders = Path(folder) / "files", Path(folder) / "folders"
            files.mkdir()
            folders.mkdir()
            for i in range(entries):
                os.close(os.open(files / f"File{i}.EXE", os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o644))
                (folders / f"folder{i}").mkdir()
            in_processes([bench / "bench_lists", files, folders])
    with tempfile.TemporaryDirectory(prefix="pkr-bench-deep-") as folder:
        # A chain of one-letter folders, made folder by folder: the whole path comes close to
        # the longest one the system takes.
        parent = os.open(folder, os.O_RDONLY | os.O_DIRECTORY)
        for _ in range(DEEP_FOLDERS):
            os.mkdir("d", dir_fd=parent)
            child = os.open("d", os.O_RDONLY | os.O_DIRECTORY, dir_fd=parent)
            os.close(parent)
            parent = child
        os.close(parent)
        deepest = os.path.join(folder, *["d"] * DEEP_FOLDERS)
        try:
            in_processes([bench / "bench_lists", "--deep", folder, deepest])
        finally:
            # Deeper than the context's own removal can go.
            for level in range(DEEP_FOLDERS, 0, -1):
                os.rmdir(os.path.join(folder, *["d"] * level))


def reader(bench):
    _, out = whole_run([bench / "bench_reader"], timeout=10 * 60)
    print(out, end="", flush=True)


def disc_image_tree(root):
    """root: DISC_IMAGE_FILES files of real data, DISC_IMAGE_BYTES in all, in folders of
    DISC_IMAGE_FOLDER_FILES, and at the top an Autorun.inf naming the setup.exe beside it."""
    root.mkdir()
    (root / "Autorun.inf").write_bytes(DISC_AUTORUN)
    data_files = DISC_IMAGE_FILES - 2
    size = DISC_IMAGE_BYTES // DISC_IMAGE_FILES
    setup_size = DISC_IMAGE_BYTES - len(DISC_AUTORUN) - data_files * size
    # Random bytes, so that no file system or disk can store them shorter; each file its own
    # slice, so that no two files are alike.
    block = memoryview(os.urandom(2 << 20))
    span = len(block) - max(size, setup_size)
    (root / "setup.exe").write_bytes(block[:setup_size])
    for i in range(data_files):
        folder = root / f"Data{i // DISC_IMAGE_FOLDER_FILES:02}"
        if i % DISC_IMAGE_FOLDER_FILES == 0:
            folder.mkdir()
        start = i * 4099 % span
        (folder / f"File{i:05}.dat").write_bytes(block[start:start + size])


def disc_check_tree(root):
    """root: DISC_CHECK_ENTRIES entries below it, files and folders three levels deep,
    DISC_CHECK_FANOUT folders in each folder and files at every level, most in the deepest
    folders; at the top an Autorun.inf naming the setup.exe beside it. The files are empty: the
    check reads no file but the Autorun.inf."""
    root.mkdir()
    (root / "Autorun.inf").write_bytes(DISC_AUTORUN)
    (root / "setup.exe").write_bytes(b"")
    entries = 2
    levels = [[root]]
    for depth in range(3):
        below = []
        for folder in levels[-1]:
            for k in range(DISC_CHECK_FANOUT):
                child = folder / f"Folder{depth}{k}"
                child.mkdir()
                below.append(child)
                # Some files beside the folders above the deepest ones.
                if depth < 2:
                    os.close(os.open(folder / f"Readme{depth}{k}.txt", os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o644))
                    entries += 1
        entries += len(below)
        levels.append(below)
    leaves = levels[-1]
    for i in range(DISC_CHECK_ENTRIES - entries):
        os.close(os.open(leaves[i % len(leaves)] / f"Document{i:06}.txt", os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o644))


def touch(path):
    os.close(os.open(path, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o644))


def disc_real_tree(root):
    """root: DISC_REAL_ENTRIES entries below it, like a real disc's: albums of photographs and
    documents with Japanese names in folders of DISC_REAL_FOLDER_FILES files, one name in twenty
    too long for Joliet, a pair of names in each folder alike but for letter case, and every
    tenth folder 12 levels deep; at the top an Autorun.inf naming the setup.exe beside it.
    Returns the number of entries."""
    root.mkdir()
    (root / "Autorun.inf").write_bytes(DISC_AUTORUN)
    touch(root / "setup.exe")
    entries = 2
    folder_index = 0
    while entries < DISC_REAL_ENTRIES:
        # Deep folders: 写真/2024年/01月/... twelve levels down.
        folder = root / f"アルバム{folder_index:04}"
        folder.mkdir()
        entries += 1
        if folder_index % 10 == 0:
            for level in range(11):
                folder = folder / f"第{level + 1}階層"
                folder.mkdir()
                entries += 1
        for k in range(DISC_REAL_FOLDER_FILES):
            if entries >= DISC_REAL_ENTRIES:
                break
            n = folder_index * DISC_REAL_FOLDER_FILES + k
            if n % 20 == 0:
                name = f"{n:06}_" + "とても長い説明の付いた写真の名前" * 5 + ".jpg"
            elif k == 1:
                name = "Readme.TXT"
            elif k == 2:
                name = "README.txt"
            elif k % 3 == 0:
                name = f"資料{n:06}.pdf"
            else:
                name = f"IMG_{n:06}.jpg"
            touch(folder / name)
            entries += 1
        folder_index += 1
    return entries


def disc_memory_tree(root):
    """root: DISC_MEMORY_ENTRIES entries in folders of DISC_MEMORY_FOLDER_FILES files, each with
    a finding: a character Joliet cannot hold, a name too long for it, a trailing dot, or a
    letter-case twin. Returns the bytes of all the names below root."""
    root.mkdir()
    names_bytes = 0
    entries = 0
    folder_index = 0
    while entries < DISC_MEMORY_ENTRIES:
        folder = root / f"Volume;{folder_index:04}"
        folder.mkdir()
        names_bytes += len(folder.name.encode())
        entries += 1
        for k in range(DISC_MEMORY_FOLDER_FILES):
            if entries >= DISC_MEMORY_ENTRIES:
                break
            n = entries
            base = n - k % 5
            name = [f"Document{n:07};1.txt", f"写真{n:07}_" + "説明" * 30 + ".jpg", f"Notes{n:07}.",
                    f"Readme{base:07}.txt", f"README{base:07}.TXT"][k % 5]
            touch(folder / name)
            names_bytes += len(name.encode())
            entries += 1
        folder_index += 1
    return names_bytes


def peak_memory(command):
    """The peak resident memory (VmHWM, in bytes) of command, its output thrown away. GNU time
    starts it: a child forked from this process would count this process's own memory as its
    peak until it runs the command."""
    child = subprocess.run(["/usr/bin/time", "-f", "%M", *map(str, command)], stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE, text=True, timeout=10 * 60)
    if child.returncode not in CHECK_EXIT_CODES:
        fail(f"{' '.join(map(str, command))} failed ({child.returncode}):\n{child.stderr}")
    return int(child.stderr.splitlines()[-1]) * 1024


def image_run(command, image, sizes):
    """Seconds command took to write image; the image's size goes into sizes, and the image is
    removed after, the disk brought up to date, so that no run pays for another's writing."""
    elapsed, _ = whole_run(command, timeout=DISC_IMAGE_TIMEOUT)
    sizes.add(image.stat().st_size)
    image.unlink()
    os.sync()
    return elapsed


def find_run(root):
    """find listing root with each entry's size: (seconds, lines)."""
    elapsed, out = whole_run(["find", root, "-printf", "%p %s\n"], text=False)
    return elapsed, out.count(b"\n")


def disc(build):
    """The program's disc image and disc check, each against the tool that does the same work
    bare."""
    pkr = build / "src" / "app" / "pkr"
    xorriso = shutil.which("xorriso")
    if not xorriso:
        fail("xorriso is not installed (scripts/install-deps.sh installs it)")
    with tempfile.TemporaryDirectory(prefix="pkr-bench-disc-") as scratch:
        # The tree and one image at a time, with some room to spare.
        needed = 2 * DISC_IMAGE_BYTES + (DISC_IMAGE_BYTES >> 3)
        if shutil.disk_usage(scratch).free < needed:
            fail(f"the disc image figure needs {needed >> 20} MiB free in {Path(scratch).parent}")
        # The images beside the tree, on the same file system.
        root = Path(scratch) / "root"
        disc_image_tree(root)
        os.sync()
        ours_image, base_image = Path(scratch) / "pkr.iso", Path(scratch) / "xorriso.iso"
        # The command line the program gives xorriso (src/system/Xorriso.cpp and
        # imageArguments in src/model/DiscImage.cpp), the root and the image reached through
        # descriptors 3 and 4 as the program passes them (the program's image has no name yet).
        arguments = ["-local_charset", "UTF-8", "-abort_on", "WARNING", "-return_with", "WARNING", "32",
                     "-outdev", "stdio:/dev/fd/4", "-volid", DISC_LABEL, "-joliet", "on", "-rockridge", "on",
                     "-follow", "param:mount", "-map", "/dev/fd/3", "/",
                     "-find", "/", "-type", "l", "-or", "-type", "p", "-or", "-type", "b", "-or", "-type", "c",
                     "-or", "-type", "s", "-exec", "rm", "--", "-commit"]
        base_command = ["bash", "-c", 'exec 3<"$1" 4<>"$2"; shift 2; exec "$0" "$@"', xorriso, root, base_image,
                        *arguments]
        sizes = set()
        ours, base = interleaved(DISC_IMAGE_RUNS, [
            lambda: image_run([pkr, "--image", ours_image, "--label", DISC_LABEL, root], ours_image, sizes),
            lambda: image_run(base_command, base_image, sizes),
        ])
        if len(sizes) != 1:
            fail(f"the images made are not all of one size: {sorted(sizes)} bytes")
        compare(f"disc image of {DISC_IMAGE_FILES} files, {DISC_IMAGE_BYTES >> 20} MiB ({sizes.pop()} bytes of "
                f"image), checked, made and verified against made alone, median of {DISC_IMAGE_RUNS}",
                [("pkr --image", ours), ("xorriso", base)], "ms", 1e3)

        # The burn to a pseudo-drive against xorriso doing what the program asks of it, with the
        # same arguments (burnArguments and md5CheckArguments in src/model/DiscBurn.cpp): the
        # burn, then its own MD5 check of the session. The program also checks the root before,
        # asks the medium, and reads the Joliet tree back after. The burn alone is a further
        # figure: what the whole verification costs.
        ours_disc, base_disc = Path(scratch) / "pkr.img", Path(scratch) / "xorriso.img"
        burn_arguments = ["-local_charset", "UTF-8", "-abort_on", "WARNING", "-return_with", "WARNING", "32",
                          "-pkt_output", "on", "-outdev", f"stdio:{base_disc}", "-md5", "on",
                          "-volid", DISC_LABEL, "-joliet", "on", "-rockridge", "on",
                          "-follow", "param:mount", "-map", "/dev/fd/3", "/",
                          "-find", "/", "-type", "l", "-or", "-type", "p", "-or", "-type", "b", "-or", "-type", "c",
                          "-or", "-type", "s", "-exec", "rm", "--", "-abort_on", "FAILURE", "-write_type", "tao",
                          "-close", "off", "-commit"]
        md5_check_arguments = ["-local_charset", "UTF-8", "-md5", "on", "-indev", f"stdio:{base_disc}",
                               "-check_md5", "FAILURE", "--"]
        # bash runs the first count arguments after it as the burn, the rest as the check.
        burn_then_check = ('exec 3<"$1"; xorriso="$2"; count=$3; shift 3; '
                           '"$xorriso" "${@:1:count}" && "$xorriso" "${@:count+1}" 3<&-')
        base_burn = ["bash", "-c", 'exec 3<"$1"; shift; exec "$0" "$@"', xorriso, root, *burn_arguments]
        base_burn_checked = ["bash", "-c", burn_then_check, "bash", root, xorriso, str(len(burn_arguments)),
                             *burn_arguments, *md5_check_arguments]
        sizes = set()
        ours, base, burnt_alone = interleaved(DISC_IMAGE_RUNS, [
            lambda: image_run([pkr, "--burn", f"stdio:{ours_disc}", "--label", DISC_LABEL, "--no-eject", root],
                              ours_disc, sizes),
            lambda: image_run(base_burn_checked, base_disc, sizes),
            lambda: image_run(base_burn, base_disc, sizes),
        ])
        if len(sizes) != 1:
            fail(f"the discs burnt are not all of one size: {sorted(sizes)} bytes")
        compare(f"disc burn to a pseudo-drive of {DISC_IMAGE_FILES} files, {DISC_IMAGE_BYTES >> 20} MiB, checked, "
                f"burnt and verified (MD5 and Joliet tree) against burnt and MD5-checked by xorriso, "
                f"median of {DISC_IMAGE_RUNS}",
                [("pkr --burn", ours), ("xorriso burn and -check_md5", base), ("xorriso burn alone", burnt_alone)],
                "ms", 1e3)
        shutil.rmtree(root)

        root = Path(scratch) / "tree"
        disc_check_tree(root)
        lines = find_run(root)[1]
        if lines != DISC_CHECK_ENTRIES + 1:
            fail(f"find lists {lines} entries in {root}, not {DISC_CHECK_ENTRIES} and the root")
        ours, base = interleaved(DISC_CHECK_RUNS, [
            lambda: whole_run([pkr, "--check", root], accepted=CHECK_EXIT_CODES)[0],
            lambda: find_run(root)[0],
        ])
        compare(f"disc check of {DISC_CHECK_ENTRIES} entries, three levels deep, against listing them with "
                f"their sizes, median of {DISC_CHECK_RUNS}",
                [("pkr --check", ours), ("find -printf '%p %s\\n'", base)], "ms", 1e3)
        shutil.rmtree(root)

        root = Path(scratch) / "real"
        entries = disc_real_tree(root)
        lines = find_run(root)[1]
        if lines != entries + 1:
            fail(f"find lists {lines} entries in {root}, not {entries} and the root")
        found = whole_run([pkr, "--check", root], accepted=CHECK_EXIT_CODES)[1].count("\n")
        ours, base = interleaved(DISC_CHECK_RUNS, [
            lambda: whole_run([pkr, "--check", root], accepted=CHECK_EXIT_CODES)[0],
            lambda: find_run(root)[0],
        ])
        compare(f"disc check of {entries} entries like a real disc's (Japanese names, one in twenty too long, "
                f"letter-case twins, folders 12 levels deep; {found} findings), against listing them with their "
                f"sizes, median of {DISC_CHECK_RUNS}",
                [("pkr --check", ours), ("find -printf '%p %s\\n'", base)], "ms", 1e3)
        shutil.rmtree(root)

        root = Path(scratch) / "memory"
        names_bytes = disc_memory_tree(root)
        empty = Path(scratch) / "empty"
        empty.mkdir()
        whole, bare = zip(*[(peak_memory([pkr, "--check", root]), peak_memory([pkr, "--check", empty]))
                            for _ in range(DISC_MEMORY_RUNS)])
        peaks = [w - b for w, b in zip(whole, bare)]
        compare(f"disc check's peak memory (VmHWM beyond that of checking an empty folder; "
                f"{statistics.median(whole) / (1 << 20):.1f} MiB less {statistics.median(bare) / (1 << 20):.1f}) "
                f"on {DISC_MEMORY_ENTRIES} entries with a finding each, against the bytes of their names, "
                f"median of {DISC_MEMORY_RUNS}",
                [("pkr --check", statistics.median(peaks)), ("the names", names_bytes)], "MiB", 1 / (1 << 20))


def main():
    arguments = sys.argv[1:]
    if not arguments or arguments[1:2] not in ([], ["startup"], ["disc"]) or len(arguments) > 3 or (
            len(arguments) == 3 and (arguments[1] != "startup" or not Path(arguments[2]).is_dir())):
        fail("usage: driver.py BUILD-FOLDER [startup [BEFORE-BUILD-FOLDER] | disc]")
    build = Path(arguments[0]).resolve()
    # Ends by an exception, so that the temporary files and folders are removed on the way out.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    if arguments[1:2] == ["disc"]:
        disc(build)
        return
    bench = build / "bench"
    with tempfile.TemporaryDirectory(prefix="pkr-bench-") as scratch:
        folder = working_folder(scratch)
        startup(bench, folder)
        memory(bench, folder)
        cold_startup(bench, folder)
        if len(arguments) == 3:
            before_and_after(bench, Path(arguments[2]).resolve() / "bench", folder)
    if arguments[1:2] == ["startup"]:
        return
    icons(bench, build)
    index_chooser(bench, build)
    window_content(bench, build)
    lists(bench)
    reader(bench)
    disc(build)


if __name__ == "__main__":
    main()
