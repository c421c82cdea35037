# cmake -DSOURCE_DIR=<tree> -DFOLDERS=<folder;folder;...> -P CheckZoneNames.cmake
#
# Fails when program code builds a QTimeZone from anything but a Qt constant
# or a number of seconds: Qt opens a zone name as a path below its zone
# folder (so "../" leaves it, and a FIFO hangs the reader) and reads any
# all-letter name as UTC, so every name from a file, a server or the store
# goes through TimeZones::fromName, the one place that builds zones from text.
cmake_minimum_required(VERSION 3.25)

set(faults 0)
foreach(folder ${FOLDERS})
  file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  foreach(file ${files})
    file(RELATIVE_PATH relative ${SOURCE_DIR} ${file})
    if(relative STREQUAL "model/TimeZones.cpp")
      continue()
    endif()
    file(READ ${file} content)
    # A construction, or a declaration of a function that returns a zone:
    # the words up to the first closing bracket after "QTimeZone".
    string(REGEX MATCHALL "QTimeZone[ \t]*[A-Za-z_0-9]*[ \t]*[({][^)}]*" uses "${content}")
    foreach(use ${uses})
      string(REGEX REPLACE "^QTimeZone[ \t]*[A-Za-z_0-9]*[ \t]*[({]" "" arguments "${use}")
      string(STRIP "${arguments}" arguments)
      # Nothing, a Qt constant, a literal offset, or a parameter list.
      if(arguments STREQUAL ""
         OR arguments MATCHES "^(QTimeZone|Qt)::[A-Za-z_]+$"
         OR arguments MATCHES "^-?[0-9]+$"
         OR arguments MATCHES "^(const[ \t\n]+)?[A-Za-z_][A-Za-z_0-9:]*(<[^>]*>)?[ \t\n]*[&*]+[ \t\n]*[A-Za-z_]")
        continue()
      endif()
      message("${relative}: builds a QTimeZone from \"${arguments}\"; use TimeZones::fromName")
      math(EXPR faults "${faults} + 1")
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} zone(s) built from text outside TimeZones::fromName.")
endif()
message("Every zone built from text goes through TimeZones::fromName.")
