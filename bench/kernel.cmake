# Kernel benchmarks: numeric sampling against native lambdas and muparser (libmuparser-dev, a
# benchmark-only baseline), parsing, printing, collection, evaluation, D, Table, Mandelbrot.
find_package(PkgConfig REQUIRED)
pkg_check_modules(MUPARSER REQUIRED IMPORTED_TARGET muparser)
add_executable(bench_kernel ${CMAKE_CURRENT_LIST_DIR}/bench_kernel.cpp)
target_link_libraries(bench_kernel PRIVATE quvex_kernel benchmark::benchmark PkgConfig::MUPARSER)
