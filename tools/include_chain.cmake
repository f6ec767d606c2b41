# include_chain.cmake -- reads the include graph of a source tree folder by folder and
# refuses what breaks the game's layering: a game folder including a folder above it in
# the chain, or the engine (platform/) including any game folder.
#
#   cmake -DSRC=<src dir> [-DGRAPH=ON] -P tools/include_chain.cmake
#
# Invariant: the chain below is the one order of the game folders; a folder may include
# itself, any folder before it and the engine. Exit status 0 only when nothing breaks it.
# With GRAPH=ON the folder-to-folder edges are printed as well ("platform/<x>" counts as
# one folder per engine library).

set(chain vocabulary presentation level objects services menus autopilot app)

get_filename_component(SRC "${SRC}" ABSOLUTE)
if(NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "include_chain: pass -DSRC=<the src folder>")
endif()

# The folder a path under src/ belongs to: "level", or "platform/core" for the engine.
function(folder_of path out)
  string(REGEX MATCH "^[^/]+" top "${path}")
  if(top STREQUAL "platform")
    string(REGEX MATCH "^platform/[^/]+" top "${path}")
  endif()
  set(${out} "${top}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
list(SORT sources)
set(edges "")
set(faults "")
foreach(file ${sources})
  folder_of("${file}" from)
  list(FIND chain "${from}" fromRank)
  file(STRINGS "${SRC}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
    if(NOT included MATCHES "/")
      continue()  # a header beside the file
    endif()
    folder_of("${included}" to)
    list(FIND chain "${to}" toRank)
    if(NOT to MATCHES "^platform/" AND toRank EQUAL -1)
      continue()  # a system or generated header
    endif()
    if(NOT from STREQUAL to)
      list(APPEND edges "${from} -> ${to}")
    endif()
    if(from MATCHES "^platform/" AND NOT toRank EQUAL -1)
      list(APPEND faults "${file}: the engine includes the game header ${included}")
    elseif(toRank GREATER fromRank AND NOT fromRank EQUAL -1)
      list(APPEND faults "${file}: ${from} includes ${included} from ${to}, which sits above it")
    endif()
  endforeach()
endforeach()

if(GRAPH)
  list(REMOVE_DUPLICATES edges)
  list(SORT edges)
  foreach(e ${edges})
    message("${e}")
  endforeach()
endif()

if(faults)
  list(JOIN chain " -> " order)
  list(JOIN faults "\n  " listed)
  message(FATAL_ERROR "include_chain: the game folders go ${order} (lower may not include higher), "
                      "and the engine includes no game header:\n  ${listed}")
endif()
