# alarmflood: a recorder raising alarms at a given rate for a given time, through TulmoClient and
# the facade into the alarm list: the interface thread's longest stall, the alarms delivered and
# merged, and the process's memory before, at the end of and after the flood.
#   build/bench/alarmflood [--rate N] [--seconds S]
add_executable(AlarmFloodBench ${CMAKE_CURRENT_LIST_DIR}/alarmflood.cpp)
target_link_libraries(AlarmFloodBench PRIVATE TarvikProgram)
set_target_properties(AlarmFloodBench PROPERTIES OUTPUT_NAME alarmflood RUNTIME_OUTPUT_DIRECTORY ${TARVIK_BENCH_DIR})
add_dependencies(AlarmFloodBench devsim)
