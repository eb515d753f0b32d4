# Program catalogues: translations/<Language>.ts, brought up to date with the texts of the
# program's sources in the build tree (lupdate) and compiled into the application folder
# (lrelease); the toolkit's own catalogue of the same language from Debian's qttranslations.
# Each language may be installed under further names (aliases) that the program looks for:
# "Local/language" defaults to the system locale's name, which is "C" under LC_ALL=C.UTF-8.
set(TARVIK_LANGUAGES "English=en:C" CACHE STRING "Language=toolkit code:aliases, separated by ;")
set(TARVIK_QT_TRANSLATIONS_DIR /usr/share/qt5/translations CACHE PATH "The toolkit's catalogues")

# tarvik_parse_language(<entry> <lang var> <toolkit code var> <aliases var>)
macro(tarvik_parse_language entry lang_var code_var aliases_var)
  string(REPLACE "=" ";" _parts ${entry})
  list(GET _parts 0 ${lang_var})
  list(GET _parts 1 _codes)
  string(REPLACE ":" ";" _codes ${_codes})
  list(GET _codes 0 ${code_var})
  list(SUBLIST _codes 1 -1 ${aliases_var})
endmacro()

find_program(TARVIK_LUPDATE NAMES lupdate-qt5 lupdate REQUIRED)
find_program(TARVIK_LRELEASE NAMES lrelease-qt5 lrelease REQUIRED)
find_program(TARVIK_LCONVERT NAMES lconvert-qt5 lconvert REQUIRED)

set(tr_globs)
foreach(dir core facade widgets VideoWnd playback devices devconfig client logs E-Map decoder shell app)
  foreach(ext cpp h ui)
    list(APPEND tr_globs ${PROJECT_SOURCE_DIR}/${dir}/*.${ext})
  endforeach()
endforeach()
file(GLOB_RECURSE tr_sources CONFIGURE_DEPENDS ${tr_globs})
list(FILTER tr_sources EXCLUDE REGEX "/tests/|/core/skin/")
list(JOIN tr_sources "\n" tr_list)
set(tr_list_file ${CMAKE_BINARY_DIR}/translations/sources.lst)
# Rewritten only when the list changes, or the program's code generation runs again at every configure.
file(CONFIGURE OUTPUT ${tr_list_file} CONTENT "${tr_list}\n" @ONLY)

set(tr_dir ${TARVIK_BIN_DIR}/translations)
set(tr_outputs)
foreach(entry ${TARVIK_LANGUAGES})
  tarvik_parse_language(${entry} lang qtcode aliases)

  set(ts_src ${PROJECT_SOURCE_DIR}/translations/${lang}.ts)
  set(ts_work ${CMAKE_BINARY_DIR}/translations/${lang}.ts)
  set(qt_inputs)
  foreach(module qtbase qtmultimedia)
    if(EXISTS ${TARVIK_QT_TRANSLATIONS_DIR}/${module}_${qtcode}.qm)
      list(APPEND qt_inputs ${TARVIK_QT_TRANSLATIONS_DIR}/${module}_${qtcode}.qm)
    endif()
  endforeach()
  set(outs ${tr_dir}/${lang}.qm ${tr_dir}/${lang}_Qt.qm)
  set(alias_cmds)
  foreach(alias ${aliases})
    list(APPEND outs ${tr_dir}/${alias}.qm ${tr_dir}/${alias}_Qt.qm)
    list(APPEND alias_cmds
      COMMAND ${CMAKE_COMMAND} -E copy ${tr_dir}/${lang}.qm ${tr_dir}/${alias}.qm
      COMMAND ${CMAKE_COMMAND} -E copy ${tr_dir}/${lang}_Qt.qm ${tr_dir}/${alias}_Qt.qm)
  endforeach()
  add_custom_command(OUTPUT ${outs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${tr_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${ts_src} ${ts_work}
    COMMAND ${TARVIK_LUPDATE} -silent -locations none @${tr_list_file} -ts ${ts_work}
    COMMAND ${TARVIK_LRELEASE} -silent ${ts_work} -qm ${tr_dir}/${lang}.qm
    COMMAND ${TARVIK_LCONVERT} -o ${tr_dir}/${lang}_Qt.qm ${qt_inputs}
    ${alias_cmds}
    DEPENDS ${ts_src} ${tr_list_file} ${tr_sources}
    COMMENT "Translation catalogues for ${lang}"
    VERBATIM)
  list(APPEND tr_outputs ${outs})
endforeach()
add_custom_target(Translations ALL DEPENDS ${tr_outputs})
