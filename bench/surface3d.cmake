# The 3D surface whole processes (quvex-cli, gnuplot's splot with pm3d, Matplotlib's
# plot_surface; the peers skipped when missing).
# Included from bench/CMakeLists.txt.
add_executable(bench_surface3d ${CMAKE_CURRENT_LIST_DIR}/bench_surface3d.cpp)
target_link_libraries(bench_surface3d PRIVATE benchmark::benchmark)
target_compile_definitions(bench_surface3d PRIVATE QUVEX_CLI="$<TARGET_FILE:quvex-cli>")
add_dependencies(bench_surface3d quvex-cli)

# The least an OpenGL picture costs (quvex-cli's context, one triangle), timed by bench_surface3d
# beside the plots.
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
add_executable(floor_gl ${CMAKE_CURRENT_LIST_DIR}/floor_gl.cpp)
target_link_libraries(floor_gl PRIVATE quvex_glsurfaceless OpenGL::GL OpenGL::EGL)
target_compile_definitions(bench_surface3d PRIVATE FLOOR_GL="$<TARGET_FILE:floor_gl>")
add_dependencies(bench_surface3d floor_gl)
