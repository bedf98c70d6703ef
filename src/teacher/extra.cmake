# The teacher program's help file, compiled from its Polish text source and
# put beside the program, where the program looks for it after the current
# directory.
set(testpom_src ${CMAKE_SOURCE_DIR}/src/teacher/TESTPOM.txt)
set(testpom_out ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/TESTPOM.HLP)
add_custom_command(OUTPUT ${testpom_out}
  COMMAND helpc ${testpom_src} ${testpom_out}
  DEPENDS helpc ${testpom_src}
  COMMENT "Compiling the teacher program's help file")
add_custom_target(testpom_help ALL DEPENDS ${testpom_out})
add_dependencies(TEST testpom_help)
