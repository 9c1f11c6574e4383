# Whole processes from the outside: quvex-cli's start-up for evaluation and for one plot, against
# a process that loads nothing and gnuplot drawing the same function (gnuplot-nox, skipped when
# missing). Included from bench/CMakeLists.txt.
add_executable(bench_startup ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp)
target_link_libraries(bench_startup PRIVATE quvex_options benchmark::benchmark)
target_compile_definitions(bench_startup PRIVATE QUVEX_CLI="$<TARGET_FILE:quvex-cli>")
add_dependencies(bench_startup quvex-cli)

# The least a toolkit picture costs, timed by bench_startup beside the plot.
add_executable(floor_toolkit ${CMAKE_CURRENT_LIST_DIR}/floor_toolkit.cpp)
target_link_libraries(floor_toolkit PRIVATE Qt6::Gui)
target_compile_definitions(bench_startup PRIVATE FLOOR_TOOLKIT="$<TARGET_FILE:floor_toolkit>")
add_dependencies(bench_startup floor_toolkit)
