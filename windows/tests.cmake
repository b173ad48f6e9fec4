# The Windows build's tests: GoogleTest from Debian's source package googletest, built by the same
# compiler as the program (Debian ships it compiled only for the host), and how they are listed
# and, under Wine (CMAKE_CROSSCOMPILING_EMULATOR), given Qt's variables.
set(POROG_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source tree")
set(BUILD_GMOCK OFF)
set(INSTALL_GTEST OFF)
add_subdirectory(${POROG_GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL)

# Listed when CTest runs (under the Wine started for it), not at the end of a cross build.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
if(CMAKE_CROSSCOMPILING_EMULATOR)
    # Wine hides the host's QT_* variables from Windows programs and passes WINEQT_* on as QT_*.
    set(POROG_QT_ENV WINEQT_)
endif()
