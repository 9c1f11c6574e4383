"""Times scikit-image's marching_cubes on the sampled fields of bench_isosurface.cpp, for
comparison in the same run. Arguments: pairs of a side count N and a file of N³ 32-bit floats
(x fastest, as the benchmark writes them), the grid spanning [-1.5, 1.5] on each axis. Prints
one line per field: N, the best time of one call in seconds, and the triangle count.
Run with the system interpreter (/usr/bin/python3), which has python3-skimage."""
import sys
import time

import numpy as np
from skimage import measure


def best_of(call, seconds=1.0, least=3):
    best = float("inf")
    start = time.perf_counter()
    runs = 0
    while runs < least or time.perf_counter() - start < seconds:
        t0 = time.perf_counter()
        call()
        best = min(best, time.perf_counter() - t0)
        runs += 1
    return best


def main():
    args = sys.argv[1:]
    for n, path in zip(args[0::2], args[1::2]):
        n = int(n)
        # Axis order (z, y, x): the array's last index is the benchmark's fastest one.
        volume = np.fromfile(path, dtype=np.float32).reshape(n, n, n)
        step = 3.0 / (n - 1)
        call = lambda: measure.marching_cubes(volume, level=0.0, spacing=(step, step, step))
        faces = call()[1]
        print(f"{n} {best_of(call):.9f} {len(faces)}")
        sys.stdout.flush()


if __name__ == "__main__":
    main()
