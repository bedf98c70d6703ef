# The programs the case drives in tmux.
add_dependencies(${target} ZDAJACY mtw)
