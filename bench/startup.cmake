# Whole processes from the outside: quvex-cli's start-up for evaluation and for one plot, against
# a process that loads nothing and gnuplot drawing the same function (gnuplot-nox, skipped when
# missing). Included from bench/CMakeLists.txt.
add_executable(bench_startup ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp)
target_link_libraries(bench_startup PRIVATE quvex_options benchmark::benchmark)
target_compile_definitions(bench_startup PRIVATE QUVEX_CLI="$<TARGET_FILE:quvex-cli>")
add_dependencies(bench_startup quvex-cli)
