# The handshake transform and the server's check. The transform is built into the test with the
# undefined-behaviour sanitizer: its arithmetic must wrap without one undefined step.
set(CUMULET_SRC ${CMAKE_CURRENT_LIST_DIR}/../src)
tarvik_add_test(HandshakeTransformTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/HandshakeTransformTest.cpp
                ${CUMULET_SRC}/CEncryptPro.cpp ${CUMULET_SRC}/CloudRecords.cpp)
target_include_directories(HandshakeTransformTest PRIVATE ${CUMULET_SRC})
target_compile_options(HandshakeTransformTest PRIVATE -fsanitize=undefined -fno-sanitize-recover=undefined)
target_link_options(HandshakeTransformTest PRIVATE -fsanitize=undefined)
