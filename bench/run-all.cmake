# run-all: the live grid, Strevo decode against ffmpeg, and model building in one go
# (bench/run-all, copied to build/bench/run-all). "cmake --build build --target bench-all"
# builds the three and runs them.
configure_file(${CMAKE_CURRENT_LIST_DIR}/run-all ${TARVIK_BENCH_DIR}/run-all COPYONLY)
add_custom_target(bench-all
  COMMAND ${CMAKE_COMMAND} -E env TARVIK_BENCH_DIR=${TARVIK_BENCH_DIR} ${TARVIK_BENCH_DIR}/run-all
  DEPENDS LiveBench strevo_decode ModelsBench devsim
  USES_TERMINAL)
