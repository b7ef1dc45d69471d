# Install rules and the Linux package (CPack, .deb), with the version of
# project(VERSION). The Windows zip is made by scripts/package from the
# cross build.
if(WIN32)
    install(TARGETS oddsconv-cli RUNTIME DESTINATION .)
    if(TARGET oddsconv)
        install(TARGETS oddsconv RUNTIME DESTINATION .)
    endif()
    return()
endif()

install(TARGETS oddsconv-cli RUNTIME DESTINATION bin)
if(TARGET oddsconv)
    install(TARGETS oddsconv RUNTIME DESTINATION bin)
endif()

set(CPACK_PACKAGE_NAME oddsconv)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "SPAT4 / D-net odds converter: .pat files to one-line .JRA files for the odds viewer")
set(CPACK_PACKAGE_CONTACT "oddsconv maintainers")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The window needs Qt; the libraries it links are found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic, qt6-translations-l10n")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_SOURCE_DIR}/dist)
set(CPACK_STRIP_FILES ON)
include(CPack)
