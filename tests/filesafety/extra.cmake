# Real processes: saves killed at random moments, racing writers, and every
# reader program given files that are no test, no results file.
add_dependencies(${target} mtw WYNIKI)
target_compile_definitions(${target} PRIVATE
  MTW_TOOL="$<TARGET_FILE:mtw>" MTW_WYNIKI="$<TARGET_FILE:WYNIKI>")
