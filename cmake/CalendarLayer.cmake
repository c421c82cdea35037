# calendar_layer(<name> [DEPS <layer targets>] [LIBS <other libraries>])
#
# Builds every .cpp/.h below the current folder (but main.cpp) into the static
# library calendar_<name>. Headers are reached as "<folder>/<Header>.h" through a
# per-layer include root that holds only a link to this folder, so a layer can
# include exactly the layers it links and nothing above them.
function(calendar_layer name)
  cmake_parse_arguments(L "" "" "DEPS;LIBS" ${ARGN})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")

  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  endif()

  set(target calendar_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    # Ninja does not rerun moc for a header that joins the folder (a pull, a
    # rebase): when the globbed list changes, drop moc's stamp so it runs again.
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
    set(old_list "")
    if(EXISTS ${list_file})
      file(READ ${list_file} old_list)
    endif()
    if(NOT old_list STREQUAL "${sources}")
      file(WRITE ${list_file} "${sources}")
      file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    endif()
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${L_DEPS} ${L_LIBS})
  else()
    # A layer without code yet still takes part in the graph.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE ${L_DEPS} ${L_LIBS})
  endif()
  set_property(GLOBAL APPEND PROPERTY CALENDAR_LAYERS ${name})
  set_property(GLOBAL PROPERTY CALENDAR_LAYER_DIR_${name} ${folder})
  set_property(GLOBAL PROPERTY CALENDAR_LAYER_DEPS_${name} ${L_DEPS})
endfunction()

# calendar_add_layer_include_check(): a test that fails when a file of a
# layer folder includes a header of a layer it does not link, directly or
# through the layers it links. The build enforces most of that already; the
# test also covers what the layer targets do not compile (a file left out of
# the glob, a header no source includes) and keeps the rule in plain view.
function(calendar_add_layer_include_check)
  get_property(layers GLOBAL PROPERTY CALENDAR_LAYERS)
  set(manifest "")
  foreach(layer ${layers})
    # Every layer reachable from this one's DEPS.
    set(reached "")
    get_property(pending GLOBAL PROPERTY CALENDAR_LAYER_DEPS_${layer})
    while(pending)
      list(POP_FRONT pending dep)
      string(REGEX REPLACE "^calendar_" "" dep ${dep})
      if(NOT dep IN_LIST reached AND dep IN_LIST layers)
        list(APPEND reached ${dep})
        get_property(more GLOBAL PROPERTY CALENDAR_LAYER_DEPS_${dep})
        list(APPEND pending ${more})
      endif()
    endwhile()
    get_property(folder GLOBAL PROPERTY CALENDAR_LAYER_DIR_${layer})
    set(allowed ${folder})
    foreach(dep ${reached})
      get_property(dep_folder GLOBAL PROPERTY CALENDAR_LAYER_DIR_${dep})
      list(APPEND allowed ${dep_folder})
    endforeach()
    string(REPLACE ";" "," allowed "${allowed}")
    string(APPEND manifest "${folder}=${allowed}\n")
  endforeach()
  set(manifest_file ${CMAKE_BINARY_DIR}/layer-includes.txt)
  file(WRITE ${manifest_file} "${manifest}")
  add_test(NAME layer_includes
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DMANIFEST=${manifest_file}
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake)
  set_tests_properties(layer_includes PROPERTIES LABELS layers)
endfunction()

# calendar_add_zone_name_check(): a test that fails when program code builds
# a QTimeZone from a name anywhere but in TimeZones::fromName.
function(calendar_add_zone_name_check)
  get_property(layers GLOBAL PROPERTY CALENDAR_LAYERS)
  set(folders desktop)
  foreach(layer ${layers})
    get_property(folder GLOBAL PROPERTY CALENDAR_LAYER_DIR_${layer})
    list(APPEND folders ${folder})
  endforeach()
  add_test(NAME zone_names
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} "-DFOLDERS=${folders}"
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckZoneNames.cmake)
  set_tests_properties(zone_names PROPERTIES LABELS layers)
endfunction()
