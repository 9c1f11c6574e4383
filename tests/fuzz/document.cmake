# libFuzzer targets of the document library. Include from tests/fuzz/CMakeLists.txt with
# QUVEX_FUZZ_FLAGS holding the sanitizer flags, e.g. "-fsanitize=fuzzer,address,undefined".
# The example documents in data/ (doc-*) make a good seed corpus:
#   fuzz_document -max_total_time=60 <corpus dir> ${CMAKE_SOURCE_DIR}/data
foreach(target fuzz_document fuzz_document_text)
  add_executable(${target} ${CMAKE_CURRENT_LIST_DIR}/${target}.cpp)
  target_link_libraries(${target} PRIVATE quvex_document)
  target_compile_options(${target} PRIVATE ${QUVEX_FUZZ_FLAGS})
  target_link_options(${target} PRIVATE ${QUVEX_FUZZ_FLAGS})
endforeach()
