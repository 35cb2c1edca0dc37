#!/usr/bin/env bash
# Sets up the machine, builds the game in Release and starts it. Extra arguments go to the game.
# When the game's backend is the local stand-in (no base URL or title id set, or a loopback
# base URL) and nothing answers there, the stand-in server is started for the session, with
# its database and blobs under the game's data folder, and stopped when the game ends.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build-release" -DCMAKE_BUILD_TYPE=Release -DAIM_BUILD_TESTS=OFF

data_home=${XDG_DATA_HOME:-}
[[ $data_home == /* ]] || data_home="${HOME:-/tmp}/.local/share"
data="$data_home/aimtrainer"
prefs="$data/prefs.json"

setting() {  # the text value of one key of the game's settings file, or nothing
    [[ -f $prefs ]] || return 0
    sed -n "s/.*\"$1\"[[:space:]]*:[[:space:]]*\"\([^\"]*\)\".*/\1/p" "$prefs" | head -n 1
}

base_url=$(setting 'backend\.baseUrl')
title_id=$(setting 'backend\.titleId')
server_pid=
if [[ -z $base_url && -n $title_id ]]; then
    echo "run-game: using the hosted backend of title $title_id"
else
    base_url=${base_url:-http://127.0.0.1:8787}
    if [[ $base_url =~ ^http://(127\.0\.0\.1|localhost)(:([0-9]+))?/?$ ]]; then
        port=${BASH_REMATCH[3]:-80}
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            mkdir -p "$data/server"
            "$root/build-release/server/ugc_server" --host 127.0.0.1 --port "$port" \
                --data "$data/server" >>"$data/server/server.log" 2>&1 &
            server_pid=$!
            for _ in $(seq 50); do
                (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
                kill -0 "$server_pid" 2>/dev/null || break
                sleep 0.1
            done
            if kill -0 "$server_pid" 2>/dev/null; then
                echo "run-game: started the stand-in server on $base_url (data in $data/server)"
            else
                echo "run-game: the stand-in server did not start; see $data/server/server.log" >&2
                server_pid=
            fi
        fi
    fi
fi

status=0
"$root/build-release/aimtrainer" "$@" || status=$?
if [[ -n $server_pid ]]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
fi
exit "$status"
