#!/usr/bin/env bash
# Writes the launcher's registry key as an installation would, for the
# edition SITE (default quibeng): the client program, the version list's
# name and the avatar flag, in the native settings file of the organisation
# "Qov". A key that is already there is kept.
set -euo pipefail
SITE="${1:-quibeng}"
KEY_DIR="${XDG_CONFIG_HOME:-$HOME/.config}/Qov"
KEY_FILE="$KEY_DIR/$SITE.conf"
if [ ! -f "$KEY_FILE" ]; then
  mkdir -p "$KEY_DIR"
  printf '[General]\nExeName=QuibBaduk\nInstallAvatar=0\nVerFile=quibver.ini\n' > "$KEY_FILE"
fi
