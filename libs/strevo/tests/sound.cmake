# Sound output on OpenAL Soft, written to a wave file instead of a sound card.
tarvik_add_test(SoundOutputTest SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/SoundOutputTest.cpp
  LIBS StrevoInternal StrevoTestMedia)
