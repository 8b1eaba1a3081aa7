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

# The usage lines, then why the words do not fit as the last line, on stderr; exit status 2.
usage() {
  printf '%s\n' "$usage_text" >&2
  [ $# -gt 0 ] && printf '%s: %s\n' "$me" "$*" >&2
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

# Listed files that do not exist (read_list was run on folder $1) stop the hand-in, each
# named; with PLOVANE_SKIP_MISSING=1 they are left out instead, named in $1/left_out.
leave_out_missing() {
  : >"$1/left_out"
  [ "$list_status" -eq 0 ] && return 0
  sed -n 's/^Missing: //p' "$1/check" >"$1/left_out"
  [ "${PLOVANE_SKIP_MISSING:-}" = 1 ] && return 0
  while IFS= read -r missing; do
    printf '%s: does not exist: %s\n' "$me" "$missing" >&2
  done <"$1/left_out"
  missing=$(wc -l <"$1/left_out")
  if [ "$missing" -eq 1 ]; then
    die 1 "1 listed file does not exist, nothing was handed in"
  fi
  die 1 "$missing listed files do not exist, nothing was handed in"
}

# "; left out, as they do not exist: A, B" for the files leave_out_missing left out of folder
# $1's hand-in, or nothing.
left_out_note() {
  [ -s "$1/left_out" ] || return 0
  printf '; left out, as they do not exist: %s' "$(awk 'NR > 1 { printf ", " } { printf "%s", $0 }' "$1/left_out")"
}

# "1 file" or "N files".
files_count() {
  if [ "$1" -eq 1 ]; then printf '1 file'; else printf '%s files' "$1"; fi
}

# The path with the home folder written "~", as the user knows it.
home_path() {
  case ${HOME:-} in
    '' | /) printf '%s' "$1" ;;
    *) case $1 in
        "${HOME%/}"/*) printf '~%s' "${1#"${HOME%/}"}" ;;
        *) printf '%s' "$1" ;;
      esac ;;
  esac
}

# The first link on the way from folder $1 to its path $2 ("a/b/c.txt": $1/a, $1/a/b,
# $1/a/b/c.txt) printed, failing; nothing when there is none.
link_on_the_way() {
  way=$1 rest=$2
  while [ -n "$rest" ]; do
    way=$way/${rest%%/*}
    if [ -L "$way" ]; then
      printf '%s\n' "$way"
      return 1
    fi
    case $rest in */*) rest=${rest#*/} ;; *) rest= ;; esac
  done
}

# The web names of the list's files into $1/names as "web name<TAB>local name" lines, the
# answer files first and the list last, so a reader finds the list only once its files are
# there; the files in $1/left_out are not among them. Stops on a name that would leave DEMOTXT/ or that two files would share.
web_names() {
  : >"$1/names"
  [ -f "$1/left_out" ] || : >"$1/left_out"
  grep -vxF -f "$1/left_out" "$1/files" >"$1/kept"
  while IFS= read -r file; do
    name=$(web_name "$file") || die 2 "the listed file \"$file\" lies outside the list's folder tree"
    printf '%s\t%s\n' "$name" "$file" >>"$1/names"
  done <"$1/kept"
  list=$(cat "$1/list")
  printf '%s\t%s\n' "$(basename -- "$list")" "$list" >>"$1/names"
  twice=$(cut -f1 "$1/names" | sort | uniq -d | head -n 1)
  [ -z "$twice" ] || die 2 "two listed files would both be handed in as \"$twice\""
}

# Address $1 with user $2 in it, unless it names a user already (passwords come from
# ~/.netrc): "sftp://host/x" and "anna" give "sftp://anna@host/x".
with_user() {
  scheme=${1%%://*}
  rest=${1#*://}
  case ${rest%%/*} in
    *@*) printf '%s\n' "$1" ;;
    *) printf '%s://%s@%s\n' "$scheme" "$(url_encode part "$2")" "$rest" ;;
  esac
}

# The host of an address, with its port when it names one: "127.0.0.1:2222", "host".
address_host() {
  host_part=${1#*://}
  host_part=${host_part%%/*}
  printf '%s\n' "${host_part##*@}"
}

# What curl's exit status $1 (and the HTTP status $2, when there is one) means for a file:
# "ok"; "missing" (the server has no such file); "reach" (the server could not be reached,
# would not let the user in, or did not answer: nothing else will get through either);
# "failed" (this file could not be moved).
curl_outcome() {
  case $1 in
    0) echo ok ;;
    19 | 37 | 78) echo missing ;;
    22) case $2 in 404 | 410) echo missing ;; *) echo failed ;; esac ;;
    5 | 6 | 7 | 28 | 35 | 52 | 55 | 56 | 60 | 67 | 97) echo reach ;;
    *) echo failed ;;
  esac
}

# Why curl ended with status $1, in a few words, from its --verbose output in file $2: the
# system's reason for a refused connection ("Connection refused"), else curl's own message.
curl_reason() {
  case $1 in
    6) echo "the host name is not known" && return 0 ;;
    28) echo "the server said nothing for $curl_stall s" && return 0 ;;
    67) echo "the server refused the login (the user, the password in ~/.netrc or the key)" && return 0 ;;
  esac
  reason=$(sed -n 's/^\* connect to .* failed: //p' "$2" | tail -n 1)
  [ -n "$reason" ] || reason=$(sed -n 's/^curl: ([0-9]*) //p' "$2" | tail -n 1)
  [ -n "$reason" ] || reason="curl ended with status $1"
  printf '%s\n' "$reason"
}

# One line on why the server of address $1 could not be reached (curl's status $2, its
# --verbose output in file $3). For SFTP a refused key is said to be that, in plain words.
reach_failure() {
  server=$(address_host "$1")
  case $1:$2 in
    sftp://*:60 | scp://*:60)
      printf 'the key of the server %s does not match the one ~/.ssh/known_hosts holds for it: it is another server, or its key has changed (ask your administrator)\n' "$server" ;;
    *) printf 'could not reach %s: %s\n' "$server" "$(curl_reason "$2" "$3")" ;;
  esac
}

# The name ~/.ssh/known_hosts gives the SFTP server of address $1: "host", or "[host]:port"
# for another port than 22.
known_host_name() {
  server=$(address_host "$1")
  case $server in
    \[*\]:*) host=${server%:*} port=${server##*:} ;;
    \[*\]) host=$server port= ;;
    *:*) host=${server%%:*} port=${server#*:} ;;
    *) host=$server port= ;;
  esac
  host=${host#[}
  host=${host%]}
  if [ -z "$port" ] || [ "$port" = 22 ]; then printf '%s\n' "$host"; else printf '[%s]:%s\n' "$host" "$port"; fi
}

# An SFTP (or SCP) address $1 is used only once ~/.ssh/known_hosts holds its server's key:
# without that file curl would take any key without a word, and nobody would have checked
# that the server is the one meant. The refusal says how to trust the key once ($2 is the
# user, $3 what the refusal leaves undone, $4 the exit status, 1 unless given).
check_known_host() {
  case $1 in sftp://* | scp://*) ;; *) return 0 ;; esac
  known=${HOME:-}/.ssh/known_hosts
  entry=$(known_host_name "$1")
  if [ -n "${HOME:-}" ] && [ -f "$known" ]; then
    # Without ssh-keygen curl itself refuses a server that the file does not name.
    command -v ssh-keygen >/dev/null 2>&1 || return 0
    ssh-keygen -F "$entry" -f "$known" >/dev/null 2>&1 && return 0
  fi
  server=$(address_host "$1")
  host=${entry#[}
  host=${host%%]*}
  port=
  case $entry in \[*\]:*) port="-p ${entry##*:} " ;; esac
  login=$host
  [ -z "$2" ] || login=$2@$host
  {
    printf '%s: ~/.ssh/known_hosts holds no key for the server %s, so nothing tells it from another one.\n' "$me" "$server"
    printf '  To trust its key once, connect with "ssh %s%s", compare the fingerprint it shows\n' "$port" "$login"
    printf '  with the one your administrator gives, and answer yes if they are the same; or see it\n'
    printf '  with "ssh-keyscan %s%s | ssh-keygen -lf -" and, if it is the same, keep it with\n' "$port" "$host"
    printf '  "ssh-keyscan %s%s >> ~/.ssh/known_hosts".\n' "$port" "$host"
  } >&2
  die "${4:-1}" "the server $server is not known (no key in ~/.ssh/known_hosts); $3"
}

# The key curl signs in with to an SFTP server of address $1: $PLOVANE_SSH_KEY, else the
# first of the usual keys in ~/.ssh (curl looks for id_rsa and id_dsa only). Fails for other
# addresses and when there is no key.
ssh_key() {
  case $1 in sftp://* | scp://*) ;; *) return 1 ;; esac
  for key in "${PLOVANE_SSH_KEY:-}" "${HOME:-}/.ssh/id_ed25519" "${HOME:-}/.ssh/id_ecdsa" "${HOME:-}/.ssh/id_rsa"; do
    if [ -n "$key" ] && [ -f "$key" ]; then
      printf '%s\n' "$key"
      return 0
    fi
  done
  return 1
}
