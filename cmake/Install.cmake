# What `cmake --install` lays out: the filter and the platform library with their sonames, the C headers, the
# command-line host, and the two ways for a host to find them, a CMake package (find_package(pvword), targets
# pvword::pvword and pvword::pvplatform) and a pkg-config file.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(pvword_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/pvword)

# The filter finds the platform library beside itself, and the command finds both in the library folder.
set_target_properties(pvword PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS pvword pvplatform EXPORT pvwordTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/pvword DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(TARGET pvword_tool)
    file(RELATIVE_PATH tool_to_libraries /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
    set_target_properties(pvword_tool PROPERTIES INSTALL_RPATH "$ORIGIN/${tool_to_libraries}")
    install(TARGETS pvword_tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(EXPORT pvwordTargets NAMESPACE pvword:: DESTINATION ${pvword_package_dir})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/pvwordConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/pvwordConfig.cmake INSTALL_DESTINATION ${pvword_package_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/pvwordConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/pvwordConfig.cmake ${PROJECT_BINARY_DIR}/pvwordConfigVersion.cmake
        DESTINATION ${pvword_package_dir})

# The prefix is written relative to the file itself, so that the package may be installed anywhere.
file(RELATIVE_PATH pkgconfig_to_prefix /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" pkgconfig_to_prefix "${pkgconfig_to_prefix}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/pvword.pc.in ${PROJECT_BINARY_DIR}/pvword.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/pvword.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
