# Peak resident memory of fib[27] through quvex-cli eval and through the window's calculation
# sheet, each a whole process, and what the window keeps after running out of cells. Included
# from bench/CMakeLists.txt.
add_executable(bench_recursion ${CMAKE_CURRENT_LIST_DIR}/bench_recursion.cpp)
target_link_libraries(bench_recursion PRIVATE quvex_mainform benchmark::benchmark)
target_compile_definitions(bench_recursion PRIVATE QUVEX_CLI="$<TARGET_FILE:quvex-cli>")
add_dependencies(bench_recursion quvex-cli)
