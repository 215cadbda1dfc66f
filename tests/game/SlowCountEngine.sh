#!/bin/sh
# A GTP engine for the tests that answers every command at once but never the
# dead stones of final_status_list, as GNU Go reading a position still in play.
while IFS= read -r line; do
    id=${line%% *}
    command=${line#* }
    case "$command" in
    "final_status_list dead") ;;
    quit) printf '=%s \n\n' "$id"; exit 0 ;;
    *) printf '=%s \n\n' "$id" ;;
    esac
done
