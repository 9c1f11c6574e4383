# Marching cubes against scikit-image's marching_cubes (python3-skimage of the system
# interpreter, run by iso_peer.py in the same run), and whole implicit-surface plots of
# quvex-cli against Matplotlib's plot_trisurf. Included from bench/CMakeLists.txt.
add_executable(bench_isosurface ${CMAKE_CURRENT_LIST_DIR}/bench_isosurface.cpp)
target_link_libraries(bench_isosurface PRIVATE quvex_graph3d benchmark::benchmark)
target_compile_definitions(bench_isosurface PRIVATE
  QUVEX_ISO_PEER="${CMAKE_CURRENT_LIST_DIR}/iso_peer.py" QUVEX_CLI="$<TARGET_FILE:quvex-cli>")
add_dependencies(bench_isosurface quvex-cli)
