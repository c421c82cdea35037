# cmake -DSOURCE_DIR=<tree> -DMANIFEST=<file> -P CheckLayerIncludes.cmake
#
# Fails when a file of a layer folder includes "<folder>/..." of a layer that
# the manifest does not allow it. Each manifest line is
# "<layer folder>=<folder>,<folder>,...": the layer itself and what it links.
cmake_minimum_required(VERSION 3.25)

file(STRINGS ${MANIFEST} lines)
set(folders "")
foreach(line ${lines})
  string(REGEX MATCH "^([^=]+)=(.*)$" _ "${line}")
  set(folder ${CMAKE_MATCH_1})
  string(REPLACE "," ";" allowed_${folder} "${CMAKE_MATCH_2}")
  list(APPEND folders ${folder})
endforeach()

# The layer an include path names: the longest layer folder it starts with.
function(layer_of path out)
  set(found "")
  foreach(folder ${folders})
    string(LENGTH "${folder}" length)
    string(LENGTH "${found}" found_length)
    string(FIND "${path}" "${folder}/" at)
    if(at EQUAL 0 AND length GREATER found_length)
      set(found ${folder})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(faults 0)
foreach(folder ${folders})
  file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h
       ${SOURCE_DIR}/${folder}/*.h.in)
  foreach(file ${files})
    file(RELATIVE_PATH relative ${SOURCE_DIR} ${file})
    # A file inside a nested layer folder belongs to that layer.
    layer_of("${relative}" owner)
    if(NOT owner STREQUAL folder)
      continue()
    endif()
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(include ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" header "${include}")
      layer_of("${header}" target)
      if(target AND NOT target IN_LIST allowed_${folder})
        message("${relative}: includes \"${header}\" of ${target}/, which ${folder}/ does not link")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) reach a layer above their own.")
endif()
message("Every layer includes only itself and the layers it links.")
