# Unity builds: the units of a folder are compiled a few at a time in one translation unit,
# so the headers they share are read, and their inline code generated, once per batch instead
# of once per unit. A batch holds units of one folder only, taken in name order, so adding a
# unit to a folder reshuffles that folder's batches and no other. KORVALE_UNITY=OFF compiles
# unit by unit (the smallest rebuild after an edit).
# Batches of 32 hold most folders whole: in a batch of 8, the headers and their inline and
# template code took most of the time (a folder of 28 domain units compiled in 40 s of processor
# time as one batch, in 61 s as four; 19 test units in 32 s as one, in 50 s as three), while a
# batch of 32 needs well under 1 GB of memory.
option(KORVALE_UNITY "Compile each folder's units in batches (unity build)" ON)
set(KORVALE_UNITY_BATCH_DEFAUT 32)
set(KORVALE_UNITY_BATCH ${KORVALE_UNITY_BATCH_DEFAUT} CACHE STRING "Units per unity batch")
# A build folder configured with an earlier default follows the new one; a size chosen on the
# command line stays.
if(DEFINED CACHE{KORVALE_UNITY_BATCH_PRECEDENT}
   AND NOT KORVALE_UNITY_BATCH_PRECEDENT STREQUAL KORVALE_UNITY_BATCH_DEFAUT
   AND KORVALE_UNITY_BATCH STREQUAL KORVALE_UNITY_BATCH_PRECEDENT)
  set(KORVALE_UNITY_BATCH ${KORVALE_UNITY_BATCH_DEFAUT} CACHE STRING "Units per unity batch" FORCE)
elseif(NOT DEFINED CACHE{KORVALE_UNITY_BATCH_PRECEDENT} AND KORVALE_UNITY_BATCH STREQUAL "8"
       AND EXISTS ${CMAKE_BINARY_DIR}/CMakeFiles/cmake.check_cache)
  # Folders configured before the default was recorded had 8 (a new folder given 8 keeps it).
  set(KORVALE_UNITY_BATCH ${KORVALE_UNITY_BATCH_DEFAUT} CACHE STRING "Units per unity batch" FORCE)
endif()
set(KORVALE_UNITY_BATCH_PRECEDENT ${KORVALE_UNITY_BATCH_DEFAUT} CACHE INTERNAL "Default batch size of this folder's last configuration")
# The longest batches end a build on one core while the others wait: a folder whose sources
# pass KORVALE_UNITY_OCTETS bytes is cut into as many batches as that takes (0: no limit).
set(KORVALE_UNITY_OCTETS 0 CACHE STRING "Most source bytes per unity batch (0: no limit)")
# Units that cannot share a translation unit with their neighbours (paths from the source root).
# Renaming a colliding file-local name is the usual cure; list a unit here only when it cannot be.
set(KORVALE_OWN_UNITS "")

# korvale_unity(<target> <sources>...)
#   Groups the target's sources into unity batches of at most KORVALE_UNITY_BATCH units of one
#   folder each (or does nothing when KORVALE_UNITY is OFF).
function(korvale_unity target)
  if(NOT KORVALE_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # g++ warns of a class that derives from a file-local one when it is defined in an included
  # file, a risk in headers only: in a batch every unit is an included file.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  set(dirs "")
  foreach(s IN LISTS ARGN)
    get_filename_component(d ${s} DIRECTORY)
    list(APPEND dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(d IN LISTS dirs)
    set(in_dir "")
    foreach(s IN LISTS ARGN)
      get_filename_component(sd ${s} DIRECTORY)
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${s})
      if(sd STREQUAL d AND NOT rel IN_LIST KORVALE_OWN_UNITS)
        list(APPEND in_dir ${s})
      endif()
    endforeach()
    list(SORT in_dir)
    file(RELATIVE_PATH reld ${CMAKE_SOURCE_DIR} ${d})
    string(MAKE_C_IDENTIFIER "${reld}" group)
    # As few batches as the unit and size limits allow, the units shared out evenly in name
    # order (47 units make batches of 24 and 23, not 32 and 15).
    list(LENGTH in_dir n)
    set(octets 0)
    foreach(s IN LISTS in_dir)
      file(SIZE ${s} taille)
      math(EXPR octets "${octets} + ${taille}")
    endforeach()
    math(EXPR batches "(${n} + ${KORVALE_UNITY_BATCH} - 1) / ${KORVALE_UNITY_BATCH}")
    if(KORVALE_UNITY_OCTETS GREATER 0)
      math(EXPR par_taille "(${octets} + ${KORVALE_UNITY_OCTETS} - 1) / ${KORVALE_UNITY_OCTETS}")
      if(par_taille GREATER batches)
        set(batches ${par_taille})
      endif()
    endif()
    set(i 0)
    foreach(s IN LISTS in_dir)
      math(EXPR batch "${i} * ${batches} / ${n}")
      set_source_files_properties(${s} TARGET_DIRECTORY ${target}
                                  PROPERTIES UNITY_GROUP "${group}_${batch}")
      math(EXPR i "${i} + 1")
    endforeach()
  endforeach()
endfunction()

# Precompiled headers, each compiled once in a small target of its own and reused by every
# target of its kind (their flags are the same): the platform libraries share one of the most
# used standard headers; the subsystems' libraries one that adds the foundation's most included
# headers; the test programs one that adds GoogleTest and GoogleMock.
# Off by default: g++ 12 loads the whole precompiled state (80 to 150 MB here) into every
# translation unit, and with unity batches that costs more than it saves: each batch measured
# took 10 to 35 % more processor time with its precompiled header than without. One of
# GoogleTest and GoogleMock alone saved nothing either (four test batches: 108 s without, 107 s
# with): loading its 114 MB costs about what parsing those headers does.
option(KORVALE_PCH "Precompiled headers" OFF)
set(KORVALE_PCH_STD <string> <string_view> <vector> <array> <map> <set> <cstdint> <cstring>
    <algorithm> <functional> <memory> <optional> <filesystem> <fstream> <sstream> <mutex>)
set(KORVALE_PCH_FOUNDATION ${KORVALE_PCH_STD}
    foundation/objects/Exception.h foundation/objects/Fondation.h foundation/objects/Flux.h
    foundation/objects/Resultat.h foundation/system/DateHeure.h
    foundation/values/Octets.h foundation/text/BinaryFormatter.h
    foundation/text/Traduction.h foundation/values/Arrays.h foundation/objects/ExceptionsExecution.h)
set(KORVALE_PCH_TESTS ${KORVALE_PCH_FOUNDATION} <gtest/gtest.h> <gmock/gmock.h>)

# The test programs' own units are compiled without optimisation and with line tables only:
# they are two thirds of the build, and their code (fixtures, assertions, expectations) gains
# nothing from the optimiser (-O0 compiles a test batch a quarter faster than -O1). The code
# under test, in the libraries, keeps the build type's flags, so the tests check the very code
# the programs run. Empty: the build type's flags everywhere.
set(KORVALE_TEST_FLAGS "-O0;-g1" CACHE STRING "Compile options of the test programs' units")

# korvale_pch(<target> <kind>)
#   The target reuses the precompiled header of <kind> (std, foundation or tests).
function(korvale_pch target kind)
  if(NOT KORVALE_PCH)
    return()
  endif()
  set(holder korvale_pch_${kind})
  if(NOT TARGET ${holder})
    set(src ${CMAKE_BINARY_DIR}/pch/${kind}.cpp)
    if(NOT EXISTS ${src})
      file(WRITE ${src} "// Holds the precompiled header of the ${kind} targets.\n")
    endif()
    add_library(${holder} OBJECT ${src})
    target_include_directories(${holder} PRIVATE ${CMAKE_SOURCE_DIR})
    string(TOUPPER ${kind} k)
    set(headers "")
    foreach(h IN LISTS KORVALE_PCH_${k})
      if(h MATCHES "^<")
        list(APPEND headers ${h})
      elseif(EXISTS ${CMAKE_SOURCE_DIR}/${h})  # a header moved away is simply left out
        list(APPEND headers ${CMAKE_SOURCE_DIR}/${h})
      endif()
    endforeach()
    target_precompile_headers(${holder} PRIVATE ${headers})
    if(kind STREQUAL "tests")
      target_link_libraries(${holder} PRIVATE GTest::gtest GTest::gmock)
      target_compile_options(${holder} PRIVATE ${KORVALE_TEST_FLAGS})
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${holder})
endfunction()

# Libraries whose code is mostly the set-up of windows (long initialiser lists of controls, their
# properties and handlers, run once when a window opens) take lighter optimisation in the
# optimised builds: at -O2 such a batch spends most of its time optimising code that runs once.
# KORVALE_SETUP_FOLDERS: the top folders of those libraries; KORVALE_SETUP_FLAGS: their options
# (empty: the build type's flags everywhere). Debug and sanitizer builds keep their own flags.
set(KORVALE_SETUP_FOLDERS "screens" CACHE STRING "Libraries of window set-up code, by folder")
set(KORVALE_SETUP_FLAGS "-O1" CACHE STRING "Compile options of the window set-up libraries")

# korvale_library(<name> FOLDER <dir> [EXCLUDE <dir>...] [DEPS <target>...])
#   Builds every .cpp under <dir> (recursively, minus the excluded folders) into
#   the static library korvale_<name>, with the source root on the include path.
#   Dependencies that are not targets yet (subsystems with no sources) are skipped.
function(korvale_library name)
  cmake_parse_arguments(K "" "FOLDER" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${K_FOLDER}/*.cpp)
  foreach(ex IN LISTS K_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${ex}/")
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_library(korvale_${name} STATIC ${srcs})
  target_include_directories(korvale_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  foreach(dep IN LISTS K_DEPS)
    if(TARGET korvale_${dep})
      target_link_libraries(korvale_${name} PUBLIC korvale_${dep})
    elseif(TARGET ${dep})
      target_link_libraries(korvale_${name} PUBLIC ${dep})
    endif()
  endforeach()
  korvale_unity(korvale_${name} ${srcs})
  if(K_FOLDER IN_LIST KORVALE_SETUP_FOLDERS AND CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release)$"
     AND NOT KORVALE_SANITIZE AND NOT KORVALE_FUZZ)
    target_compile_options(korvale_${name} PRIVATE ${KORVALE_SETUP_FLAGS})
  endif()
  if(K_FOLDER MATCHES "^(platform|toolkit)")
    korvale_pch(korvale_${name} std)
  else()
    korvale_pch(korvale_${name} foundation)
  endif()
  set_property(GLOBAL APPEND PROPERTY KORVALE_LIBRARIES ${name})
endfunction()

# One test program per folder of tests/ that holds .cpp files; it links the library of the
# longest folder it mirrors that has one (tests/toolkit/ui -> korvale_toolkit_ui,
# tests/domain/grades -> korvale_domain).
function(korvale_tests)
  find_package(GTest REQUIRED)
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*.cpp)
  # The units at the root of tests/ serve every test program: the source root's absolute path,
  # given to that one unit only, so that a test program finds its data and peers from any
  # folder while the programs' own units stay the same from one checkout to another.
  list(FILTER tests EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/tests/[^/]+$")
  add_library(korvale_essai_sources STATIC ${CMAKE_SOURCE_DIR}/tests/SourcesEssai.cpp)
  target_include_directories(korvale_essai_sources PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(korvale_essai_sources PRIVATE KORVALE_SOURCES="${CMAKE_SOURCE_DIR}")
  set(dirs "")
  foreach(t IN LISTS tests)
    get_filename_component(d ${t} DIRECTORY)
    list(APPEND dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(d IN LISTS dirs)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${d})
    # The SDL windows' tests need the library that is built only where SDL is installed.
    if(rel MATCHES "^toolkit/ui/sdl" AND NOT TARGET korvale_toolkit_ui_sdl)
      continue()
    endif()
    string(REPLACE "/" "_" exe ${rel})
    set(exe test_${exe})
    file(GLOB srcs CONFIGURE_DEPENDS ${d}/*.cpp)
    add_executable(${exe} ${srcs})
    set(lib "")
    set(dossier ${rel})
    while(dossier AND NOT lib)
      string(REPLACE "/" "_" candidat ${dossier})
      if(TARGET korvale_${candidat})
        set(lib korvale_${candidat})
      endif()
      get_filename_component(dossier "${dossier}" DIRECTORY)
    endwhile()
    if(lib)
      target_link_libraries(${exe} PRIVATE ${lib})
    endif()
    # The grade entries are tested with the domain's real grade conversions.
    if(rel STREQUAL "ui/entry")
      target_link_libraries(${exe} PRIVATE korvale_domain)
    endif()
    # The walk of every family's rows covers the web publication's tables as well; the recorded
    # request session (with the letters service's codes) is compared with the recording kept in
    # the sources.
    if(rel STREQUAL "domain")
      target_link_libraries(${exe} PRIVATE korvale_web korvale_messaging)
      target_compile_definitions(${exe} PRIVATE KORVALE_ENREGISTREMENTS="${CMAKE_SOURCE_DIR}/tests/domain/enregistrements")
    endif()
    target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    # The UI library's, the printing engine's, the screens', the messaging panels' and the exchange
    # windows' tests compare renderings with the reference images kept in the sources.
    if(rel MATCHES "^(ui|printing|screens|messaging|exchange)(/|$)")
      target_compile_definitions(${exe} PRIVATE KORVALE_REFERENCES_UI="${CMAKE_SOURCE_DIR}/tests/ui/references")
    endif()
    target_link_libraries(${exe} PRIVATE korvale_essai_sources GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_options(${exe} PRIVATE ${KORVALE_TEST_FLAGS})
    # Under the sanitizers a test's misaligned read of a packed field may go on past its report
    # when UBSAN_OPTIONS says halt_on_error=0, so one run lists them all; scripts/test halts on
    # the first report, so each still fails its program.
    if(KORVALE_SANITIZE)
      target_compile_options(${exe} PRIVATE -fsanitize-recover=alignment)
    endif()
    korvale_unity(${exe} ${srcs})
    korvale_pch(${exe} tests)
    add_test(NAME ${rel} COMMAND ${exe} --gtest_brief=1
             WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    # The programs that link neither the screens nor the programs' units: the part of the tree
    # CI runs under the sanitizers (the target and the CTest label "sous-ecrans").
    if(NOT rel MATCHES "^(screens|programs)(/|$)")
      set_tests_properties(${rel} PROPERTIES LABELS sous-ecrans)
      set_property(GLOBAL APPEND PROPERTY KORVALE_TESTS_SOUS_ECRANS ${exe})
    endif()
  endforeach()
endfunction()
