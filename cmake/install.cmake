# The installed tree can be moved: its programs and package files find the libraries by relative paths.
include(CMakePackageConfigHelpers)

file(RELATIVE_PATH lib_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set_target_properties(zqdox PROPERTIES INSTALL_RPATH $ORIGIN/${lib_from_bin})
set_target_properties(zq_dox PROPERTIES INSTALL_RPATH $ORIGIN)

install(TARGETS zq_dox zq_host EXPORT zq_dox INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS zqdox)
install(FILES include/zq_dox.h include/zq_host.h TYPE INCLUDE)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/zq_dox)
install(EXPORT zq_dox NAMESPACE zq:: FILE zq_dox-config.cmake DESTINATION ${package_dir})
write_basic_package_version_file(zq_dox-config-version.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/zq_dox-config-version.cmake DESTINATION ${package_dir})

file(RELATIVE_PATH prefix_from_pkgconfig ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
configure_file(cmake/zq_dox.pc.in zq_dox.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zq_dox.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
