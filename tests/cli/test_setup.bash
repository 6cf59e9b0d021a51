# The common start of the tool tests, sourced once `here` names their folder: the picture and
# render helpers, a temporary folder `work` removed at exit, and the user's folders inside it.
source "$here/bmp_helpers.bash"
source "$here/render_helpers.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME"
