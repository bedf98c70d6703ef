# The teacher program in a real terminal (tmux), with the companion tool and
# the student program beside it; skipped (77) while a piece is not built.
add_test(NAME teacher_terminal
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/teacher_terminal.sh ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
set_tests_properties(teacher_terminal PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 300)
foreach(needed TEST mtw ZDAJACY TEST_help)
  if(TARGET ${needed})
    add_dependencies(${target} ${needed})
  endif()
endforeach()
# Faults a teacher met in a day with TEST, in a real terminal (tmux).
add_test(NAME teacher_day_terminal
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/teacher_day_terminal.sh ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
set_tests_properties(teacher_day_terminal PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
# Root's Ctrl-F9 in a lab folder where a student planted links to private
# files, in a real terminal (tmux); skipped (77) when not root.
add_test(NAME proba_linki_terminal
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/proba_linki_terminal.sh ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
set_tests_properties(proba_linki_terminal PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 120)
