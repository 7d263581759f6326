# One static library per source folder. Sources are globbed so that a new
# class is a new header/source pair and nothing else. EXCLUDE_SUBDIRS names
# subfolders that build libraries of their own (say a ui/ half of a folder
# whose other half must stay usable without the UI).
function(yarvo_add_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;EXCLUDE_SUBDIRS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  foreach(sub ${ARG_EXCLUDE_SUBDIRS})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# One test program per test folder. Each program is registered twice with
# ctest: every TEST as a case of its own process (label "per_test"), and the
# whole program as one process (label "one_process"), so the suite shows
# that no test depends on running alone; `ctest -L one_process` runs only
# the latter, `ctest -LE one_process` only the former. UI marks a folder
# whose tests use windows, views or images: its program starts with the UI
# application object instead of the plain core one. WEB marks a UI folder
# whose tests use the web engine (its entry point prepares the engine
# before the application object). MODEL marks a folder whose tests use the
# model: each test gets a model context of its own (tests/support/model).
# EXCLUDE_SUBDIRS names subfolders that are test programs of their own.
# LAUNCHER is a command every test of the program runs under (say
# dbus-run-session for a private session bus).
function(yarvo_add_test_folder name)
  cmake_parse_arguments(ARG "UI;MODEL;WEB" "" "DEPS;EXCLUDE_SUBDIRS;LAUNCHER" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(sub ${ARG_EXCLUDE_SUBDIRS})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  add_executable(${name} ${sources})
  if(ARG_WEB)
    set(test_main yarvo_test_main_web)
  elseif(ARG_UI)
    set(test_main yarvo_test_main_ui)
  else()
    set(test_main yarvo_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ${test_main} yarvo_test_support GTest::gtest GTest::gmock)
  if(ARG_MODEL)
    target_link_libraries(${name} PRIVATE yarvo_test_model_per_test yarvo_test_model)
  endif()
  if(ARG_LAUNCHER)
    # The test discovery runs the program through it too.
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${ARG_LAUNCHER}")
  endif()
  # NO_PRETTY_VALUES: a parameterised case is named as its instantiation
  # names it, never by the printed bytes of its parameter.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120 LABELS per_test)
  add_test(NAME ${name}.one_process COMMAND ${name})
  set_tests_properties(${name}.one_process PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600
                       LABELS one_process)
endfunction()
