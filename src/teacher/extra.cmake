# The teacher program's help file, compiled from its Polish text source into
# the build's share/mtw, where the program finds it from bin as it does once
# installed (and the tests, from their own folder beside bin).
mtw_help_file(TEST ${CMAKE_SOURCE_DIR}/src/teacher/TESTPOM.txt TESTPOM.HLP ${MTW_SHARE_DIR})
