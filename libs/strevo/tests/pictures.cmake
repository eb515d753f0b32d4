# Every picture, exactly: whole plays, seeks, ends and changes of size and codec against ffmpeg's
# decode of the same streams, and calls made from inside the callbacks.
tarvik_add_test(EveryPictureTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/EveryPictureTest.cpp
  LIBS Strevo StrevoRecordings TIMEOUT 900)
