# hostilesearch: one host answering the LAN search for a known device from 1, 10 and 500 UDP source
# ports, each answer placing the device at a port of its own there (relayed to an impostor with its
# own key and account), while the client searches back to back with the automatic address
# correction on: per device kind (no pin, pinned and logged out, pinned and logged in) the login
# proofs the impostor got, the client-log records and refused-move messages, and the connection
# attempts to the impostor and to the device's stored place, over a fixed time.
#   build/bench/hostilesearch [--seconds S] [--search-ms MS] [--ports 1,10,500] [--only unpinned|pinned-out|pinned-in]
add_executable(HostileSearchBench ${CMAKE_CURRENT_LIST_DIR}/hostilesearch.cpp)
target_link_libraries(HostileSearchBench PRIVATE TulmoTestKit Qt5::Sql)
set_target_properties(HostileSearchBench PROPERTIES OUTPUT_NAME hostilesearch RUNTIME_OUTPUT_DIRECTORY ${TARVIK_BENCH_DIR})
add_dependencies(HostileSearchBench devsim)
