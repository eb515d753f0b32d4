# soak: a working day in rounds through the real program against devsim (16 live cells of
# 704x576 opened and closed, every configuration page, a recording played and stopped, a map and
# its alarm preview), printing resident memory and what holds it after each round.
#   xvfb-run -a -s '-screen 0 1600x900x24' build/bench/soak [--minutes M] [--rounds N] [--classes]
add_executable(SoakBench ${CMAKE_CURRENT_LIST_DIR}/soak.cpp)
target_link_libraries(SoakBench PRIVATE RoadKit)
set_target_properties(SoakBench PROPERTIES OUTPUT_NAME soak RUNTIME_OUTPUT_DIRECTORY ${TARVIK_BENCH_DIR})
add_dependencies(SoakBench devsim DefaultSkin Translations AlarmSounds)
