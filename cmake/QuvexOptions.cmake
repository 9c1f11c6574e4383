# Compile options shared by every target of the project. Targets link `quvex_options`
# instead of relying on global flags.
add_library(quvex_options INTERFACE)
target_compile_options(quvex_options INTERFACE -Wall -Wextra)
# NaN and infinity are part of the kernel's semantics: never let the compiler assume them away.
target_compile_options(quvex_options INTERFACE -fno-fast-math)
# Position-independent code for the graph module: nothing of ours is meant to be interposed, so
# calls between our functions stay direct and inlinable as in an executable.
target_compile_options(quvex_options INTERFACE -fno-semantic-interposition)
# GCC 12 reports "char" + std::string concatenations as overlapping copies when optimising
# (a known false positive of -Wrestrict in that release).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(quvex_options INTERFACE -Wno-restrict)
endif()

if(QUVEX_SANITIZE)
  target_compile_options(quvex_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(quvex_options INTERFACE -fsanitize=address,undefined)
endif()

# Fuzzing (clang): every library gets coverage instrumentation and the sanitizers; the fuzz
# programs themselves link the libFuzzer driver through QUVEX_FUZZ_FLAGS.
if(QUVEX_FUZZ)
  target_compile_options(quvex_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(quvex_options INTERFACE -fsanitize=address,undefined)
  set(QUVEX_FUZZ_FLAGS -fsanitize=fuzzer)
endif()
