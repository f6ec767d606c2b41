# help_text.cmake -- the command-line help has one source: the indented block under
# "## Command line" in README.md. This turns it into the text `gemroll --help` prints
# (generated/help_text.h) and into the roff the man page shows (GEMROLL_HELP_ROFF).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/README.md")
file(READ "${CMAKE_SOURCE_DIR}/README.md" readme)
string(FIND "${readme}" "\n## Command line\n\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "README.md: no \"## Command line\" section (it is the --help text)")
endif()
math(EXPR at "${at} + 18")
string(SUBSTRING "${readme}" ${at} -1 rest)
# The block: the indented (or blank) lines that follow the heading.
string(REGEX MATCH "^(    [^\n]*\n|\n)+" block "${rest}")
string(REGEX REPLACE "\n+$" "\n" block "${block}")
# (CMake's ^ matches again after every replacement, so the first line gets a newline to match.)
string(REPLACE "\n    " "\n" block "\n${block}")
string(SUBSTRING "${block}" 1 -1 block)
if(block STREQUAL "")
  message(FATAL_ERROR "README.md: the \"## Command line\" section has no indented block")
endif()
set(GEMROLL_HELP_TEXT "${block}")
if(GEMROLL_HELP_TEXT MATCHES "\\)gemroll_help\"")
  message(FATAL_ERROR "README.md: the command-line block ends the help string early")
endif()

# roff: backslashes and minus signs escaped, no line read as a request.
string(REPLACE "\\" "\\e" roff "${block}")
string(REPLACE "-" "\\-" roff "${roff}")
string(REGEX REPLACE "\n([.'])" "\n\\\\&\\1" roff "\n${roff}")
string(SUBSTRING "${roff}" 1 -1 roff)
set(GEMROLL_HELP_ROFF "${roff}")

configure_file("${CMAKE_SOURCE_DIR}/cmake/help_text.h.in" "${CMAKE_BINARY_DIR}/generated/help_text.h" @ONLY)
