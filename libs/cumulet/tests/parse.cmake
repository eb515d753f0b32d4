# The reply readers on replies cut inside a character, with the sanitizers over the library's own
# sources (those of a library linked in would go unchecked).
file(GLOB CUMULET_PARSE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../src/*.cpp)
tarvik_add_test(CloudReplyParseTest SANITIZE
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CloudReplyParseTest.cpp ${CUMULET_PARSE_SOURCES}
  LIBS TarvikXmlParse PkgConfig::CUMULET_TINYXML)
target_include_directories(CloudReplyParseTest PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../src
                                                       ${CMAKE_CURRENT_LIST_DIR}/../include)
