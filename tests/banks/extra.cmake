# The companion tool's commands are tested as the user runs them.
add_dependencies(${target} mtw)
target_compile_definitions(${target} PRIVATE MTW_TOOL="$<TARGET_FILE:mtw>")
