# The tests' cloud server: a library for the tests and cumulet-testserver for hand runs.
add_library(CumuletTestServer STATIC
  ${CMAKE_CURRENT_LIST_DIR}/support/CloudTestServer.h ${CMAKE_CURRENT_LIST_DIR}/support/CloudTestServer.cpp)
set_target_properties(CumuletTestServer PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_include_directories(CumuletTestServer PUBLIC ${CMAKE_CURRENT_LIST_DIR}/support)
target_link_libraries(CumuletTestServer PUBLIC CumuletProtocol Threads::Threads)

add_executable(cumulet-testserver ${CMAKE_CURRENT_LIST_DIR}/support/CloudTestServerMain.cpp)
set_target_properties(cumulet-testserver PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_link_libraries(cumulet-testserver PRIVATE CumuletTestServer)
