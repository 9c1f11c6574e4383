"""Times contourpy on the grids and levels of bench_contour.cpp, for comparison in the same
run. Prints one line per case: the case name and the best time of one call in seconds.
Run with the system interpreter (/usr/bin/python3), which has python3-contourpy."""
import sys
import time

import contourpy
import numpy as np

LEVELS = [-0.9 + 0.2 * k for k in range(10)]


def surface(n):
    # Same surface and extent as the benchmark's grids; rows are y, columns x.
    x = np.linspace(-2.0, 2.0, n)
    y = np.linspace(-2.0, 2.0, n)
    xx, yy = np.meshgrid(x, y)
    return x, y, np.sin(3 * xx) * np.cos(4 * yy) + 0.3 * np.sin(5 * (xx + yy))


def best_of(call, seconds=1.0):
    best = float("inf")
    start = time.perf_counter()
    while time.perf_counter() - start < seconds:
        t0 = time.perf_counter()
        call()
        best = min(best, time.perf_counter() - t0)
    return best


def main():
    for n in (int(a) for a in sys.argv[1:]):
        x, y, z = surface(n)
        lines = contourpy.contour_generator(
            x, y, z, name="serial", line_type=contourpy.LineType.ChunkCombinedOffset)
        filled = contourpy.contour_generator(
            x, y, z, name="serial", fill_type=contourpy.FillType.ChunkCombinedOffsetOffset)
        t = best_of(lambda: [lines.lines(level) for level in LEVELS])
        print(f"lines/{n} {t:.9f}")
        bands = list(zip(LEVELS[:-1], LEVELS[1:]))
        t = best_of(lambda: [filled.filled(lo, hi) for lo, hi in bands])
        print(f"filled/{n} {t:.9f}")
        sys.stdout.flush()


if __name__ == "__main__":
    main()
