# Environment for builds, tests and the player on a machine without a display or sound card.
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/vorna-ccache}"
export MONO_DEBUG="${MONO_DEBUG:-no-gdb-backtrace}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
export EGL_PLATFORM="${EGL_PLATFORM:-surfaceless}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
