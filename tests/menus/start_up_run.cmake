# Runs the game from a fresh data folder for 600 headless frames: start-up scene, home
# scene, main menu. Fails on a non-zero exit, on anything written to stderr, or when the
# home scene never ran (it unlocks ball skin 0 in the store).
#   cmake -DGEMROLL=path/to/gemroll -DDATA=scratch/dir -P start_up_run.cmake
file(REMOVE_RECURSE "${DATA}")
set(ENV{SDL_AUDIODRIVER} dummy)
execute_process(COMMAND "${GEMROLL}" --headless --frames 600 --data-dir "${DATA}"
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gemroll exited with ${rc}:\n${err}")
endif()
if(NOT err STREQUAL "")
  message(FATAL_ERROR "gemroll wrote to stderr:\n${err}")
endif()
execute_process(COMMAND "${GEMROLL}" prefs get BUTTON_0_UNLOCKED --data-dir "${DATA}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE value ERROR_VARIABLE err)
string(STRIP "${value}" value)
if(NOT rc EQUAL 0 OR NOT value STREQUAL "0")
  message(FATAL_ERROR "the home scene did not run: BUTTON_0_UNLOCKED is \"${value}\" (${err})")
endif()
file(REMOVE_RECURSE "${DATA}")
