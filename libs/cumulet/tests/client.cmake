# The exported interface, through libCumulet itself, against the test server on 127.0.0.1.
set(CUMULET_CLIENT_TEST_LIBS Cumulet CumuletTestServer)
tarvik_add_test(CloudRequestTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/CloudRequestTest.cpp
                ${CMAKE_CURRENT_LIST_DIR}/CloudClientFixture.h LIBS ${CUMULET_CLIENT_TEST_LIBS})
tarvik_add_test(CloudReplyTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/CloudReplyTest.cpp
                ${CMAKE_CURRENT_LIST_DIR}/CloudClientFixture.h LIBS ${CUMULET_CLIENT_TEST_LIBS})
tarvik_add_test(CloudClientInterfaceTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/CloudClientInterfaceTest.cpp
                ${CMAKE_CURRENT_LIST_DIR}/CloudClientFixture.h LIBS ${CUMULET_CLIENT_TEST_LIBS} ${CMAKE_DL_LIBS})
# A process that never calls Init.
tarvik_add_test(CloudClientBeforeInitTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/CloudClientBeforeInitTest.cpp
                ${CMAKE_CURRENT_LIST_DIR}/CloudClientFixture.h LIBS ${CUMULET_CLIENT_TEST_LIBS})
tarvik_add_test(CloudOperationSilenceTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/CloudOperationSilenceTest.cpp
                ${CMAKE_CURRENT_LIST_DIR}/CloudClientFixture.h LIBS ${CUMULET_CLIENT_TEST_LIBS} LABELS slow)
