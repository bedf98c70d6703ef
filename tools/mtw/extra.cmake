# The companion tool parses its arguments with CLI11 and writes JSON with
# nlohmann-json; both are header-only Debian packages.
find_package(CLI11 CONFIG REQUIRED)
find_package(nlohmann_json 3 CONFIG REQUIRED)
target_link_libraries(mtw PRIVATE CLI11::CLI11 nlohmann_json::nlohmann_json)
