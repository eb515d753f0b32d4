# alarmflood: a recorder flooding the client with repeated and with distinct alarms at a given
# rate for a given time, through TulmoClient and the facade into the shown alarm list: the
# interface thread's longest stall, the alarms listed, merged and dropped, and the process's
# memory before, at the peak of and 30 s after each flood.
#   build/bench/alarmflood [--rate N] [--seconds S] [--only repeat|distinct]
add_executable(AlarmFloodBench ${CMAKE_CURRENT_LIST_DIR}/alarmflood.cpp)
target_link_libraries(AlarmFloodBench PRIVATE TarvikProgram)
set_target_properties(AlarmFloodBench PROPERTIES OUTPUT_NAME alarmflood RUNTIME_OUTPUT_DIRECTORY ${TARVIK_BENCH_DIR})
add_dependencies(AlarmFloodBench devsim)
