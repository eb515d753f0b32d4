# Display stage, callbacks, colour adjustment and BMP conversion, linked for tests.
add_library(StrevoDisplay STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/src/CCallback.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/CColorAdjust.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/CDisplay.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/CBmpConverter.cpp)
set_target_properties(StrevoDisplay PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_include_directories(StrevoDisplay PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR}/include)
target_link_libraries(StrevoDisplay PUBLIC StrevoSound)

tarvik_add_test(DisplayStageTest SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/DisplayStageTest.cpp LIBS StrevoDisplay)
tarvik_add_test(BmpConvertTest SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/BmpConvertTest.cpp
  LIBS StrevoDisplay StrevoTestMedia)
