#!/usr/bin/env python3
"""What a user waits for, on the real program under a virtual display, one fresh process each.

    bench/launch.py BUILD_DIR [--sizes 10000,30000,100000] [--runs 3] [--demo] [--fresh-cache]
                              [--journals 500,1000,2000] [--window-timeout 600]

For each size, a document generated in the current year (the window opens on today's period):
  window_s   launch until the main window is mapped
  painted_s  launch until the trial balance, clicked in the tree once the window is idle, shows
             its table on screen (read from the display, not only the page's load event)
  peak_mb    the program's peak resident memory, and its ratio to the XML's bytes
  webproc    web content processes running with the window
beside `xmllint --noout` on the same XML, run alternately. An empty document gives the launch
until its window. --demo times the demonstration document and the CPU from the trial
balance's click until it is painted (the program and its web processes), clicked at once and
clicked once the window has been left alone for 3 s (the web process started meanwhile), as
medians with their ranges, and in how many runs GStreamer's plugin scanner ran meanwhile.
Each run has a home of its own, so the program starts without settings; the toolkits' caches
(GStreamer's plugin registry, Mesa's shaders) are kept from one run to the next, as a user's
are, after one launch that is not counted. --fresh-cache gives each run empty caches too, as on
an account's very first launch.
--journals N,... times, for each N, a document of N journals of one entry each ("Journal 00001"
and on) beside a document of the same N entries in one journal: launch until the main window
and peak memory of both, and how much longer the many journals take (goal: 2,000 journals
within 3 s of the one journal). With --journals the --sizes run only when given. A window not
mapped within --window-timeout seconds is reported as such (the process is killed) and the
other figures go on.
Needs Xvfb, xdotool and libX11.
"""
import argparse
import ctypes
import ctypes.util
import os
import shutil
import subprocess
import sys
import tempfile
import time

SCREEN = (1366, 768)
# Inside the main window at its first size: the tree's "Trial balance" row and the page area.
TRIAL_BALANCE_ROW = (140, 230)
PAGE_AREA = (280, 128, 515, 378)  # x, y, width, height
TICKS = os.sysconf("SC_CLK_TCK")


def run(command, **kw):
    return subprocess.run(command, check=True, capture_output=True, text=True, **kw).stdout


class Display:
    def __init__(self):
        # Xvfb picks a free display and writes its number.
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%d" % SCREEN + "x24",
             "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(write,))
        os.close(write)
        with os.fdopen(read) as number:
            self.number = ":" + number.readline().strip()
        if self.number == ":":
            raise SystemExit("Xvfb did not start")
        self.env = dict(os.environ, DISPLAY=self.number)
        self.connect()

    def close(self):
        self.server.terminate()
        self.server.wait()

    def window(self, pid):
        """The program's main window, once mapped: its id and position, else None."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid),
                                "--name", " - Norsalis$"], env=self.env,
                               capture_output=True, text=True).stdout.split()
        if not found:
            return None
        geometry = run(["xdotool", "getwindowgeometry", "--shell", found[0]], env=self.env)
        values = dict(line.split("=") for line in geometry.split())
        return found[0], int(values["X"]), int(values["Y"])

    def answer_notices(self, pid):
        """Closes the program's message boxes (a notice on the document, shown once it is
        read), which would take the click meant for the tree; whether there was one."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                               env=self.env, capture_output=True, text=True).stdout.split()
        answered = False
        for window in found:
            name = subprocess.run(["xdotool", "getwindowname", window], env=self.env,
                                  capture_output=True, text=True).stdout.strip()
            if name.endswith(" - Norsalis"):
                continue
            # No window manager: the box is given the focus, not activated.
            subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "Return"],
                           env=self.env, capture_output=True, timeout=10)
            answered = True
        return answered

    def connect(self):
        """The screen read straight from the server: a poll costs milliseconds, so that the
        moment a paint is seen is not late by a screenshot program's start."""
        self.xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.xlib.XOpenDisplay.restype = ctypes.c_void_p
        self.xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.xlib.XDefaultRootWindow.restype = ctypes.c_ulong
        self.xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.xlib.XGetImage.restype = ctypes.POINTER(XImage)
        self.xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                        ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                                        ctypes.c_ulong, ctypes.c_int]
        self.xlib.XFree.argtypes = [ctypes.c_void_p]
        self.xlib.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 4
        self.xlib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                                   ctypes.c_void_p]
        # A window may go between listing it and asking about it: that error is no fault of
        # ours, and Xlib's own handler would end the process.
        handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
        self.ignore_errors = handler(lambda display, event: 0)
        self.xlib.XSetErrorHandler.argtypes = [handler]
        self.xlib.XSetErrorHandler(self.ignore_errors)
        self.connection = self.xlib.XOpenDisplay(self.number.encode())
        if not self.connection:
            raise SystemExit("cannot read the screen of " + self.number)
        self.root = self.xlib.XDefaultRootWindow(self.connection)

    def mapped_windows(self):
        """The top-level windows on screen, read straight from the server."""
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.xlib.XQueryTree(self.connection, self.root, ctypes.byref(root),
                                    ctypes.byref(parent), ctypes.byref(children),
                                    ctypes.byref(count)):
            return frozenset()
        mapped = set()
        attributes = XWindowAttributes()
        for i in range(count.value):
            if (self.xlib.XGetWindowAttributes(self.connection, children[i],
                                               ctypes.byref(attributes))
                    and attributes.map_state == 2):  # IsViewable
                mapped.add(children[i])
        if children:
            self.xlib.XFree(children)
        return frozenset(mapped)

    def count(self, x, y, width, height, test):
        """Pixels of a part of the screen that pass test(red, green, blue)."""
        image = self.xlib.XGetImage(self.connection, self.root, x, y, width, height,
                                    0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            return 0
        shown = image.contents
        try:
            if shown.bits_per_pixel != 32 or shown.byte_order != 0:
                raise SystemExit("the screen is not 24-bit colour in 32-bit pixels")
            raw = ctypes.string_at(shown.data, shown.bytes_per_line * shown.height)
        finally:
            self.xlib.XFree(shown.data)
            self.xlib.XFree(image)
        found = 0
        for row in range(height):
            line = raw[row * shown.bytes_per_line:row * shown.bytes_per_line + width * 4]
            # Blue, green, red and a padding byte per pixel.
            found += sum(1 for b, g, r in zip(line[0::4], line[1::4], line[2::4]) if test(r, g, b))
        return found

    def title_pixels(self, x, y, width, height):
        """Pixels of the report's title colour (dark blue) in a part of the screen."""
        return self.count(x, y, width, height, lambda r, g, b: b > 100 and b - r > 60)

    def text_pixels(self, x, y, width, height):
        """Dark pixels: text drawn in a part of the screen."""
        return self.count(x, y, width, height, lambda r, g, b: max(r, g, b) < 80)


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, up to the pixel layout.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


class XWindowAttributes(ctypes.Structure):
    # Xlib's XWindowAttributes, whole: the server writes all of it.
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int),
                ("depth", ctypes.c_int), ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong),
                ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
                ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
                ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
                ("screen", ctypes.c_void_p)]


def descendants(pid):
    """The process and every process it started, still running."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
                children.setdefault(int(fields[1]), []).append(int(entry))
            except OSError:
                pass
    found, todo = [], [pid]
    while todo:
        current = todo.pop()
        found.append(current)
        todo.extend(children.get(current, []))
    return found


def cpu_seconds(pid, alone=False):
    """CPU time of the process, with its web processes unless alone."""
    total = 0
    for each in [pid] if alone else descendants(pid):
        try:
            with open("/proc/%d/stat" % each) as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            total += sum(int(v) for v in fields[11:15])
        except OSError:
            pass
    return total / TICKS


def peak_mb(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return -1


def processes_named(pid, prefix):
    """The process's running descendants whose name starts with the prefix."""
    count = 0
    for each in descendants(pid):
        try:
            with open("/proc/%d/comm" % each) as comm:
                count += comm.read().startswith(prefix)
        except OSError:
            pass
    return count


def web_processes(pid):
    return processes_named(pid, "WebKitWebProc")


def wait_for(test, seconds, step=0.02):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = test()
        if value:
            return value
        time.sleep(step)
    return None


def launch(program, document, display, home, trial_balance=True, settle=0.0, cache=None,
           window_timeout=600):
    """One cold launch: the figures of one run."""
    env = dict(display.env, HOME=home, LANG="en_US.UTF-8", LC_ALL="en_US.UTF-8",
               WEBKIT_DISABLE_COMPOSITING_MODE="1",
               XDG_CACHE_HOME=cache or os.path.join(home, ".cache"))
    start = time.monotonic()
    process = subprocess.Popen([program, document], env=env, cwd=home,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    figures = {}
    try:
        window = wait_for(lambda: display.window(process.pid), window_timeout, 0.01)
        if not window:
            raise RuntimeError("no window")
        figures["window_s"] = time.monotonic() - start
        if trial_balance:
            _, x, y = window
            row = (x + TRIAL_BALANCE_ROW[0], y + TRIAL_BALANCE_ROW[1])
            # The tree takes a click once its rows are drawn.
            wait_for(lambda: display.text_pixels(row[0] - 60, row[1] - 8, 160, 16) > 20, 600)
            time.sleep(settle)
            before = cpu_seconds(process.pid)
            before_alone = cpu_seconds(process.pid, True)
            area = (x + PAGE_AREA[0], y + PAGE_AREA[1], PAGE_AREA[2], PAGE_AREA[3])
            painted = False
            while not painted:
                # A window mapped from now on may be a notice that took the click.
                mapped_before = display.mapped_windows()
                display.answer_notices(process.pid)
                clicked = time.monotonic()
                subprocess.run(["xdotool", "mousemove", str(row[0]), str(row[1]), "click", "1"],
                               env=display.env)
                # A click lost while the window was busy, or taken by a notice shown meanwhile,
                # is given again.
                checked = [time.monotonic(), mapped_before]
                scanned = [time.monotonic()]

                def shown():
                    # GStreamer's plugin scanner, looked for every 0.1 s while the page is awaited.
                    if time.monotonic() - scanned[0] > 0.1:
                        scanned[0] = time.monotonic()
                        if processes_named(process.pid, "gst-plugin-scan"):
                            figures["scanner"] = True
                    # A notice is answered as soon as a window is mapped, as a user waiting for
                    # the report would; the search, which starts a process, is also made twice
                    # a second.
                    mapped = display.mapped_windows()
                    if mapped != checked[1] or time.monotonic() - checked[0] > 0.5:
                        checked[0], checked[1] = time.monotonic(), mapped
                        if display.answer_notices(process.pid):
                            return "notice"
                    return display.title_pixels(*area) > 100
                painted = wait_for(shown, 120, 0.0) is True
                if time.monotonic() - start > 900:
                    raise RuntimeError("the trial balance was not painted")
            figures["painted_s"] = time.monotonic() - start
            figures["click_to_paint_s"] = time.monotonic() - clicked
            figures["click_cpu_s"] = cpu_seconds(process.pid) - before
            figures["click_cpu_program_s"] = cpu_seconds(process.pid, True) - before_alone
            figures.setdefault("scanner", False)
        figures["webproc"] = web_processes(process.pid)
        figures["peak_mb"] = peak_mb(process.pid)
    finally:
        process.kill()
        process.wait()
    return figures


def xmllint(xml):
    start = time.monotonic()
    subprocess.run(["xmllint", "--noout", xml], check=True)
    return time.monotonic() - start


def median(values):
    values = sorted(values)
    return values[len(values) // 2]


def spread(values):
    """The median and the range of the values."""
    return "%.2f (%.2f-%.2f)" % (median(values), min(values), max(values))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--sizes", default=None,
                        help="entry counts (default 10000,30000,100000, none with --journals)")
    parser.add_argument("--journals", default="",
                        help="journal counts: N journals of one entry each beside one journal")
    parser.add_argument("--window-timeout", type=float, default=600)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--demo", action="store_true")
    parser.add_argument("--fresh-cache", action="store_true")
    args = parser.parse_args()
    if args.sizes is None:
        args.sizes = "" if args.journals else "10000,30000,100000"
    program = os.path.abspath(os.path.join(args.build, "bin", "vivovovorove"))
    generator = os.path.abspath(os.path.join(args.build, "tools", "bin", "velDocGen"))
    work = tempfile.mkdtemp(prefix="velLaunch-")
    display = Display()
    year = time.localtime().tm_year
    try:
        cache = None if args.fresh_cache else os.path.join(work, "cache")

        def start(document, **options):
            return launch(program, document, display, tempfile.mkdtemp(dir=work), cache=cache,
                          **options)

        empty = os.path.join(work, "empty.kadu")
        run([generator, "--entries", "0", "--year", str(year), empty])
        if cache:
            start(empty)  # fills the caches; not counted
        empty_window = median([start(empty, trial_balance=False)["window_s"]
                               for _ in range(args.runs)])
        print("empty document: window_s %.2f" % empty_window)
        if args.demo:
            demo = os.path.join(os.path.dirname(program), "examples", "Sahel-Negoce-2025.kadu")
            runs = [start(demo) for _ in range(args.runs)]
            print("demonstration: window_s %.2f (%.2fx the empty one), trial balance painted "
                  "%s s and %s s CPU (%s s in the program) after its click, %d web process(es), "
                  "plugin scanner seen meanwhile in %d of %d runs"
                  % (median([r["window_s"] for r in runs]),
                     median([r["window_s"] for r in runs]) / empty_window,
                     spread([r["click_to_paint_s"] for r in runs]),
                     spread([r["click_cpu_s"] for r in runs]),
                     spread([r["click_cpu_program_s"] for r in runs]), runs[0]["webproc"],
                     sum(r["scanner"] for r in runs), len(runs)))
            settled = [start(demo, settle=3.0)
                       for _ in range(args.runs)]
            print("demonstration, clicked after 3 s: trial balance painted %s s and %s s CPU "
                  "(%s s in the program) after its click, plugin scanner seen meanwhile in %d "
                  "of %d runs"
                  % (spread([r["click_to_paint_s"] for r in settled]),
                     spread([r["click_cpu_s"] for r in settled]),
                     spread([r["click_cpu_program_s"] for r in settled]),
                     sum(r["scanner"] for r in settled), len(settled)))
        for count in [int(s) for s in args.journals.split(",") if s]:
            many = os.path.join(work, "journals-%d.kadu" % count)
            one = os.path.join(work, "one-journal-%d.kadu" % count)
            for path, journals in ((many, count), (one, 1)):
                run([generator, "--seed", "17", "--entries", str(count), "--journals",
                     str(journals), "--year", str(year), path])
            windows = {many: [], one: []}
            peaks = {many: [], one: []}
            late = set()
            for _ in range(args.runs):
                for path in (one, many):
                    if path in late:
                        continue  # once is enough to wait for nothing
                    try:
                        figures = start(path, trial_balance=False,
                                        window_timeout=args.window_timeout)
                    except RuntimeError:
                        late.add(path)
                        continue
                    windows[path].append(figures["window_s"])
                    peaks[path].append(figures["peak_mb"])
            if not windows[many] or not windows[one]:
                shown = {path: "window_s %.2f" % median(windows[path]) if windows[path]
                         else "no window within %.0f s" % args.window_timeout
                         for path in (many, one)}
                print("%d journals of one entry: %s; one journal of %d entries: %s"
                      % (count, shown[many], count, shown[one]))
            else:
                print("%d journals of one entry: window_s %.2f, peak %.0f MB; one journal of %d "
                      "entries: window_s %.2f, peak %.0f MB; the journals add %.2f s"
                      % (count, median(windows[many]), median(peaks[many]), count,
                         median(windows[one]), median(peaks[one]),
                         median(windows[many]) - median(windows[one])))
            sys.stdout.flush()
            os.remove(many)
            os.remove(one)
        for size in [int(s) for s in args.sizes.split(",") if s]:
            kadu = os.path.join(work, "doc-%d.kadu" % size)
            xml = os.path.join(work, "doc-%d.xml" % size)
            run([generator, "--seed", "17", "--entries", str(size), "--year", str(year), kadu])
            run([generator, "--seed", "17", "--entries", str(size), "--year", str(year), xml])
            xml_bytes = os.path.getsize(xml)
            runs, lint = [], []
            for _ in range(args.runs):
                lint.append(xmllint(xml))
                runs.append(start(kadu))
            painted = median([r["painted_s"] for r in runs])
            peak = median([r["peak_mb"] for r in runs])
            print("%d entries (%.1f MB XML): window_s %.2f, painted_s %.2f = %.2fx xmllint "
                  "(%.2f s), click to paint %.2f s; over empty window + xmllint %.2fx; "
                  "peak %.0f MB = %.1fx the XML; %d web process(es)"
                  % (size, xml_bytes / 1e6, median([r["window_s"] for r in runs]), painted,
                     painted / median(lint), median(lint),
                     median([r["click_to_paint_s"] for r in runs]),
                     painted / (empty_window + median(lint)), peak,
                     peak * 1024 * 1024 / xml_bytes, runs[0]["webproc"]))
            sys.stdout.flush()
            os.remove(kadu)
            os.remove(xml)
    finally:
        display.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
