# The Windows build's tests: GoogleTest from Debian's source package googletest, built by the same
# compiler as the program (Debian ships it compiled only for the host), and, when they run under
# Wine (CMAKE_CROSSCOMPILING_EMULATOR), how they are listed and given Qt's variables.
set(POROG_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source tree")
set(BUILD_GMOCK OFF)
set(INSTALL_GTEST OFF)
add_subdirectory(${POROG_GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL)

if(CMAKE_CROSSCOMPILING_EMULATOR)
    # Listed when CTest runs, under the Wine started for it, not at the end of the build.
    set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
    # Wine hides the host's QT_* variables from Windows programs and passes WINEQT_* on as QT_*.
    set(POROG_QT_ENV WINEQT_)
endif()
