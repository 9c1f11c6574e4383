# Whole 2D plots through the graph manager, built and rendered to PNG, against gnuplot and
# Matplotlib (gnuplot-nox and python3-matplotlib of the system interpreter, run by
# plot_peers.py in the same run); and the slider response of every 2D kind. Included from
# bench/CMakeLists.txt.
add_executable(bench_plot ${CMAKE_CURRENT_LIST_DIR}/bench_plot.cpp)
target_link_libraries(bench_plot PRIVATE quvex_plot benchmark::benchmark)
target_compile_definitions(bench_plot PRIVATE
  QUVEX_PLOT_PEER="${CMAKE_CURRENT_LIST_DIR}/plot_peers.py")
