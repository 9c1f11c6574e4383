"""Times gnuplot and Matplotlib on the representative plots of bench_plot.cpp, for comparison
in the same run. Each plot is drawn into a 400 x 300 PNG with the same sample counts as the
program under test: the points of a curve, the nodes or arrows per side of a grid, the levels of
a contour plot.

Usage: plot_peers.py ROUNDS NAME=SAMPLES:LEVELS ...
Prints one line per peer and case: "<peer>/<case> <best seconds>".

gnuplot runs as one long-lived process fed through its standard input (pngcairo terminal); a
plot is timed from sending its commands until gnuplot reports back after closing the file.
Matplotlib runs in this process (Agg) and draws into a new figure saved to memory; the function
is sampled with numpy inside the timing, as the program under test samples inside its own.
Both loop over all plots ROUNDS times and keep the best time of each: the machine is shared,
and the best run is the one least disturbed by others.

Run with the system interpreter (/usr/bin/python3), which has python3-matplotlib."""
import io
import os
import shutil
import subprocess
import sys
import tempfile
import time

import numpy as np

WIDTH, HEIGHT = 400, 300


# --- the cases: the same functions and ranges as bench_plot.cpp ------------------------------

def grid(n, lo, hi):
    x = np.linspace(lo, hi, n)
    return np.meshgrid(x, x)


def mpl_explicit(ax, n, levels):
    x = np.linspace(-5, 5, n)
    ax.plot(x, np.sin(x) + np.sin(3 * x) / 3, color="red")
    ax.set_xlim(-5, 5)


def mpl_parametric(ax, n, levels):
    t = np.linspace(0, 2 * np.pi, n)
    ax.plot(np.sin(3 * t), np.cos(2 * t), color="red")


def mpl_polar(ax, n, levels):
    t = np.linspace(0, 2 * np.pi, n)
    r = 1 + np.cos(5 * t) / 2
    ax.plot(r * np.cos(t), r * np.sin(t), color="red")


def mpl_implicit(ax, n, levels):
    x, y = grid(n, -5, 5)
    ax.contour(x, y, x ** 2 / 16 + y ** 2 / 9 + np.sin(x * y) / 3 - 1, levels=[0], colors="red")


def mpl_contour(ax, n, levels):
    x, y = grid(n, -1, 1)
    z = np.sin(3 * x) * np.cos(2 * y) + x * y
    ax.contourf(x, y, z, levels=np.linspace(z.min(), z.max(), levels + 1), cmap="gray")


def mpl_region(ax, n, levels):
    x, y = grid(n, -5, 5)
    z = np.sin(x) + np.cos(y) - 0.5
    ax.contourf(x, y, z, levels=[0, np.inf], colors="none", hatches=["////"])
    ax.contour(x, y, z, levels=[0], colors="red")


def mpl_field(ax, n, levels):
    # Arrows at the field sampler's points: half a spacing inside the minimum edges.
    d = 10 / (n - 1)
    x, y = np.meshgrid(-5 + (np.arange(n) + 0.5) * d, -5 + (np.arange(n) + 0.5) * d)
    ax.quiver(x, y, np.sin(y), np.cos(x), color="red")


def mpl_density(ax, n, levels):
    from matplotlib.colors import LinearSegmentedColormap
    x, y = grid(n, -1, 1)
    z = np.sin(3 * x) * np.cos(3 * y)
    cmap = LinearSegmentedColormap.from_list("red_yellow", ["red", "yellow"])
    ax.imshow(z, extent=(-1, 1, -1, 1), origin="lower", cmap=cmap, interpolation="nearest",
              aspect="auto")


def gp_explicit(n, levels):
    return f"""set samples {n}
set xrange [-5:5]
plot sin(x) + sin(3*x)/3 lc rgb 'red' notitle"""


def gp_parametric(n, levels):
    return f"""set parametric
set trange [0:2*pi]
set samples {n}
plot sin(3*t), cos(2*t) lc rgb 'red' notitle"""


def gp_polar(n, levels):
    return f"""set polar
set trange [0:2*pi]
set samples {n}
plot 1 + cos(5*t)/2 lc rgb 'red' notitle"""


def gp_grid(n, lo, hi):
    # Functions of x and y are sampled over xrange and yrange, the grid of '++' over urange
    # and vrange.
    return f"""set samples {n}, {n}
set isosamples {n}, {n}
set xrange [{lo}:{hi}]
set yrange [{lo}:{hi}]
set urange [{lo}:{hi}]
set vrange [{lo}:{hi}]"""


def gp_implicit(n, levels):
    return gp_grid(n, -5, 5) + """
set view map
unset surface
set contour base
set cntrparam levels discrete 0
splot x**2/16 + y**2/9 + sin(x*y)/3 - 1 lc rgb 'red' notitle"""


def gp_contour(n, levels):
    return gp_grid(n, -1, 1) + f"""
set pm3d map
set palette gray maxcolors {levels}
set autoscale cbfix
unset colorbox
splot sin(3*x)*cos(2*y) + x*y with pm3d notitle"""


def gp_region(n, levels):
    return gp_grid(n, -5, 5) + """
set palette defined (0 'red', 1 'red')
set cbrange [0:1]
unset colorbox
plot '++' using 1:2:(sin($1) + cos($2) > 0.5 ? 1 : NaN) with image notitle"""


def gp_field(n, levels):
    # The field sampler's points and scale (the largest component is 1 in both directions).
    d = 10 / (n - 1)
    s = 0.9 * d
    lo, hi = -5 + 0.5 * d, 5 + 0.5 * d
    return gp_grid(n, -5, 5) + f"""
set urange [{lo}:{hi}]
set vrange [{lo}:{hi}]
plot '++' using ($1-{s/2}*sin($2)):($2-{s/2}*cos($1)):({s}*sin($2)):({s}*cos($1)) \
with vectors lc rgb 'red' notitle"""


def gp_density(n, levels):
    return gp_grid(n, -1, 1) + """
set palette defined (0 'red', 1 'yellow')
unset colorbox
plot '++' using 1:2:(sin(3*$1)*cos(3*$2)) with image notitle"""


CASES = {
    "explicit": (mpl_explicit, gp_explicit),
    "parametric": (mpl_parametric, gp_parametric),
    "polar": (mpl_polar, gp_polar),
    "implicit": (mpl_implicit, gp_implicit),
    "contour": (mpl_contour, gp_contour),
    "region": (mpl_region, gp_region),
    "field": (mpl_field, gp_field),
    "density": (mpl_density, gp_density),
}


# --- the peers --------------------------------------------------------------------------------

class Gnuplot:
    """One gnuplot process for the whole run; a plot is a block of commands ending with a
    print that gnuplot answers on its standard error once the PNG file is closed."""

    def __init__(self, folder):
        self.folder = folder
        self.proc = subprocess.Popen(["gnuplot"], stdin=subprocess.PIPE, stderr=subprocess.PIPE,
                                     stdout=subprocess.DEVNULL, text=True, bufsize=1)
        self.send(f"set terminal pngcairo size {WIDTH},{HEIGHT}\n")

    def send(self, commands):
        self.proc.stdin.write(commands + "\nprint 'plot-done'\n")
        self.proc.stdin.flush()
        for line in self.proc.stderr:
            if line.strip() == "plot-done":
                return
            if line.strip():
                raise RuntimeError(f"gnuplot: {line.strip()}")
        raise RuntimeError("gnuplot ended")

    def plot(self, name, n, levels):
        path = os.path.join(self.folder, name + ".png")
        commands = f"reset\nset output '{path}'\n{CASES[name][1](n, levels)}\nset output"
        start = time.perf_counter()
        self.send(commands)
        return time.perf_counter() - start

    def close(self):
        self.proc.stdin.close()
        self.proc.wait()


class Matplotlib:
    def __init__(self, folder):
        self.folder = folder
        import matplotlib
        matplotlib.use("Agg")
        from matplotlib.figure import Figure
        self.Figure = Figure

    def plot(self, name, n, levels):
        start = time.perf_counter()
        fig = self.Figure(figsize=(WIDTH / 100, HEIGHT / 100), dpi=100)
        CASES[name][0](fig.add_subplot(), n, levels)
        png = io.BytesIO()
        fig.savefig(png, format="png")
        seconds = time.perf_counter() - start
        with open(os.path.join(self.folder, name + ".mpl.png"), "wb") as f:
            f.write(png.getvalue())
        return seconds


def main():
    rounds = int(sys.argv[1])
    plots = []
    for arg in sys.argv[2:]:
        name, sizes = arg.split("=")
        samples, levels = (int(v) for v in sizes.split(":"))
        plots.append((name, samples, levels))
    folder = tempfile.mkdtemp(prefix="quvex-plot-peers-")
    peers = {}
    if shutil.which("gnuplot"):
        peers["gnuplot"] = Gnuplot(folder)
    try:
        peers["matplotlib"] = Matplotlib(folder)
    except ImportError:
        pass
    try:
        best = {}
        for _ in range(rounds):
            for peer_name, peer in peers.items():
                for name, samples, levels in plots:
                    key = f"{peer_name}/{name}"
                    best[key] = min(best.get(key, float("inf")), peer.plot(name, samples, levels))
        for key, seconds in best.items():
            print(f"{key} {seconds:.9f}")
    finally:
        if "gnuplot" in peers:
            peers["gnuplot"].close()
        if os.environ.get("QUVEX_KEEP_PEER_PLOTS"):
            print(f"# gnuplot plots kept in {folder}", file=sys.stderr)
        else:
            shutil.rmtree(folder)


if __name__ == "__main__":
    main()
