# The programs as installed and as called: their --help, --version and exit
# codes, an install into a scratch prefix, the Debian package in a scratch
# root, and the terminal's own charset in tmux.
add_dependencies(${target} TEST ZDAJACY WYNIKI mtw man_pages)
foreach(script install_test package_test charset_tmux)
  add_test(NAME ${script}
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/${script}.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
  set_tests_properties(${script} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endforeach()
# The end-to-end tests once more with a lab's settings on the machine (the
# tests of label e2e); it installs too, through install_test.
add_test(NAME e2e_lab_settings
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/lab_settings.sh ${CMAKE_BINARY_DIR})
set_tests_properties(e2e_lab_settings PROPERTIES TIMEOUT 600)
set_tests_properties(install_test charset_tmux PROPERTIES LABELS e2e)
# Installing and packaging read the build tree: not while others write it.
set_tests_properties(install_test package_test e2e_lab_settings PROPERTIES RESOURCE_LOCK mtw_install)
