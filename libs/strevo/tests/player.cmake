# The exported playback interface as a caller uses it: port table, files, streams, snapshots.
tarvik_add_test(PortTableTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/PortTableTest.cpp LIBS Strevo)
tarvik_add_test(PlayerTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/PlayerTest.cpp LIBS Strevo StrevoRecordings)
tarvik_add_test(SoundPlayTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/SoundPlayTest.cpp LIBS Strevo StrevoRecordings)
tarvik_add_test(ConvertExportTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/ConvertExportTest.cpp LIBS Strevo StrevoRecordings)
