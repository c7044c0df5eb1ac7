# The fuzz targets, one name a line: each is tests/fuzz/Fuzz_<name>.cpp with seeds in
# tests/fuzz/corpus/<name>/. The fuzz build, the CTest runs and `scripts/fuzz` all read this
# list; add a target here and nowhere else.
set(BRVN_FUZZ_TARGETS
    rin10
    rin11
    rin_json
    cloud_project_json
    cloud_profile
    session_file
    local_profiles
    plugin_chunk
)
