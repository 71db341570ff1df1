#!/bin/sh
# Puts the installed checker-cms where CMS's italy_yaml loader takes the task's checker from,
# check/checker in this task folder. Run it in the copy of the folder that is imported.
set -e
cd "$(dirname "$0")"
mkdir -p check
cp /usr/bin/checker-cms check/checker
chmod 755 check/checker
