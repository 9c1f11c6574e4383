# The graph data form and the graph page in real widgets on the offscreen platform: the formula
# preview per key press, a slider step per 2D kind, playback of the example animation against its
# clock, an animated GIF through the GIF form, and resident memory over long playback and long
# slider use. Included from bench/CMakeLists.txt.
add_executable(bench_dataform ${CMAKE_CURRENT_LIST_DIR}/bench_dataform.cpp)
target_link_libraries(bench_dataform PRIVATE quvex_mainform benchmark::benchmark)
target_compile_definitions(bench_dataform PRIVATE QUVEX_DEMO_DOCUMENT="${PROJECT_SOURCE_DIR}/data/demo.qvp")
