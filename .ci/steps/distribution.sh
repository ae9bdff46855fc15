#!/usr/bin/env bash
# checks: a distribution's build with its own flags, linked dynamically, and a compiler that fortifies
# installs: clang clang-19 llvm-19
# A distribution's build: its own flags kept, _FORTIFY_SOURCE's level
# included in the form Fedora's %cmake passes it, no warnings as errors,
# and the program linked dynamically, with the C++ runtime linked in, as
# its static archive is installed here. Then Arch Linux's flags, under
# link-time optimization, and a compiler that chooses the level itself, as
# Ubuntu's GCC does: the build adds no level of its own.
cd "$(dirname "$0")/../.." && source .ci/lib.sh
scratch=$CI_SCRATCH

# compile_command BUILD: how BUILD compiles the program's source.
compile_command() {
  grep -F '"command"' "$1/compile_commands.json" | grep -F '/d_as_back.dir/d_as_back.cpp.o'
}

distro=$scratch/distro
CXXFLAGS="-O2 -Wp,-U_FORTIFY_SOURCE,-D_FORTIFY_SOURCE=3" cmake -S . -B "$distro" \
  -DCMAKE_BUILD_TYPE=None -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
compile=$(compile_command "$distro")
[[ $compile == *' -Wp,-U_FORTIFY_SOURCE,-D_FORTIFY_SOURCE=3 '* && $compile != *'_FORTIFY_SOURCE=2'* ]] ||
  fail "a distribution's -Wp,-D_FORTIFY_SOURCE=3 is not kept: $compile"
[[ $compile != *-Werror* ]] || fail "a distribution's build takes warnings as errors: $compile"
cmake --build "$distro" --parallel 8
needed=$(readelf -dW "$distro/d_as_back" | grep '(NEEDED)' || true)
[[ -n $needed ]] || fail "a distribution's build is not linked dynamically"
[[ $needed != *libstdc++* ]] || fail "a distribution's build needs the shared C++ runtime: $needed"
tested "$distro" ctest --test-dir "$distro" --output-on-failure --parallel 16 || exit 1

# Link-time optimization without fat objects, as Arch Linux's makepkg
# builds by default: the object holds no code, and the hardening test
# reads what the program's own code calls from the linker's map, and
# passes. These builds, and their temporary files, are in a folder whose
# name holds a space, as a user's may: the objects that link-time
# optimization makes are there too, and the linker's map names them.
scratch="$CI_SCRATCH/with space"
export TMPDIR=$scratch/tmp
mkdir -p "$TMPDIR"
echo "Arch Linux's flags, with link-time optimization and no fat objects:"
arch_cxxflags="-march=x86-64 -mtune=generic -O2 -pipe -fno-plt -fexceptions -Wp,-D_FORTIFY_SOURCE=3 -Wformat -Werror=format-security -fstack-clash-protection -fcf-protection -fno-omit-frame-pointer -mno-omit-leaf-frame-pointer -Wp,-D_GLIBCXX_ASSERTIONS -flto=auto"
arch_ldflags="-Wl,-O1 -Wl,--sort-common -Wl,--as-needed -Wl,-z,relro -Wl,-z,now -Wl,-z,pack-relative-relocs -flto=auto"
lto=$scratch/lto
CXXFLAGS=$arch_cxxflags LDFLAGS=$arch_ldflags cmake -S . -B "$lto" -DCMAKE_BUILD_TYPE=None >/dev/null
cmake --build "$lto" --parallel 8
[[ $(readelf -sW "$lto/CMakeFiles/d_as_back.dir/d_as_back.cpp.o") == *__gnu_lto_slim* ]] ||
  fail "the object of a build with -flto=auto holds code: the build tries no link-time optimization"
tested "$lto" ctest --test-dir "$lto" --output-on-failure --parallel 16 || exit 1
for said in 'ok   a stack protector' 'ok   fortified functions'; do
  grep -q -F -x -- "$said" "$lto/Testing/Temporary/LastTest.log" ||
    fail "the hardening test of the build with link-time optimization does not say '$said'"
done
echo "checked: under link-time optimization the hardening test finds the stack protector and fortified functions"

# The same flags with Clang 14 and 19, whose objdump, LLVM's, names a call
# through the GOT or the PLT only by the slot's address: the hardening test
# finds the stack protector and the fortified functions all the same.
for compiler in clang clang-19; do
  echo "Arch Linux's flags with $compiler and LLVM's objdump:"
  build=$scratch/lto-$compiler
  CC=$compiler CXX=${compiler/clang/clang++} CXXFLAGS=$arch_cxxflags LDFLAGS=$arch_ldflags \
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None >/dev/null
  objdump=$(sed -n 's/^CMAKE_OBJDUMP:FILEPATH=//p' "$build/CMakeCache.txt")
  [[ $objdump == */llvm-objdump* ]] || fail "the build with $compiler takes $objdump, not LLVM's: the case shows nothing"
  cmake --build "$build" --parallel 8 --target d_as_back
  tested "$build" ctest --test-dir "$build" --output-on-failure -R '^hardening$' >"$build/log" || { cat "$build/log"; exit 1; }
  for said in 'ok   a stack protector' 'ok   fortified functions'; do
    grep -q -F -x -- "$said" "$build/Testing/Temporary/LastTest.log" ||
      fail "the hardening test of the build with $compiler does not say '$said': $(cat "$build/log")"
  done
  echo "checked: with $compiler and $objdump the hardening test finds the stack protector and fortified functions"
done

# The same build with the program's own code compiled without the stack
# protector, linked with a small library that has it: what the library
# calls is no proof of the program's protector, and the hardening test
# fails.
echo "The same, its own code without the stack protector, beside a library with it:"
unprotected=$scratch/unprotected
mkdir "$unprotected"
printf '%s\n' '#!/bin/sh' 'for argument in "$@"; do' 'shift' \
  '  case $argument in -fstack-protector*) set -- "$@" -fno-stack-protector ;; *) set -- "$@" "$argument" ;; esac' \
  'done' 'exec c++ "$@"' >"$unprotected/c++"
chmod +x "$unprotected/c++"
printf '%s\n' '#include <string.h>' 'void protected_copy(char *to, const char *from);' \
  'void protected_copy(char *to, const char *from) { char buffer[64]; strcpy(buffer, from); strcpy(to, buffer); }' \
  >"$unprotected/protected.c"
# LDFLAGS is split at spaces: the library's path holds none.
library=$CI_SCRATCH/library
mkdir "$library"
cc -O2 -fstack-protector-all -c "$unprotected/protected.c" -o "$library/protected.o"
ar rcs "$library/libprotected.a" "$library/protected.o"
CXXFLAGS=$arch_cxxflags \
  LDFLAGS="$arch_ldflags -Wl,--whole-archive $library/libprotected.a -Wl,--no-whole-archive" \
  cmake -S . -B "$unprotected/build" -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_COMPILER="$unprotected/c++" >/dev/null
cmake --build "$unprotected/build" --parallel 8 --target d_as_back
[[ $(readelf --dyn-syms -W "$unprotected/build/d_as_back") == *' __stack_chk_fail@'* ]] ||
  fail "the library's stack protector is not in the program: the case shows nothing"
if ctest --test-dir "$unprotected/build" --output-on-failure -R '^hardening$' >"$unprotected/log"; then
  cat "$unprotected/log"
  fail "the hardening test passes a program whose own code has no stack protector"
fi
grep -q '^FAIL a stack protector' "$unprotected/log" ||
  fail "the hardening test of the unprotected program fails otherwise: $(cat "$unprotected/log")"
echo "checked: the hardening test fails a program whose own code has no stack protector, beside a library's"

echo "A compiler that defines _FORTIFY_SOURCE=3 itself where it optimizes:"
wrapper=$scratch/fortifying
mkdir "$wrapper"
printf '%s\n' '#!/bin/sh' 'level=' 'for argument in "$@"; do' \
  '  case $argument in -O0) ;; -O*) level=-D_FORTIFY_SOURCE=3 ;; esac' 'done' \
  'for argument in "$@"; do case $argument in *_FORTIFY_SOURCE*) level= ;; esac; done' \
  'exec c++ $level "$@"' >"$wrapper/c++"
chmod +x "$wrapper/c++"
cmake --preset release -B "$wrapper/build" -DCMAKE_CXX_COMPILER="$wrapper/c++" \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
compile=$(compile_command "$wrapper/build")
[[ $compile != *_FORTIFY_SOURCE* ]] ||
  fail "the build adds a level of _FORTIFY_SOURCE where the compiler chooses one: $compile"
cmake --build "$wrapper/build" --parallel 8 --target d_as_back
tested "$wrapper/build" ctest --test-dir "$wrapper/build" --output-on-failure -R '^hardening$'
