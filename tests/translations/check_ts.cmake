# The English file is complete: lupdate, run as the update_translations
# target runs it but into a copy, leaves no entry unfinished and changes
# nothing, and the committed file holds no obsolete or vanished entry.
# -D TS=the committed .ts  PROJECT_IN=the lupdate project's description
# GENERATOR=Qt's GenerateLUpdateProject.cmake  LUPDATE=lupdate  WORK=a folder
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(copy ${WORK}/kvorinta_en.ts)
file(COPY_FILE ${TS} ${copy})
execute_process(COMMAND ${CMAKE_COMMAND} -DIN_FILE=${PROJECT_IN} -DOUT_FILE=${WORK}/project.json
                        -P ${GENERATOR}
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the lupdate project could not be made")
endif()
file(READ ${WORK}/project.json project)
string(REPLACE "\"${TS}\"" "\"${copy}\"" project "${project}")
file(WRITE ${WORK}/project.json "${project}")
execute_process(COMMAND ${LUPDATE} -project ${WORK}/project.json -no-obsolete -locations none
                RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(failed)
  message(FATAL_ERROR "lupdate failed: ${said}")
endif()

set(faults "")
file(READ ${TS} committed)
foreach(kind obsolete vanished)
  string(REGEX MATCHALL "type=\"${kind}\"" found "${committed}")
  list(LENGTH found n)
  if(n GREATER 0)
    string(APPEND faults "${n} ${kind} entries in the committed file\n")
  endif()
endforeach()
file(READ ${copy} updated)
string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"unfinished\"" open "${updated}")
list(LENGTH open n)
if(n GREATER 0)
  string(APPEND faults "${n} entries without an English translation, such as:\n")
  list(SUBLIST open 0 10 some)
  foreach(entry IN LISTS some)
    string(REGEX REPLACE "[ \n]*<translation.*" "" entry "${entry}")
    string(APPEND faults "  ${entry}\n")
  endforeach()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${TS} ${copy} RESULT_VARIABLE differs)
if(differs)
  string(APPEND faults "the committed file is not what lupdate makes of the sources: "
                       "run `cmake --build build --target update_translations`\n")
endif()
if(faults)
  message(FATAL_ERROR "${TS}:\n${faults}")
endif()
