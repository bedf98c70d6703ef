# The student program in a real terminal (tmux), driven by a script.
add_test(NAME student_e2e_tmux
  COMMAND ${Python3_EXECUTABLE} ${child}/e2e_zdajacy.py $<TARGET_FILE:ZDAJACY> $<TARGET_FILE:mtw>
          ${CMAKE_SOURCE_DIR}/samples)
set_tests_properties(student_e2e_tmux PROPERTIES LABELS e2e TIMEOUT 180 SKIP_RETURN_CODE 77)
# A closed lab with the lab's accounts: the student is refused the files,
# ZDAJACY installed set-group-id writes the run whole (run as root).
add_test(NAME closed_lab_e2e
  COMMAND ${Python3_EXECUTABLE} ${child}/zamknieta_pracownia.py $<TARGET_FILE:ZDAJACY>
          $<TARGET_FILE:mtw> ${CMAKE_SOURCE_DIR}/samples)
set_tests_properties(closed_lab_e2e PROPERTIES LABELS e2e TIMEOUT 180 SKIP_RETURN_CODE 77)
