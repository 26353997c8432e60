#!/bin/sh
set -e
for f in "$@"; do
    wc -l "$f"
done
