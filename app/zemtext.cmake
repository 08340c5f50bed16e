# zemtext: the text tools for scripts. Core library only, so it builds and tests without Qt.
add_library(zemtext_jobs STATIC ${CMAKE_SOURCE_DIR}/app/zemtext_jobs.cpp ${CMAKE_SOURCE_DIR}/app/zemtext_utf8.cpp)
target_include_directories(zemtext_jobs PUBLIC ${CMAKE_SOURCE_DIR}/app)
target_link_libraries(zemtext_jobs PUBLIC zemcore)
add_executable(zemtext ${CMAKE_SOURCE_DIR}/app/zemtext.cpp)
target_link_libraries(zemtext PRIVATE zemtext_jobs)

zem_test(app)
if(TARGET test_app)
  target_link_libraries(test_app PRIVATE zemtext_jobs GTest::gtest GTest::gtest_main Threads::Threads)
  add_dependencies(test_app zemtext)
  target_compile_definitions(test_app PRIVATE ZEMTEXT_PROGRAM="$<TARGET_FILE:zemtext>")
  if(ZEM_WITH_QT)  # the editor programs' own command-line answers
    add_dependencies(test_app ZemEdit32)  # ZemEdit is its link
    target_compile_definitions(test_app PRIVATE ZEM_EDIT32_PROGRAM="$<TARGET_FILE:ZemEdit32>"
                               ZEM_EDIT_PROGRAM="${CMAKE_BINARY_DIR}/app/ZemEdit")
  endif()
endif()

include(GNUInstallDirs)
install(TARGETS zemtext RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
zem_install_gzipped(${CMAKE_SOURCE_DIR}/app/share/zemtext.1 ${CMAKE_INSTALL_MANDIR}/man1)
