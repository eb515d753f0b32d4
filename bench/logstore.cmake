# logstore: the time one writeLog call takes on a callback thread while the writer inserts
# 100,000 records (median, 99th percentile), records written per second, and the time of one page
# query on the interface thread over tables of 10,000, 100,000 and 500,000 rows, in milliseconds.
#   build/bench/logstore [--records N]
add_executable(LogStoreBench ${CMAKE_CURRENT_LIST_DIR}/logstore.cpp)
target_link_libraries(LogStoreBench PRIVATE TarvikProgram)
set_target_properties(LogStoreBench PROPERTIES OUTPUT_NAME logstore RUNTIME_OUTPUT_DIRECTORY ${TARVIK_BENCH_DIR})
