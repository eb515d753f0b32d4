# The exchange with the test server on 127.0.0.1; the silent-second cases are labelled slow.
tarvik_add_test(ServerExchangeTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/ServerExchangeTest.cpp
                ${CMAKE_CURRENT_LIST_DIR}/CloudExchangeFixture.h LIBS CumuletInternal CumuletTestServer)
tarvik_add_test(ServerSilenceTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/ServerSilenceTest.cpp
                ${CMAKE_CURRENT_LIST_DIR}/CloudExchangeFixture.h LIBS CumuletInternal CumuletTestServer
                LABELS slow)
