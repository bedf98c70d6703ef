# The companion tool's results command is run as the teacher runs it.
add_dependencies(${target} mtw)
target_compile_definitions(${target} PRIVATE MTW_TOOL="$<TARGET_FILE:mtw>")
