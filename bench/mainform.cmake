# The desktop window with the example document: start-up to the first painted graph page,
# switching pages, a sheet line, resident memory. Included from bench/CMakeLists.txt.
add_executable(bench_mainform ${CMAKE_CURRENT_LIST_DIR}/bench_mainform.cpp)
target_link_libraries(bench_mainform PRIVATE quvex_mainform benchmark::benchmark)
target_compile_definitions(bench_mainform PRIVATE QUVEX_DEMO_DOCUMENT="${PROJECT_SOURCE_DIR}/data/demo.qvp")
