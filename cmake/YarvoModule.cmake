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

# One test program per test folder; every TEST becomes its own ctest case,
# so class-wide registries start fresh in each. UI marks a folder whose tests
# use windows, views or images: its program starts with the UI application
# object instead of the plain core one. EXCLUDE_SUBDIRS names subfolders
# that are test programs of their own. LAUNCHER is a command every test of
# the program runs under (say dbus-run-session for a private session bus).
# WEB marks a UI folder whose tests use the web engine (its entry point
# prepares the engine before the application object).
function(yarvo_add_test_folder name)
  cmake_parse_arguments(ARG "UI;WEB" "" "DEPS;EXCLUDE_SUBDIRS;LAUNCHER" ${ARGN})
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
  if(ARG_LAUNCHER)
    # The test discovery runs the program through it too.
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${ARG_LAUNCHER}")
  endif()
  # NO_PRETTY_VALUES: a parameterised case is named as its instantiation
  # names it, never by the printed bytes of its parameter.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endfunction()
