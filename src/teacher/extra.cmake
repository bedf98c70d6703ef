# The teacher program's help file, compiled from its Polish text source and
# put beside the program, where the program looks for it after the current
# directory.
mtw_help_file(TEST ${CMAKE_SOURCE_DIR}/src/teacher/TESTPOM.txt TESTPOM.HLP)
