# Sound output on OpenAL Soft, written to a wave file instead of a sound card.
add_library(StrevoSound STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/src/COpenALContext.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/CAudioPlayer.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/CRenderManager.cpp)
set_target_properties(StrevoSound PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_include_directories(StrevoSound PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src ${OPENAL_INCLUDE_DIR})
target_link_libraries(StrevoSound PUBLIC ${OPENAL_LIBRARY} Threads::Threads)

tarvik_add_test(SoundOutputTest SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/SoundOutputTest.cpp
  LIBS StrevoSound StrevoDecoders StrevoTestMedia)
