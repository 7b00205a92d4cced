#!/usr/bin/env bash
# A compiler launcher that compiles with another compiler than the project's:
#   compile-with.sh COMMAND... -- PROJECT-COMPILER ARGS...
# runs COMMAND... ARGS...: the project's compiler is dropped.
command=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  command+=("$1")
  shift
done
shift 2
exec "${command[@]}" "$@"
