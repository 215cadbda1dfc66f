#!/usr/bin/env bash
# Writes the launcher's registry key as an installation would, for the
# edition SITE (default quibeng): the client program, the version list's
# name and the avatar flag (AVATAR, default 0), in the native settings file
# of the organisation "Qov". A key that is already there is kept.
set -euo pipefail
SITE="${1:-quibeng}"
AVATAR="${2:-0}"
KEY_DIR="${XDG_CONFIG_HOME:-$HOME/.config}/Qov"
KEY_FILE="$KEY_DIR/$SITE.conf"
if [ ! -f "$KEY_FILE" ]; then
  mkdir -p "$KEY_DIR"
  printf '[General]\nExeName=QuibBaduk\nInstallAvatar=%s\nVerFile=quibver.ini\n' "$AVATAR" > "$KEY_FILE"
fi
