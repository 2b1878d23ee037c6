# Sourced by the sanitizer and fuzz scripts: every finding is fatal and prints a stack.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:halt_on_error=1:strict_init_order=1:check_initialization_order=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$(pwd)/scripts/lsan.supp:print_suppressions=0}"

# EGL opens Mesa's GL driver and closes it again when the last display goes;
# the blocks that the driver's globals held then look leaked to LeakSanitizer
# (with no stack to suppress them by). Loaded up front, the driver stays, and
# those blocks stay reachable, as they really are. For the GL tests only.
SANITIZE_GL_PRELOAD=""
for dri in "/usr/lib/$(gcc -dumpmachine 2>/dev/null)/dri/swrast_dri.so" /usr/lib/*/dri/swrast_dri.so; do
  if [ -f "$dri" ]; then SANITIZE_GL_PRELOAD=$dri; break; fi
done
export SANITIZE_GL_PRELOAD
