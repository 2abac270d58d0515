# Sourced by the scripts and tests that need an X display of their own.
#
# start_private_display <folder>: starts Xvfb on a free display number,
# exports DISPLAY and sets XVFB_PID; returns 1 when no server came up within
# ten seconds. -noreset keeps the server up between clients, so a program
# started right after another has ended can still connect.
start_private_display() {
    local folder=$1
    command -v Xvfb >/dev/null || return 1
    exec 3>"$folder/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [[ -s "$folder/display" ]] && break
        sleep 0.1
    done
    [[ -s "$folder/display" ]] || return 1
    export DISPLAY=":$(head -n1 "$folder/display")"
}
