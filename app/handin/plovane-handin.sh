# Shared by the hand-in programs Plovane.bat and testaademo.bat: messages, the program that
# reads the list (the list is parsed by it alone), the checks of the command's words, the
# names files take on the web side, the web folder and addresses. Sourced, not run; the
# sourcing script sets `me` (its name) and `usage_text`.
# shellcheck shell=sh

: "${me:=plovane}" "${usage_text:=}"

# A message on stderr, then the exit status given.
die() {
  die_status=$1
  shift
  printf '%s: %s\n' "$me" "$*" >&2
  exit "$die_status"
}

# The usage lines (and why the words do not fit) on stderr; exit status 2.
usage() {
  [ $# -gt 0 ] && printf '%s: %s\n' "$me" "$*" >&2
  printf '%s\n' "$usage_text" >&2
  exit 2
}

# The program that reads the list: $PLOVANE_PROGRAM, the one beside these scripts (a build
# folder), the installed one (<prefix>/bin beside <prefix>/lib/plovane), or plovane on PATH.
find_plovane() {
  here=$(dirname -- "$0")
  for candidate in "${PLOVANE_PROGRAM:-}" "$here/plovane" "$here/../../bin/plovane"; do
    if [ -n "$candidate" ] && [ -f "$candidate" ] && [ -x "$candidate" ]; then
      printf '%s\n' "$candidate"
      return 0
    fi
  done
  command -v plovane || return 1
}

# Refuses a word of the command that would name another folder than its own: empty, ".",
# "..", or holding "/".
check_word() {
  case $2 in
    '' | . | .. | */*) usage "the $1 \"$2\" can not be a folder name" ;;
  esac
}

# The name a listed file takes below DEMOTXT/: its name in the list, a row one folder up
# (../name) under its own name. Fails for a name that would leave DEMOTXT/.
web_name() {
  web=$1
  case $web in ../*) web=${web#../} ;; esac
  case /$web/ in
    */../* | //*) return 1 ;;
  esac
  [ -n "$web" ] || return 1
  printf '%s\n' "$web"
}

# A transfer that has not moved for PLOVANE_CURL_STALL seconds (60 unless set), connecting
# included, is given up: a server that takes the connection and never answers stops the
# hand-in with curl's message instead of keeping it running unseen.
curl_stall=${PLOVANE_CURL_STALL:-60}
case $curl_stall in '' | 0 | *[!0-9]*) curl_stall=60 ;; esac

# The local web folder: $PLOVANE_WWW_DIR, else ~/public_html.
web_folder() {
  if [ -n "${PLOVANE_WWW_DIR:-}" ]; then
    printf '%s\n' "$PLOVANE_WWW_DIR"
  elif [ -n "${HOME:-}" ]; then
    printf '%s\n' "$HOME/public_html"
  else
    return 1
  fi
}

# TEXT percent-encoded for a URL: url_encode HOW TEXT. HOW "path": "/" and the unreserved
# characters stay. "part": only the unreserved characters stay, so that nothing in TEXT can end
# the part of an address it stands for (its user). "address": only the bytes that no URL may
# hold as they are (blanks, quotes, "<>\\^`{|}", control bytes, bytes outside ASCII) are
# encoded, and "%" stays, so an address that is encoded already is taken as it is.
url_encode() {
  how=$1
  printf '%s' "$2" | od -An -v -tx1 | tr -s ' ' '\n' | while read -r byte; do
    [ -n "$byte" ] || continue
    keep=no
    case $byte in
      2d | 2e | 5f | 7e | 3[0-9] | 4[1-9a-f] | 5[0-9a] | 6[1-9a-f] | 7[0-9a]) keep=yes ;;
      2f) [ "$how" = part ] || keep=yes ;;
      [01]? | 20 | 22 | 3c | 3e | 5c | 5e | 60 | 7b | 7c | 7d | 7f | [89a-f]?) ;;
      *) [ "$how" = address ] && keep=yes ;;
    esac
    if [ "$keep" = yes ]; then
      # shellcheck disable=SC2059 # the format is the octal escape of the byte
      printf "\\$(printf '%03o' "0x$byte")"
    else
      printf '%%%s' "$byte" | tr 'a-f' 'A-F'
    fi
  done
}

# Reads the list of the working folder with plovane into folder $1: "check" (the report),
# "files" (the answer files, one per line: names in a list hold no line break) and "list"
# (the list file's name). Stops with the program's message when the list cannot be read.
# Sets `list_status`: 0, or 1 when some listed files do not exist.
read_list() {
  plovane=$(find_plovane) || die 2 "the program plovane is not found (set PLOVANE_PROGRAM)"
  "$plovane" --check >"$1/check" 2>"$1/error"
  list_status=$?
  if [ "$list_status" -gt 1 ]; then
    cat "$1/error" >&2
    die 2 "the list can not be read, nothing was handed in"
  fi
  "$plovane" --files >"$1/files" 2>/dev/null
  [ $? -gt 1 ] && die 2 "the list can not be read, nothing was handed in"
  sed -n '1s/^List: //p' "$1/check" >"$1/list"
}

# Refuses the hand-in when listed files do not exist (read_list was run on folder $1).
refuse_missing() {
  [ "$list_status" -eq 0 ] && return 0
  printf '%s: these listed files do not exist, nothing was handed in:\n' "$me" >&2
  sed -n 's/^Missing: /  /p' "$1/check" >&2
  exit 1
}

# The web names of the list's files into $1/names as "web name<TAB>local name" lines, the
# answer files first and the list last, so a reader finds the list only once its files are
# there. Stops on a name that would leave DEMOTXT/ or that two files would share.
web_names() {
  : >"$1/names"
  while IFS= read -r file; do
    name=$(web_name "$file") || die 2 "the listed file \"$file\" lies outside the list's folder tree"
    printf '%s\t%s\n' "$name" "$file" >>"$1/names"
  done <"$1/files"
  list=$(cat "$1/list")
  printf '%s\t%s\n' "$(basename -- "$list")" "$list" >>"$1/names"
  twice=$(cut -f1 "$1/names" | sort | uniq -d | head -n 1)
  [ -z "$twice" ] || die 2 "two listed files would both be handed in as \"$twice\""
}
